// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

// What one object on the AT-SPI bus offers, as its D-Bus introspection says,
// and whether a request to it is well formed. A screen reader's request is
// checked against it before Qt's bridge reads the arguments, which it does by
// index without counting them.

struct BusProperty {
    QString type; // its D-Bus signature
    bool writable = false;
};

struct BusInterface {
    QHash<QString, QString> methods; // each method's input signature
    QHash<QString, BusProperty> properties;
};

// The object's interfaces by name.
using BusObject = QHash<QString, BusInterface>;

// The interfaces, methods and properties in an object's introspection XML:
// whole (<node>...</node>) or the bare <interface> elements Qt's bridge
// gives. Signals are left out; what cannot be read ends the reading.
BusObject readIntrospection(const QString &xml);

// A request that may go on (no error), or the D-Bus error that answers it.
struct RequestCheck {
    QString error; // e.g. org.freedesktop.DBus.Error.InvalidArgs
    QString message;
    bool passes() const { return error.isEmpty(); }
};

// A call of `interface`.`member` with arguments of `signature` to `object`,
// which also answers the standard Introspectable, Properties and Peer
// interfaces.
// An interface the object lacks is UnknownInterface, a member its interface
// lacks UnknownMethod, arguments other than the member's InvalidArgs; a call
// that names no interface is UnknownMethod, Introspect aside.
RequestCheck checkCall(const BusObject &object, const QString &interface, const QString &member,
                       const QString &signature);

// Properties.GetAll of `interface`, which may be a standard one (it has no
// properties).
RequestCheck checkInterface(const BusObject &object, const QString &interface);

// Properties.Get (`write` false) or Properties.Set (`write` true, with a
// value of D-Bus type `valueType`) of `property` of `interface`.
RequestCheck checkProperty(const BusObject &object, const QString &interface,
                           const QString &property, bool write = false,
                           const QString &valueType = {});
