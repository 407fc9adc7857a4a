// SPDX-License-Identifier: GPL-3.0-or-later
#include "textlabel.h"

#include <QMouseEvent>

// Accepting a press or release ends its delivery here; an ignored one would propagate to the
// parent widget.
TextLabel::TextLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent) {}

void TextLabel::mousePressEvent(QMouseEvent *event) {
    event->accept();
}

void TextLabel::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
}
