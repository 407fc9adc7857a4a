// SPDX-License-Identifier: GPL-3.0-or-later
#include "mirroractions.h"

#include "accessibletree.h"
#include "inputblocker.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

// Carries out what is asked of a mirrored control by its id: pressing, stepping, setting a value
// or text, and focusing. Each call looks the id up anew and goes through the control's accessible
// interface, except that ids beginning with "c" name a window to close. A press performs one
// action at most, the first offered of press, show menu and toggle. The boolean results say
// whether the id led to something that can take the request, not whether anything changed: a
// window that takes no input stays open and still gives true.
bool pressMirrored(const QString &id) {
    // A title bar's close button closes its window as the mouse's click does.
    if (id.startsWith(QLatin1Char('c'))) {
        QWidget *window = closableWindow(id);
        if (window && takesInput(*window)) {
            window->close();
        }
        return window != nullptr;
    }
    QAccessibleInterface *iface = mirroredInterface(id);
    QAccessibleActionInterface *action = iface ? iface->actionInterface() : nullptr;
    if (!action) {
        return false;
    }
    const QStringList names = action->actionNames();
    for (const QString &name :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction(),
          QAccessibleActionInterface::toggleAction()}) {
        if (names.contains(name)) {
            action->doAction(name);
            return true;
        }
    }
    return false;
}

bool stepMirrored(const QString &id, int steps) {
    QAccessibleInterface *iface = mirroredInterface(id);
    QAccessibleValueInterface *value = iface ? iface->valueInterface() : nullptr;
    // Steps are added to the value as it stands: 10 with -3 steps asks for 7. Limits are left to
    // the control's own setCurrentValue.
    return value && setMirroredValue(id, value->currentValue().toDouble() + steps);
}

bool setMirroredValue(const QString &id, double wanted) {
    QAccessibleInterface *iface = mirroredInterface(id);
    QAccessibleValueInterface *value = iface ? iface->valueInterface() : nullptr;
    if (!value) {
        return false;
    }
    value->setCurrentValue(wanted);
    return true;
}

// One replacement of the stretch between the common beginning and end, as an
// edit at the caret: the box's length limit and rules then see only what
// came in, as they see typing.
QString setMirroredText(const QString &id, const QString &text) {
    QAccessibleInterface *iface = mirroredInterface(id);
    if (!iface) {
        return {};
    }
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    // Read before the check for editing, so a control that cannot be edited still reports its
    // text.
    const QString was = iface->text(QAccessible::Value);
    if (!editable) {
        return was;
    }
    const qsizetype shorter = std::min(was.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && was.at(head) == text.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    // Leaving out the `head` characters already matched keeps the two stretches from overlapping.
    // From "aa" to "aaa", head is 2 and tail must stay 0; a tail of 2 would put the end of the
    // replacement before its start.
    while (tail < shorter - head &&
           was.at(was.size() - 1 - tail) == text.at(text.size() - 1 - tail)) {
        ++tail;
    }
    if (head == was.size() && head == text.size()) {
        return was;
    }
    // From "abcd" to "abXd", head is 2 and tail 1, so only 2 to 3 is replaced, by "X".
    editable->replaceText(int(head), int(was.size() - tail),
                          text.mid(head, text.size() - head - tail));
    // Read again, since the box may have accepted something other than what was sent.
    return iface->text(QAccessible::Value);
}

bool focusMirrored(const QString &id) {
    QAccessibleInterface *iface = mirroredInterface(id);
    QAccessibleActionInterface *action = iface ? iface->actionInterface() : nullptr;
    if (!action || !action->actionNames().contains(QAccessibleActionInterface::setFocusAction())) {
        return false;
    }
    action->doAction(QAccessibleActionInterface::setFocusAction());
    return true;
}
