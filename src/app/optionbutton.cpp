// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionbutton.h"

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QPushButton(parent) {
    // The caption is set here, not by QPushButton's constructor: a screen
    // reader asks for the button's interface as soon as its text changes, and
    // only now does the button answer to its own class.
    setText(caption);
    setCheckable(true);
}
