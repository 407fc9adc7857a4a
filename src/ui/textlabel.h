// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keepspresses.h"

#include <QLabel>

// A label of the main window, which keeps the presses made on it.
class TextLabel : public KeepsPresses<QLabel> {
    Q_OBJECT

public:
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);
};
