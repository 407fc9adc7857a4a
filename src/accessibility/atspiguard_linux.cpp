// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspiguard.h"

#include "busarguments.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

// Qt's bridge (qtbase's src/gui/accessible/linux) answers every request on
// the accessibility bus in one QDBusVirtualObject, registered on the
// connection named "a11y" at this path and everything under it. Some of its
// answers take as long as their arguments say: GetRangeExtents asks for each
// character's rectangle from the start offset to the end one, so (0, INT_MAX)
// never ends whatever a rectangle costs, and InsertText first pads its text to
// the length given. The arguments cannot be held in our interfaces, which see
// one offset at a time, so an object of ours stands at that path in front of
// Qt's, holds them to the text and hands the request on.
//
// Other routes were weighed: Qt has no message filter on a connection, and an
// interface of ours for every text-holding widget would still be called
// 2^32 times by that loop.
namespace {

const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");

// The accessible interface a path names: ".../accessible/root" or ".../<id>".
QAccessibleInterface *interfaceAt(const QString &path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name == QLatin1String("root")) {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    bool ok = false;
    const uint id = name.toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

class RequestGuard : public QDBusVirtualObject {
public:
    explicit RequestGuard(QDBusVirtualObject *qtBridge)
        : QDBusVirtualObject(qtBridge)
        , bridge(qtBridge) {}

    QString introspect(const QString &path) const override {
        return bridge ? bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (!bridge) {
            return false;
        }
        hold(message);
        const bool handled = bridge->handleMessage(message, connection);
        releaseOnTheBusThread(message, connection);
        return handled;
    }

private:
    // Offsets and lengths held to the text. Copies of a message share its
    // arguments (Qt does not detach them), so setting them on a copy changes
    // what Qt's bridge reads.
    static void hold(const QDBusMessage &message) {
        QAccessibleInterface *iface = interfaceAt(message.path());
        QAccessibleTextInterface *content = iface ? iface->textInterface() : nullptr;
        if (!content) {
            return;
        }
        QList<QVariant> arguments = message.arguments();
        if (holdArguments(message.interface(), message.member(), arguments,
                          content->characterCount())) {
            QDBusMessage(message).setArguments(arguments);
        }
    }

    // libdbus stops reading a connection while the messages it has handed
    // out add up to more than 63 MB, and reads again when they are freed; it
    // says so to Qt from the thread that frees the last of them, and Qt can
    // start reading again only from its bus thread. A request of 100 MB freed
    // here, on the window's thread, left the program deaf to the bus for good.
    // So the last hold on every request is let go on the bus thread, once Qt
    // has let go of its own after this call.
    void releaseOnTheBusThread(const QDBusMessage &message, const QDBusConnection &connection) {
        QObject *busThreadObject = connection.interface();
        if (!busThreadObject || busThreadObject->thread() == thread()) {
            return;
        }
        QPointer<QObject> target(busThreadObject);
        QTimer::singleShot(0, this, [target, held = message]() mutable {
            if (target) {
                QMetaObject::invokeMethod(
                    target, [last = std::move(held)] { Q_UNUSED(last) }, Qt::QueuedConnection);
            }
        });
    }

    QPointer<QDBusVirtualObject> bridge;
};

// Stands in front of the bridge once it is there; again and again harmless.
void standInFront() {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        return;
    }
    auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(accessiblePath));
    if (!bridge || dynamic_cast<RequestGuard *>(bridge)) {
        return;
    }
    auto *guard = new RequestGuard(bridge);
    bus.unregisterObject(accessiblePath, QDBusConnection::UnregisterTree);
    if (!bus.registerVirtualObject(accessiblePath, guard, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(accessiblePath, bridge, QDBusConnection::SubPath);
        delete guard;
    }
}

// The bridge turns accessibility on, then registers its object in the same
// call: a moment later, from the event loop, it is there.
class BridgeWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            QTimer::singleShot(0, qApp, standInFront);
        }
    }
};

} // namespace

void guardScreenReaderBus() {
    static BridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive()) {
        QTimer::singleShot(0, qApp, standInFront);
    }
}
