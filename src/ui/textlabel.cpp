// SPDX-License-Identifier: GPL-3.0-or-later
#include "textlabel.h"

// Adds no state of its own; both arguments go to KeepsPresses<QLabel>.
TextLabel::TextLabel(const QString &text, QWidget *parent)
    : KeepsPresses<QLabel>(text, parent) {}
