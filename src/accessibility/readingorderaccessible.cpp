// SPDX-License-Identifier: GPL-3.0-or-later
#include "readingorderaccessible.h"

#include <QWidget>

#include <algorithm>

namespace {

QRect placeOf(const QAccessibleInterface *iface) {
    const auto *widget = qobject_cast<const QWidget *>(iface->object());
    return widget ? widget->geometry() : iface->rect();
}

} // namespace

ReadingOrderAccessible::ReadingOrderAccessible(QWidget *window, QAccessible::Role role)
    : QAccessibleWidget(window, role) {}

QAccessibleInterface *ReadingOrderAccessible::child(int index) const {
    const QList<QAccessibleInterface *> children = inReadingOrder();
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
}

int ReadingOrderAccessible::indexOfChild(const QAccessibleInterface *child) const {
    return int(inReadingOrder().indexOf(child));
}

// The same children as Qt's, sorted by their top edges, then their left ones.
// A handful of them, asked for now and then: sorting them at every question
// costs less than keeping the order true while they move.
QList<QAccessibleInterface *> ReadingOrderAccessible::inReadingOrder() const {
    QList<QAccessibleInterface *> children;
    for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
        if (QAccessibleInterface *iface = QAccessibleWidget::child(i)) {
            children << iface;
        }
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QAccessibleInterface *a, const QAccessibleInterface *b) {
                         const QRect first = placeOf(a), second = placeOf(b);
                         return std::pair(first.top(), first.left()) <
                                std::pair(second.top(), second.left());
                     });
    return children;
}
