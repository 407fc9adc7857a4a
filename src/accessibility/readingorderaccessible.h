// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

// A window whose children a screen reader reads as a sighted reader does: top
// to bottom, and left to right along a line. Qt lists children in the order
// they are stacked, and the about window stacks its title's second line under
// its first.
class ReadingOrderAccessible : public QAccessibleWidget {
public:
    ReadingOrderAccessible(QWidget *window, QAccessible::Role role);

    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QAccessibleInterface *> inReadingOrder() const;
};
