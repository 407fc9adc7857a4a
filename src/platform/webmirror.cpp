// SPDX-License-Identifier: GPL-3.0-or-later
#include "webmirror.h"

#include "accessibletree.h"
#include "mirroractions.h"
#include "mirrorchanges.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

// The page's side (mirror.js), or undefined where the page has none.
emscripten::val page() {
    return emscripten::val::global("ecgAxisMirror");
}

// Sends the page what changed since the last snapshot, once per turn of the
// event loop in which anything a reader could notice happened: a drag's
// moves, the panel's typing and a chart's drawing ask for one snapshot each
// turn at most, and an unchanged tree sends nothing.
class Mirror : public QObject {
public:
    using QObject::QObject;

    void changed() {
        if (!pending) {
            pending = true;
            QMetaObject::invokeMethod(this, &Mirror::send, Qt::QueuedConnection);
        }
    }

protected:
    // Qt tells accessibility nothing of a window moved or resized (the page
    // placing the windows again after a zoom), nor of a widget shown: those
    // are watched here.
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
            changed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void send() {
        pending = false;
        const QScreen *screen = QGuiApplication::primaryScreen();
        QList<MirrorNode> now =
            snapshotAccessibleTree(screen ? screen->geometry().topLeft() : QPoint());
        const QByteArray changes = mirrorChanges(shown, now);
        shown = std::move(now);
        if (!changes.isEmpty()) {
            page().call<void>("update", std::string(changes.constData(), size_t(changes.size())));
        }
    }

    QList<MirrorNode> shown;
    bool pending = false;
};

Mirror *mirror = nullptr;
QAccessible::UpdateHandler passedOn = nullptr;

void noticed(QAccessibleEvent *event) {
    if (mirror) {
        mirror->changed();
    }
    if (passedOn) {
        passedOn(event);
    }
}

QString fromPage(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool press(const std::string &id) {
    return pressMirrored(fromPage(id));
}

bool step(const std::string &id, int steps) {
    return stepMirrored(fromPage(id), steps);
}

bool setValue(const std::string &id, double value) {
    return setMirroredValue(fromPage(id), value);
}

std::string setText(const std::string &id, const std::string &text) {
    return setMirroredText(fromPage(id), fromPage(text)).toStdString();
}

bool focus(const std::string &id) {
    return focusMirrored(fromPage(id));
}

} // namespace

void mirrorAccessibleObjects() {
    if (page().isUndefined() || mirror) {
        return;
    }
    // Qt's web platform has no accessibility of its own: it never turns
    // accessibility on, and Qt then tells nothing of any change. The mirror
    // is the screen reader here.
    if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *accessibility = platform->accessibility()) {
            accessibility->setActive(true);
        }
    }
    mirror = new Mirror(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(mirror);
    passedOn = QAccessible::installUpdateHandler(noticed);
    emscripten::val calls = emscripten::val::object();
    for (const char *name :
         {"mirrorPress", "mirrorStep", "mirrorSetValue", "mirrorSetText", "mirrorFocus"}) {
        calls.set(name, emscripten::val::module_property(name));
    }
    page().call<void>("attach", calls);
    mirror->changed(); // the first tree, once the windows show
}

// The page's requests, each to the object's own accessible interface.
EMSCRIPTEN_BINDINGS(ecgAxisMirror) {
    emscripten::function("mirrorPress", &press);
    emscripten::function("mirrorStep", &step);
    emscripten::function("mirrorSetValue", &setValue);
    emscripten::function("mirrorSetText", &setText);
    emscripten::function("mirrorFocus", &focus);
}
