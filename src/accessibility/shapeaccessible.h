// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class ShapeWidget;

// An unnamed line or frame only decorates: a screen reader is told nothing of
// it. A named one (an axis, the circle) stays.
bool decorative(const QObject *object);

// A line, frame or circle of the diagram, as a graphic; the decorative ones
// are invisible to a screen reader.
class ShapeAccessible : public QAccessibleWidget {
public:
    explicit ShapeAccessible(ShapeWidget *shape);

    QAccessible::State state() const override;
};

// A window area whose child list leaves the decoration out, so that asking a
// child for its place and asking the area for its children agree.
class AreaAccessible : public QAccessibleWidget {
public:
    explicit AreaAccessible(QWidget *area);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> shown() const;
};
