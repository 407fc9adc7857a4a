// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapeaccessible.h"

#include "shapewidget.h"

// Keeps unnamed shapes from screen readers in two ways that must agree: the shape reports itself
// invisible, and its area skips it when counting, fetching and finding children. Both rest on this
// one test. The area rebuilds its list at each question, so indexes shift when a shape gains or
// loses its name.
bool decorative(const QObject *object) {
    const auto *shape = qobject_cast<const ShapeWidget *>(object);
    return shape && shape->accessibleName().isEmpty();
}

ShapeAccessible::ShapeAccessible(ShapeWidget *shape)
    : QAccessibleWidget(shape, QAccessible::Graphic) {}

QAccessible::State ShapeAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (decorative(object())) {
        s.invisible = true;
    }
    return s;
}

AreaAccessible::AreaAccessible(QWidget *area)
    : QAccessibleWidget(area, QAccessible::Client) {}

int AreaAccessible::childCount() const {
    return int(shown().size());
}

QAccessibleInterface *AreaAccessible::child(int index) const {
    const QList<QWidget *> children = shown();
    if (index < 0 || index >= children.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AreaAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (!child) {
        return -1;
    }
    // An object that is no widget casts to null, which the list never holds, so it gives -1, as a
    // skipped shape does.
    return int(shown().indexOf(qobject_cast<QWidget *>(child->object())));
}

QList<QWidget *> AreaAccessible::shown() const {
    QList<QWidget *> children;
    for (QObject *o : widget()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !decorative(w)) {
            children << w;
        }
    }
    return children;
}
