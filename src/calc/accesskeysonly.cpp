// SPDX-License-Identifier: GPL-3.0-or-later
#include "accesskeysonly.h"

#include <QKeyEvent>

bool isAccessKey(const QKeyEvent &event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    if (!held.testFlag(Qt::AltModifier) || held.testFlag(Qt::ControlModifier)) {
        return false;
    }
    const QString text = event.text();
    // Alt with an arrow key carries no text, so it still reaches the box; front() needs the
    // emptiness test first.
    return !text.isEmpty() && text.front().isLetterOrNumber();
}

bool AccessKeysOnly::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && isAccessKey(*static_cast<QKeyEvent *>(event))) {
        // Returning true keeps the press from the box; ignored, it still goes on to the parent
        // widget.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
