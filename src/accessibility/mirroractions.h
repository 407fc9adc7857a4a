// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a screen reader in the browser asks of the object a page's element
// stands for (by the element's id, from snapshotAccessibleTree). Each goes to
// the object's own accessible interface, as a desktop screen reader's request
// does, so that the same rules decide: nothing acts behind a modal window or
// during the about window's hold. Each says whether the object was there.

// Presses a button or an option, opens a menu, chooses a menu's entry.
bool pressMirrored(const QString &id);
// Moves a slider (a marker) by whole steps from where it stands.
bool stepMirrored(const QString &id, int steps);
// Sets a slider's value.
bool setMirroredValue(const QString &id, double value);
// Makes a text box's text `text`, as one edit of the stretch that differs;
// returns the box's text after it (unchanged where the box refused).
QString setMirroredText(const QString &id, const QString &text);
// Gives the object the keyboard focus.
bool focusMirrored(const QString &id);
