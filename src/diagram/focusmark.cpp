// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusmark.h"

#include "marker.h"

#include <QEvent>
#include <QPainter>

namespace {

// The dots lie on the outermost logical pixels of the mark, one pixel each.
constexpr int ring = FocusMark::gap + 1;

} // namespace

FocusMark::FocusMark(Marker *marker)
    : ShapeWidget(Kind::Rectangle, {marker->left(), marker->top()},
                  {marker->left() + Marker::side, marker->top() + Marker::side}, QColor(), 1,
                  marker->parentWidget()) {
    hide();
    follow(*marker);
    marker->installEventFilter(this);
}

void FocusMark::follow(const QWidget &marker) {
    setGeometry(marker.geometry().adjusted(-ring, -ring, ring, ring));
}

void FocusMark::appear(const QWidget &marker) {
    if (marker.isHidden()) {
        return;
    }
    follow(marker);
    // Over every element, so that no caption or frame covers a dot.
    raise();
    show();
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event) {
    const auto &marker = static_cast<const QWidget &>(*watched);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        follow(marker);
        break;
    case QEvent::FocusIn:
        appear(marker);
        break;
    case QEvent::Show:
        if (marker.hasFocus()) {
            appear(marker);
        }
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent *) {
    // Every other pixel along the edge, as a focus rectangle is drawn, in whole
    // logical pixels: at a ratio of 2 each dot is a square of 2 by 2 device
    // pixels, with no blended edge.
    QPainter painter(this);
    const QColor dot = lineColour();
    const int right = width() - 1;
    const int bottom = height() - 1;
    for (int x = 0; x <= right; x += 2) {
        painter.fillRect(QRect(x, 0, 1, 1), dot);
        painter.fillRect(QRect(x, bottom, 1, 1), dot);
    }
    for (int y = 0; y <= bottom; y += 2) {
        painter.fillRect(QRect(0, y, 1, 1), dot);
        painter.fillRect(QRect(right, y, 1, 1), dot);
    }
}
