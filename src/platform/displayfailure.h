// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

#include <QString>

// Qt ends the program with an abort, and a core dump where they are kept,
// when no platform plugin starts as the application object is made: a DISPLAY
// no X server answers, Wayland without a compositor, a platform that is not
// installed. While a DisplayFailureGuard lives, the program ends there
// instead with one line of its own on standard error, in `language`, and
// status 1. Qt's messages meanwhile, its debug output aside, are held back:
// handed on as they came once the display is open, dropped with Qt's own
// account of the failure.
// Make one right before the application object, and end it right after.
class DisplayFailureGuard {
public:
    DisplayFailureGuard(Language language, const QString &program);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;

    // The application object has its platform: Qt's messages go their way
    // again, those held first.
    void end();
};
