// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QKeyEvent;

// Whether a key press is an access key rather than typing: Alt with a letter
// or a digit. Alt together with Ctrl is the third level of a keyboard on
// Windows (AltGr), and a Mac's Option gives signs, which both still type.
bool isAccessKey(const QKeyEvent &event);

// Keeps access keys out of the box it is installed on, which would otherwise
// type their letter (Alt+М, "м").
class AccessKeysOnly : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
