// SPDX-License-Identifier: GPL-3.0-or-later
#include "keepsizeacrossscreens.h"

#include <QEvent>
#include <QSize>
#include <QWidget>

#include <optional>

namespace {

// Qt tells the window of its new screen first and then takes the native
// window's unchanged size in device pixels for its new size; the size noted
// before is asked for again once that has happened. The request goes through
// Qt's own geometry, which tells the window manager the least and greatest
// sizes at the new ratio first.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget &watched)
        : QObject(&watched)
        , window(watched) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window && event->type() == QEvent::ScreenChangeInternal && !own) {
            // Noted once until it is restored: a second screen change before
            // then finds the size Qt has made of the native one.
            own = window.size();
            QMetaObject::invokeMethod(
                this, [this] { restore(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void restore() {
        window.resize(*own);
        own.reset();
    }

    QWidget &window;
    std::optional<QSize> own;
};

} // namespace

void keepSizeAcrossScreens(QWidget &window) {
    new SizeKeeper(window);
}
