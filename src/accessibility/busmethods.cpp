// SPDX-License-Identifier: GPL-3.0-or-later
#include "busmethods.h"

#include <QXmlStreamReader>

namespace {

// Turns an object's introspection XML into a table of interfaces, input signatures and properties,
// and checks requests against that table. readIntrospection builds the table; checkCall,
// checkInterface and checkProperty only read it, through findInterface, which puts the standard
// interfaces in front of the object's own. A check stops at its first failure and returns the
// D-Bus error that answers it, or an empty RequestCheck when the request may go on. Nothing here
// sends a message or keeps a request.
const QString introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// `error` is only the last part of the name: "InvalidArgs" becomes
// org.freedesktop.DBus.Error.InvalidArgs. It must not be empty in meaning, since a filled error is
// what makes passes() false.
RequestCheck refusal(const char *error, const QString &message) {
    return {QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(error), message};
}

// Introspectable, Properties and Peer, which every object answers (libdbus,
// Qt's D-Bus module or the bridge behind them) whatever its own introspection
// says.
const BusObject &standardInterfaces() {
    // Static because findInterface hands out pointers into it that outlive the call. The empty
    // second braces are the properties: a Get on one of these interfaces finds the interface and
    // is then refused for the property.
    static const BusObject standard{
        {introspectable, {{{QStringLiteral("Introspect"), QString()}}, {}}},
        {QStringLiteral("org.freedesktop.DBus.Peer"),
         {{{QStringLiteral("Ping"), QString()}, {QStringLiteral("GetMachineId"), QString()}}, {}}},
        {properties,
         {{{QStringLiteral("Get"), QStringLiteral("ss")},
           {QStringLiteral("Set"), QStringLiteral("ssv")},
           {QStringLiteral("GetAll"), QStringLiteral("s")}},
          {}}},
    };
    return standard;
}

const BusInterface *findInterface(const BusObject &object, const QString &name) {
    // The standard table comes first, so an object that lists Properties itself is still held to
    // the signatures above. The pointer returned may lead into `object` and lasts only while that
    // is neither changed nor destroyed.
    for (const BusObject *where : {&standardInterfaces(), &object}) {
        const auto found = where->constFind(name);
        if (found != where->cend()) {
            return &*found;
        }
    }
    return nullptr;
}

} // namespace

BusObject readIntrospection(const QString &xml) {
    // Qt's bridge gives its interfaces without the node around them.
    const bool bare = !xml.contains(QLatin1String("<node"));
    // XML allows one root element, so without the wrapping the reader would stop with an error at
    // the second bare interface.
    QXmlStreamReader reader(bare ? QStringLiteral("<node>") + xml + QStringLiteral("</node>")
                                 : xml);
    BusObject object;
    BusInterface *interface = nullptr;
    QString *method = nullptr;
    bool inSignal = false;
    // atEnd() is also true after a parse error, so broken XML ends the loop and what was read up
    // to there is returned.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::EndElement) {
            if (name == QLatin1String("interface")) {
                interface = nullptr;
            } else if (name == QLatin1String("method")) {
                method = nullptr;
            } else if (name == QLatin1String("signal")) {
                inSignal = false;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QLatin1String("interface")) {
            // A pointer into the hash, which a later insertion may move. It is taken afresh at
            // each interface element and cleared at its end, before the next one is inserted;
            // `method` is handled the same way.
            interface = &object[attributes.value(QLatin1String("name")).toString()];
        } else if (!interface) {
            continue;
        } else if (name == QLatin1String("method")) {
            method = &interface->methods[attributes.value(QLatin1String("name")).toString()];
        } else if (name == QLatin1String("signal")) {
            inSignal = true;
        } else if (name == QLatin1String("arg") && method && !inSignal) {
            // A method's arguments are its input unless they say otherwise.
            if (attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
                // Signatures grow in document order: inputs of types i and i followed by an "out"
                // argument of type s give "ii".
                method->append(attributes.value(QLatin1String("type")));
            }
        } else if (name == QLatin1String("property")) {
            interface->properties.insert(
                attributes.value(QLatin1String("name")).toString(),
                {attributes.value(QLatin1String("type")).toString(),
                 attributes.value(QLatin1String("access")).contains(QLatin1String("write"))});
        }
    }
    return object;
}

RequestCheck checkCall(const BusObject &object, const QString &interface, const QString &member,
                       const QString &signature) {
    if (interface.isEmpty()) {
        // Qt answers Introspect however it is called; the bridge answers
        // nothing that names no interface.
        if (member == QLatin1String("Introspect") && signature.isEmpty()) {
            return {};
        }
        return refusal("UnknownMethod",
                       QStringLiteral("%1 names no interface; name the one meant").arg(member));
    }
    const BusInterface *found = findInterface(object, interface);
    if (!found) {
        return refusal("UnknownInterface",
                       QStringLiteral("this object has no interface %1").arg(interface));
    }
    const auto method = found->methods.constFind(member);
    if (method == found->methods.cend()) {
        return refusal("UnknownMethod",
                       QStringLiteral("%1 has no method %2").arg(interface, member));
    }
    // The whole signature has to match, which settles number, order and types of the arguments at
    // once: Properties.Get called with "s" is refused because it takes "ss". Code behind this
    // check can then read arguments by index.
    if (signature != *method) {
        return refusal("InvalidArgs", QStringLiteral("%1.%2 takes (%3), not (%4)")
                                          .arg(interface, member, *method, signature));
    }
    return {};
}

RequestCheck checkInterface(const BusObject &object, const QString &interface) {
    if (!findInterface(object, interface)) {
        return refusal("UnknownInterface",
                       QStringLiteral("this object has no interface %1").arg(interface));
    }
    return {};
}

RequestCheck checkProperty(const BusObject &object, const QString &interface,
                           const QString &property, bool write, const QString &valueType) {
    const BusInterface *found = findInterface(object, interface);
    if (!found) {
        // The lookup has just failed, so this always refuses, with the same error GetAll gives.
        return checkInterface(object, interface);
    }
    const auto known = found->properties.constFind(property);
    if (known == found->properties.cend()) {
        return refusal("InvalidArgs",
                       QStringLiteral("%1 has no property %2").arg(interface, property));
    }
    // Asked before the type, so setting a read-only property with a value of the wrong type
    // answers PropertyReadOnly. For a read, both write checks are skipped and `valueType` is
    // ignored.
    if (write && !known->writable) {
        return refusal("PropertyReadOnly",
                       QStringLiteral("%1.%2 cannot be set").arg(interface, property));
    }
    if (write && valueType != known->type) {
        return refusal("InvalidArgs", QStringLiteral("%1.%2 is of type %3, not %4")
                                          .arg(interface, property, known->type, valueType));
    }
    return {};
}
