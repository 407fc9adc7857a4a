// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonaccessible.h"

#include "inputblocker.h"

#include <QAbstractButton>
#include <QKeySequence>

// Describes a button to assistive technology: whatever QAccessibleWidget supplies comes first, and
// the button's caption, checked and down states fill in the rest.
ButtonAccessible::ButtonAccessible(QAbstractButton *button, QAccessible::Role role)
    : QAccessibleWidget(button, role) {}

QAbstractButton *ButtonAccessible::button() const {
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Only the radio role reports a checked state; a push button gets just pressed.
    if (role() == QAccessible::RadioButton) {
        s.checkable = true;
        s.checked = button()->isChecked();
    }
    s.pressed = button()->isDown();
    return s;
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty()) {
        return own;
    }
    if (t == QAccessible::Name) {
        // A caption of "&Open" is named "Open".
        return QString(button()->text()).remove(QLatin1Char('&'));
    }
    if (t == QAccessible::Accelerator) {
        // "&Open" gives Alt+O; a caption without a mnemonic gives an empty string.
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    }
    return own;
}

QStringList ButtonAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &name) {
    if (name == pressAction()) {
        // A press refused by takesInput still ends here, never reaching the base class.
        if (takesInput(*button())) {
            button()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(name);
}
