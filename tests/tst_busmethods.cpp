// SPDX-License-Identifier: GPL-3.0-or-later
#include "busmethods.h"

#include <QTest>

namespace {

// The D-Bus error names a refused request is expected to carry. The tests compare them as whole
// strings, so a changed spelling here or in the checks fails the rows that use it. An empty string
// in an error column stands for a request that passes.
const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString unknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString unknownInterface = QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface");
const QString readOnly = QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly");

// Parts of AT-SPI's interfaces as an object introspects them, bare as Qt's
// bridge gives them: arguments listed out and in interleaved, a method with no
// arguments, properties read-only and writable.
const QString textBox = QStringLiteral(R"(
  <interface name="org.a11y.atspi.Text">
    <property access="read" type="i" name="CharacterCount"/>
    <method name="GetText">
      <arg direction="in" type="i" name="startOffset"/>
      <arg direction="in" type="i" name="endOffset"/>
      <arg direction="out" type="s"/>
    </method>
    <method name="GetCharacterExtents">
      <arg direction="in" type="i" name="offset"/>
      <arg direction="out" type="i" name="x"/>
      <arg direction="out" type="i" name="y"/>
      <arg direction="in" type="u" name="coordType"/>
    </method>
    <method name="GetNSelections">
      <arg direction="out" type="i"/>
    </method>
  </interface>
  <interface name="org.a11y.atspi.Value">
    <property access="read" type="d" name="MinimumValue"/>
    <property access="readwrite" type="d" name="CurrentValue"/>
    <method name="SetCurrentValue">
      <arg direction="in" type="d" name="value"/>
    </method>
  </interface>
)");

// Reads the XML anew at each call, so every row gets an object of its own, and a mistake in
// readIntrospection can also show up in the call and property rows.
BusObject box() {
    return readIntrospection(textBox);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: the _data slot fills a
// table, then the test slot runs once for each row. The suffix has to be kept when a pair is
// renamed, or the test runs without its table.
class TestBusMethods : public QObject {
    Q_OBJECT

private slots:
    void introspectionRead_data();
    void introspectionRead();
    void calls_data();
    void calls();
    void properties_data();
    void properties();
};

void TestBusMethods::introspectionRead_data() {
    // Rows stream their values in the order the columns are added here, and QFETCH finds them by
    // these names. A new column needs a value at the same place in each row.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("member");
    // The types of the method's in arguments, joined in order. An empty string means the method
    // exists and takes nothing, which is a different answer from "-".
    QTest::addColumn<QString>("input"); // "-" for no such method

    QTest::newRow("two inputs") << textBox << "org.a11y.atspi.Text"
                                << "GetText"
                                << "ii";
    // The arguments come as in i, out i, out i, in u. The outputs are skipped without ending the
    // list, which leaves "iu".
    QTest::newRow("inputs between outputs") << textBox << "org.a11y.atspi.Text"
                                            << "GetCharacterExtents"
                                            << "iu";
    QTest::newRow("no arguments") << textBox << "org.a11y.atspi.Text"
                                  << "GetNSelections"
                                  << "";
    QTest::newRow("second interface") << textBox << "org.a11y.atspi.Value"
                                      << "SetCurrentValue"
                                      << "d";
    // GetText is declared in Text, so this row fails if methods of all interfaces land in one
    // table.
    QTest::newRow("a method of another interface") << textBox << "org.a11y.atspi.Value"
                                                   << "GetText"
                                                   << "-";

    // A whole document as Qt's D-Bus module answers Introspect: an argument
    // with no direction is an input; a signal's arguments are no method's.
    const QString whole = QStringLiteral(
        "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
        "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
        "<node>\n"
        "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
        "    <method name=\"Get\">\n"
        "      <arg name=\"interface_name\" type=\"s\"/>\n"
        "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
        "      <arg name=\"value\" type=\"v\" direction=\"out\"/>\n"
        "    </method>\n"
        "    <signal name=\"PropertiesChanged\">\n"
        "      <arg name=\"interface_name\" type=\"s\"/>\n"
        "      <arg name=\"changed_properties\" type=\"a{sv}\"/>\n"
        "    </signal>\n"
        "    <method name=\"GetAll\">\n"
        "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
        "    </method>\n"
        "  </interface>\n"
        "  <node name=\"child\"/>\n"
        "</node>\n");
    // Get's first argument has no direction and counts as an input, the second says "in", and the
    // third is an output: s and s are kept, v is left out.
    QTest::newRow("whole document") << whole << "org.freedesktop.DBus.Properties"
                                    << "Get"
                                    << "ss";
    // The signal just before GetAll has arguments s and a{sv}. If they were carried over, the
    // answer would no longer be the plain "s" of GetAll's own argument.
    QTest::newRow("after a signal") << whole << "org.freedesktop.DBus.Properties"
                                    << "GetAll"
                                    << "s";
    QTest::newRow("a signal is no method") << whole << "org.freedesktop.DBus.Properties"
                                           << "PropertiesChanged"
                                           << "-";

    // Cut off: what came before the cut stands, nothing after it.
    const QString cut = textBox.left(textBox.indexOf(QLatin1String("<method name=\"GetNSel")));
    // The text stops just before GetNSelections, so the Text interface is never closed. GetText
    // was complete by then and has to be kept, which means methods can't wait for the interface's
    // end tag to be stored.
    QTest::newRow("cut: before the cut") << cut << "org.a11y.atspi.Text"
                                         << "GetText"
                                         << "ii";
    QTest::newRow("cut: after the cut") << cut << "org.a11y.atspi.Value"
                                        << "SetCurrentValue"
                                        << "-";
}

void TestBusMethods::introspectionRead() {
    QFETCH(QString, xml);
    QFETCH(QString, interface);
    QFETCH(QString, member);
    QFETCH(QString, input);

    const BusObject object = readIntrospection(xml);
    const QHash<QString, QString> methods = object.value(interface).methods;
    // The default "-" tells a missing method from one without inputs: GetNSelections gives an
    // empty string, PropertiesChanged gives "-".
    QCOMPARE(methods.value(member, QStringLiteral("-")), input);
}

void TestBusMethods::calls_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("error"); // empty: the call goes on

    const QString text = QStringLiteral("org.a11y.atspi.Text");
    QTest::newRow("as introspected") << text << "GetText"
                                     << "ii"
                                     << "";
    QTest::newRow("no arguments") << text << "GetText"
                                  << "" << invalidArgs;
    // "i" is the start of GetText's "ii", and "ii" is the start of the next row's "iii". Together
    // the two rows rule out a check that compares just a common beginning.
    QTest::newRow("one short") << text << "GetText"
                               << "i" << invalidArgs;
    QTest::newRow("one too many") << text << "GetText"
                                  << "iii" << invalidArgs;
    QTest::newRow("a wrong type") << text << "GetText"
                                  << "is" << invalidArgs;
    // The method takes "iu". Both types are 32-bit integers in D-Bus, yet they are distinct in a
    // signature, so "ii" is refused.
    QTest::newRow("unsigned for signed") << text << "GetCharacterExtents"
                                         << "ii" << invalidArgs;
    QTest::newRow("none taken, none given") << text << "GetNSelections"
                                            << ""
                                            << "";
    QTest::newRow("none taken, one given") << text << "GetNSelections"
                                           << "i" << invalidArgs;
    QTest::newRow("a member it lacks") << text << "ScrollSubstringTo"
                                       << "iiu" << unknownMethod;
    QTest::newRow("an interface it lacks") << "org.a11y.atspi.Component"
                                           << "GetExtents"
                                           << "u" << unknownInterface;
    // "d" is the right signature for SetCurrentValue in Value. The call names Text, so the member
    // has to be sought in the named interface alone.
    QTest::newRow("a member of its other interface") << text << "SetCurrentValue"
                                                     << "d" << unknownMethod;

    // The standard interfaces every object answers.
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    // The XML behind box() declares no Properties interface, so checkCall has to know the
    // signatures of the standard interfaces without finding them in the object.
    QTest::newRow("Get") << properties << "Get"
                         << "ss"
                         << "";
    QTest::newRow("Get, no arguments") << properties << "Get"
                                       << "" << invalidArgs;
    QTest::newRow("Get, one short") << properties << "Get"
                                    << "s" << invalidArgs;
    QTest::newRow("GetAll") << properties << "GetAll"
                            << "s"
                            << "";
    QTest::newRow("GetAll, one too many") << properties << "GetAll"
                                          << "ss" << invalidArgs;
    QTest::newRow("Set") << properties << "Set"
                         << "ssv"
                         << "";
    // Set takes its value wrapped in a variant, v. A bare d is refused here, whatever the
    // property's own type is.
    QTest::newRow("Set, no variant") << properties << "Set"
                                     << "ssd" << invalidArgs;
    QTest::newRow("Properties, no such member") << properties << "Delete"
                                                << "ss" << unknownMethod;
    const QString introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
    QTest::newRow("Ping") << "org.freedesktop.DBus.Peer"
                          << "Ping"
                          << ""
                          << "";
    QTest::newRow("Introspect") << introspectable << "Introspect"
                                << ""
                                << "";
    QTest::newRow("Introspect, an argument") << introspectable << "Introspect"
                                             << "s" << invalidArgs;

    // D-Bus lets a call leave its interface out.
    QTest::newRow("no interface, Introspect") << ""
                                              << "Introspect"
                                              << ""
                                              << "";
    // The signature fits GetText in Text, but a call without an interface is matched with the
    // standard members and not with the object's own, so this one is refused where Introspect
    // passes.
    QTest::newRow("no interface, GetText") << ""
                                           << "GetText"
                                           << "ii" << unknownMethod;
}

void TestBusMethods::calls() {
    QFETCH(QString, interface);
    QFETCH(QString, member);
    QFETCH(QString, signature);
    QFETCH(QString, error);

    const RequestCheck check = checkCall(box(), interface, member, signature);
    QCOMPARE(check.error, error);
    // passes() and the error name must agree: a request passes exactly when its error is empty.
    QCOMPARE(check.passes(), error.isEmpty());
    if (!check.passes()) {
        QVERIFY2(!check.message.isEmpty(), "an error says what was wrong");
    }
}

void TestBusMethods::properties_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("property"); // "*": GetAll
    QTest::addColumn<bool>("write");
    // The type of the value to be written; the reading rows leave it empty.
    QTest::addColumn<QString>("valueType");
    QTest::addColumn<QString>("error");

