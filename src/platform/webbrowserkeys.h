// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

// Whether a key is one of the browser's own (below), whatever the layout's
// number pad makes of it.
bool browsersOwnKey(const QKeyEvent &key);

// A browser keeps keys of its own: Alt+Left, Alt+Right and Alt+Home go back,
// forward and home; Ctrl with plus, minus or 0 zooms; F5 and Ctrl+R reload;
// Ctrl+W closes the tab, Ctrl+Tab and Ctrl+PageUp/PageDown switch tabs. The
// program has no use for them, but a focused button or marker takes the arrows
// whatever the modifiers, a blocker holding the program's input takes every
// key, and a key a window takes is kept from the browser. From this call on
// those keys pass by every window and every blocker untaken. Needs the
// application object.
void leaveBrowsersOwnKeysToTheBrowser();
