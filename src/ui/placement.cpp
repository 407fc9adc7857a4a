// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace {

// The start of a length centred in `space`, or the start of `space` when it
// does not fit.
int start(int spaceStart, int space, int length) {
    return spaceStart + std::max(0, (space - length) / 2);
}

// The start of a length centred on `ownerLength`, rounded towards the start
// also when the length is the larger, then kept inside `space`: off its far
// end first, so that a length larger than `space` starts where it does.
int startOn(int ownerStart, int ownerLength, int length, int spaceStart, int space) {
    const int difference = ownerLength - length;
    const int centred = ownerStart + (difference >= 0 ? difference / 2 : (difference - 1) / 2);
    return std::max(spaceStart, std::min(centred, spaceStart + space - length));
}

void placeOnOwner(QWidget &window, QSize outerSize) {
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!owner) {
        return;
    }
    if (const QScreen *screen = owner->screen()) {
        window.move(placementOn(owner->frameGeometry(), outerSize, screen->availableGeometry()));
    }
}

// Watches the window until its frame is known and then places it once, as the
// main window places itself on the screen.
class OwnerCentring : public QObject {
public:
    explicit OwnerCentring(QWidget &watched)
        : QObject(&watched)
        , window(watched) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (watched == &window && window.isVisible() &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::WindowActivate)) {
            const QSize frame = window.frameGeometry().size();
            if (frame != window.size()) {
                window.removeEventFilter(this);
                placeOnOwner(window, frame);
            }
        }
        return false;
    }

private:
    QWidget &window;
};

} // namespace

QPoint placement(const QRect &available, const QSize &size) {
    return {start(available.left(), available.width(), size.width()),
            start(available.top(), available.height(), size.height())};
}

QPoint placementOn(const QRect &owner, const QSize &size, const QRect &available) {
    return {
        startOn(owner.left(), owner.width(), size.width(), available.left(), available.width()),
        startOn(owner.top(), owner.height(), size.height(), available.top(), available.height())};
}

void placeOnPrimaryScreen(QWidget &window, QSize outerSize) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        window.move(placement(screen->availableGeometry(), outerSize));
    }
}

void centreOnOwnerWhenFramed(QWidget &window) {
    new OwnerCentring(window);
}
