// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspiguard.h"

#include "busarguments.h"
#include "busmethods.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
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
// The bridge also reads a request's arguments by index without counting
// them: a request one argument short ended the program. So the guard first
// holds each request to what its object introspects (busmethods.h) and
// answers a malformed one with D-Bus's own error. It answers as well where
// the bridge would stay silent (GetBoundedRanges, Set of the application's
// Id), mistake a live object for a gone one (an index naming no action) or
// cannot answer at all (Properties.GetAll).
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

// Text.GetBoundedRanges answers a list of these, (iisv): a range's offsets,
// its text and a value AT-SPI leaves open. Qt's bridge builds its empty
// answer from a type it never registered with D-Bus, so that answer is never
// sent; this one is.
struct TextRange {
    int start = 0;
    int end = 0;
    QString content;
    QDBusVariant data;
};

QDBusArgument &operator<<(QDBusArgument &argument, const TextRange &range) {
    argument.beginStructure();
    argument << range.start << range.end << range.content << range.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TextRange &range) {
    argument.beginStructure();
    argument >> range.start >> range.end >> range.content >> range.data;
    argument.endStructure();
    return argument;
}

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

bool is(const QDBusMessage &message, QLatin1String interface, QLatin1String member) {
    return message.interface() == interface && message.member() == member;
}

// The D-Bus type of a value a request carries in a variant.
QString typeOf(const QVariant &carried) {
    const QVariant value = qvariant_cast<QDBusVariant>(carried).variant();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return qvariant_cast<QDBusArgument>(value).currentSignature();
    }
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

class RequestGuard : public QDBusVirtualObject {
public:
    explicit RequestGuard(QDBusVirtualObject *qtBridge)
        : QDBusVirtualObject(qtBridge)
        , bridge(qtBridge) {
        qDBusRegisterMetaType<TextRange>();
        qDBusRegisterMetaType<QList<TextRange>>();
    }

    QString introspect(const QString &path) const override {
        return bridge ? bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (!bridge) {
            return false;
        }
        const bool handled = answer(message, connection);
        releaseOnTheBusThread(message, connection);
        return handled;
    }

private:
    bool answer(const QDBusMessage &message, const QDBusConnection &connection) {
        const BusObject *object = liveObject(message.path());
        RequestCheck check = checkCall(object ? *object : BusObject(), message.interface(),
                                       message.member(), message.signature());
        if (check.passes() && message.member() == QLatin1String("Introspect")) {
            return false; // Qt's D-Bus module answers it from introspect()
        }
        if (!object) {
            return refuse(message, connection,
                          {QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                           QStringLiteral("no accessible object at %1").arg(message.path())});
        }
        if (check.passes() && message.interface() == propertiesInterface) {
            check = checkProperties(*object, message);
        }
        if (!check.passes()) {
            return refuse(message, connection, check);
        }
        if (message.interface() == propertiesInterface &&
            message.member() == QLatin1String("GetAll")) {
            return answerAll(*object, message, connection);
        }
        if (is(message, QLatin1String("org.a11y.atspi.Text"), QLatin1String("GetBoundedRanges"))) {
            return connection.send(message.createReply(QVariant::fromValue(QList<TextRange>())));
        }
        if (is(message, QLatin1String("org.a11y.atspi.Value"), QLatin1String("SetCurrentValue"))) {
            return setCurrentValue(message, connection);
        }
        return handOn(message, connection);
    }

    // A well-formed request to a live object, to the bridge.
    bool handOn(const QDBusMessage &message, const QDBusConnection &connection) {
        hold(message);
        if (!bridge->handleMessage(message, connection)) {
            // Well formed, to a live object, and still declined: an index
            // that names nothing (DoAction(-1)), or a method Qt's bridge
            // introspects but lacks.
            return refuse(
                message, connection,
                message.signature().isEmpty()
                    ? RequestCheck{QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                   QStringLiteral("%1.%2 is not implemented")
                                       .arg(message.interface(), message.member())}
                    : RequestCheck{QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                   QStringLiteral("%1.%2: the arguments name nothing here")
                                       .arg(message.interface(), message.member())});
        }
        if (settingApplicationId(message)) {
            connection.send(message.createReply()); // the bridge keeps it without a word
        }
        return true;
    }

