// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Whether a press on `widget` (the one a press at some point would reach, or
// null where there is none) would act: it, or a widget it lies in, is a
// control (a button or option, a text box, a menu bar or a menu) or a
// PressTaker that takes presses now (the first PressTaker met decides, as it
// keeps the press from the widgets beneath), and input may act on it (takesInput:
// nothing modal in front of it, no blocker alive). An open popup takes every
// press, as a press anywhere closes it. A browser's touch on a point where
// none would act can be left to the browser: a pinch, a pan.
bool takesPress(const QWidget *widget);
