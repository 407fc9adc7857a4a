// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaint.h"

#include "phasemark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FirstPaint::FirstPaint(QWidget *watched, std::function<void()> onPainted, QObject *parent)
    : QObject(parent)
    , window(watched)
    , after(std::move(onPainted)) {
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaint::~FirstPaint() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstPaint::eventFilter(QObject *watched, QEvent *event) {
    if (seen || watched != window || event->type() != QEvent::Paint) {
        return QObject::eventFilter(watched, event);
    }
    seen = true;
    // The window's own paint handler runs here, so `after` sees it finished.
    watched->event(event);
    after();
    return true;
}

std::function<void()> markPaintAndFrameThenQuit() {
    return [] {
        markPhase("paint");
        // Queued: runs once the children are painted and the frame is flushed.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                markPhase("frame");
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    };
}