    // What the object at a path introspects, or nothing when no object lives
    // there. The bridge's introspection is the list of what it answers, apart
    // from GetInterfaces, which it answers without listing.
    const BusObject *liveObject(const QString &path) {
        QAccessibleInterface *iface = interfaceAt(path);
        const QString xml = bridge->introspect(path);
        if (!iface || !iface->isValid() || xml.isEmpty()) {
            return nullptr;
        }
        auto found = objects.find(xml);
        if (found == objects.end()) {
            BusObject object = readIntrospection(xml);
            object[QStringLiteral("org.a11y.atspi.Accessible")].methods.insert(
                QStringLiteral("GetInterfaces"), QString());
            found = objects.insert(xml, object);
        }
        return &*found;
    }

    static RequestCheck checkProperties(const BusObject &object, const QDBusMessage &message) {
        const QList<QVariant> arguments = message.arguments();
        const QString interface = arguments.at(0).toString();
        if (message.member() == QLatin1String("GetAll")) {
            return checkInterface(object, interface);
        }
        const QString property = arguments.at(1).toString();
        if (message.member() == QLatin1String("Get")) {
            return checkProperty(object, interface, property);
        }
        return checkProperty(object, interface, property, true, typeOf(arguments.at(2)));
    }

    // The bridge reads the value of Value.SetCurrentValue(d) as a third
    // argument, as if the request were Properties.Set(ssv): past the end of
    // the one there is.
    static bool setCurrentValue(const QDBusMessage &message, const QDBusConnection &connection) {
        QAccessibleInterface *iface = interfaceAt(message.path());
        if (QAccessibleValueInterface *value = iface ? iface->valueInterface() : nullptr) {
            value->setCurrentValue(message.arguments().at(0).toDouble());
        }
        return connection.send(message.createReply());
    }

    static bool settingApplicationId(const QDBusMessage &message) {
        if (message.interface() != propertiesInterface ||
            message.member() != QLatin1String("Set")) {
            return false;
        }
        const QList<QVariant> arguments = message.arguments();
        return arguments.at(0).toString() == QLatin1String("org.a11y.atspi.Application") &&
               arguments.at(1).toString() == QLatin1String("Id");
    }

    static bool refuse(const QDBusMessage &message, const QDBusConnection &connection,
                       const RequestCheck &check) {
        if (message.isReplyRequired()) {
            connection.send(message.createErrorReply(check.error, check.message));
        }
        return true;
    }

    // Properties.GetAll, which the bridge takes for a Get of a property
    // named by a second argument that is not there: each of the interface's
    // properties is asked of the bridge as Get, and the answers put together.
    // Qt delivers a request to the guard on its own thread, the window's,
    // queued from the bus thread; a call from there to the connection's own
    // name never leaves the program and is delivered at once, on this thread.
    static bool answerAll(const BusObject &object, const QDBusMessage &message,
                          const QDBusConnection &connection) {
        const QString interface = message.arguments().at(0).toString();
        QVariantMap all;
        const QHash<QString, BusProperty> properties = object.value(interface).properties;
        for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
            QDBusMessage get =
                QDBusMessage::createMethodCall(connection.baseService(), message.path(),
                                               propertiesInterface, QStringLiteral("Get"));
            get << interface << property.key();
            const QDBusMessage got = connection.call(get);
            if (got.type() == QDBusMessage::ReplyMessage && got.arguments().size() == 1) {
                all.insert(property.key(),
                           qvariant_cast<QDBusVariant>(got.arguments().at(0)).variant());
            }
        }
        return connection.send(message.createReply(QVariant::fromValue(all)));
    }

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
    // Objects of the same kinds introspect alike: read once per kind.
    QHash<QString, BusObject> objects;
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
