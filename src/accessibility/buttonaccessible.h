// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// A push button, or a scale option heard as the radio button it is. Qt's own
// interface for a button clicks it a moment after it is pressed, when a modal
// window may have closed again, and asks nothing of the window first: here a
// press clicks at once, and only while the button takes input.
class ButtonAccessible : public QAccessibleWidget {
public:
    ButtonAccessible(QAbstractButton *button, QAccessible::Role role);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &name) override;

private:
    QAbstractButton *button() const;
};