    const QString value = QStringLiteral("org.a11y.atspi.Value");
    QTest::newRow("Get") << value << "MinimumValue" << false << ""
                         << "";
    // A property the interface lacks is answered with InvalidArgs, while a missing interface, two
    // rows down, has an error name of its own.
    QTest::newRow("Get, no such property") << value << "Name" << false << "" << invalidArgs;
    QTest::newRow("Get, no name") << value << "" << false << "" << invalidArgs;
    QTest::newRow("Get, an interface it lacks") << "org.a11y.atspi.Action"
                                                << "NActions" << false << "" << unknownInterface;
    QTest::newRow("Set") << value << "CurrentValue" << true << "d"
                         << "";
    QTest::newRow("Set, a wrong type") << value << "CurrentValue" << true << "s" << invalidArgs;
    // The type d is right for MinimumValue, so its read access is the one reason left to refuse
    // the write.
    QTest::newRow("Set, read-only") << value << "MinimumValue" << true << "d" << readOnly;
    QTest::newRow("Set, no such property") << value << "Maximum" << true << "d" << invalidArgs;
    QTest::newRow("GetAll") << value << "*" << false << ""
                            << "";
    QTest::newRow("GetAll of its other interface") << "org.a11y.atspi.Text"
                                                   << "*" << false << ""
                                                   << "";
    QTest::newRow("GetAll, an interface it lacks") << "org.a11y.atspi.Component"
                                                   << "*" << false << "" << unknownInterface;
    // Unlike a method call, a request for properties can't leave its interface out: the empty name
    // is answered as an unknown interface.
    QTest::newRow("GetAll, no interface") << ""
                                          << "*" << false << "" << unknownInterface;
}

void TestBusMethods::properties() {
    QFETCH(QString, interface);
    QFETCH(QString, property);
    QFETCH(bool, write);
    QFETCH(QString, valueType);
    QFETCH(QString, error);

    // "*" is a marker of this table and isn't passed on as a property name. GetAll names no
    // property and writes nothing, so its rows check the interface alone, and their write and
    // valueType go unused.
    const RequestCheck check = property == QLatin1String("*")
                                   ? checkInterface(box(), interface)
                                   : checkProperty(box(), interface, property, write, valueType);
    QCOMPARE(check.error, error);
    QCOMPARE(check.passes(), error.isEmpty());
}

// The checks work on strings and need no window system, so a main with QCoreApplication is enough.
// The .moc include below it is needed because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestBusMethods)
#include "tst_busmethods.moc"
