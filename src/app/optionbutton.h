// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A button-like option: drawn as a push button that stays pressed while it is
// selected, one of a group of which one is selected. A screen reader hears it
// as the radio button it is.
class OptionButton : public QPushButton {
    Q_OBJECT

public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);
};
