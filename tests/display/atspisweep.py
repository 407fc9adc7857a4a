# SPDX-License-Identifier: GPL-3.0-or-later
"""Every request to the program's objects on the accessibility bus gets a reply.

Sweeps every interface and method that the root, a button, a marker's slider,
a text box of the calculation panel and, once the panel is closed, that text
box's old object introspect: each method with no arguments, one short, one
too many, a wrong type, and, where that acts on nothing, well formed; every
property read alone and all together; indexes that name no action; methods of
AT-SPI that the object does not offer, and interfaces it lacks. After each
request a well-formed question to the root must be answered: the program is
alive and still listens.

A reply is judged by D-Bus's own rules: malformed arguments are InvalidArgs, a
member the interface lacks UnknownMethod (or NotSupported), an interface the
object lacks UnknownInterface, and UnknownObject only for an object that is
gone. A well-formed request answers with the types its introspection
promises. Ends with the table of requests by interface, kind and reply.

Usage: atspisweep.py PROGRAM_PID (inside the session atspisweep.sh sets up)
"""
import collections
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# A reply slower than this counts as none: a screen reader waits no longer.
TIMEOUT_MS = 2000
ROOT = "/org/a11y/atspi/accessible/root"
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
ACCESSIBLE = "org.a11y.atspi.Accessible"
STANDARD = (PROPERTIES, INTROSPECTABLE, "org.freedesktop.DBus.Peer")

# Methods that act (press, type, select, move the focus): sent malformed only.
# SetCurrentValue is sent well formed, with the value the slider has.
ACTING = {"DoAction", "GrabFocus", "SetCaretOffset", "AddSelection", "RemoveSelection",
          "SetSelection", "SetTextContents", "InsertText", "CopyText", "CutText",
          "DeleteText", "PasteText"}
# Members of AT-SPI's interfaces (at-spi2-core's definitions) that Qt 6.4's
# bridge does not introspect: GetInterfaces it answers, the others it lacks.
LATER_MEMBERS = {
    ACCESSIBLE: [("GetInterfaces", "", "return")],
    "org.a11y.atspi.Text": [("ScrollSubstringTo", "iiu", "missing"),
                            ("ScrollSubstringToPoint", "iiuii", "missing"),
                            ("GetStringAtOffset", "iu", "missing")],
    "org.a11y.atspi.Component": [("ScrollTo", "u", "missing"),
                                 ("ScrollToPoint", "uii", "missing")],
    "org.a11y.atspi.Action": [("GetLocalizedName", "i", "missing")],
}
# Members Qt 6.4's bridge introspects but does not implement (its
# atspiadaptor.cpp): a well-formed call answers that it is not there.
UNIMPLEMENTED = {("org.a11y.atspi.Application", "GetApplicationBusAddress")}
SAMPLE = {"i": 0, "u": 0, "n": 0, "q": 0, "x": 0, "t": 0, "y": 0, "s": "", "o": "/",
          "b": False, "d": 0.0}
WRONG = {"i": "s", "u": "s", "n": "s", "q": "s", "x": "s", "t": "s", "y": "s", "s": "i",
         "o": "i", "b": "s", "d": "s", "v": "i"}
EXPECTED = {
    "no arguments": {"InvalidArgs"},
    "one short": {"InvalidArgs"},
    "one too many": {"InvalidArgs"},
    "wrong type": {"InvalidArgs"},
    "well formed": {"return"},
    "index out of range": {"InvalidArgs"},
    "unknown property": {"InvalidArgs"},
    "read-only property": {"PropertyReadOnly", "InvalidArgs"},
    "missing member": {"UnknownMethod", "NotSupported"},
    "no interface named": {"UnknownMethod", "return"},
    "interface it lacks": {"UnknownInterface"},
    "gone object": {"UnknownObject"},
}

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

table = collections.Counter()
# A sweep of hundreds of requests: its failures alone, then the table.
check = Checks(show_passes=False)


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), 0, TIMEOUT_MS, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


bus = a11y_bus()


def program_name(pid):
    """The program's unique name on the bus, once its bridge has registered."""
    for _ in range(100):
        names = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "ListNames", None, None, 0, TIMEOUT_MS,
                              None).unpack()[0]
        for name in names:
            if not name.startswith(":"):
                continue
            owner = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                  GLib.Variant("(s)", (name,)), None, 0, TIMEOUT_MS,
                                  None).unpack()[0]
            if owner == pid:
                return name
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


app = program_name(int(sys.argv[1]))


def complete_types(signature):
    """A signature split into its complete types: "i(so)as" into i, (so), as."""
    types, at = [], 0
    while at < len(signature):
        end = at
        while signature[end] == "a":
            end += 1
        if signature[end] in "({":
            depth = 0
            for end in range(end, len(signature)):
                depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(signature[end], 0)
                if depth == 0:
                    break
        types.append(signature[at:end + 1])
        at = end + 1
    return types


def value(type_code):
    """A plain value of a complete type, for GLib.Variant."""
    if type_code == "v":
        return GLib.Variant("i", 0)
    if type_code.startswith("a"):
        return {} if type_code.startswith("a{") else []
    if type_code.startswith("("):
        return tuple(value(t) for t in complete_types(type_code[1:-1]))
    return SAMPLE[type_code]


def send(path, interface, member, signature="", values=()):
    """One request; its reply as ("return", signature) or (short error name, message)."""
    message = Gio.DBusMessage.new_method_call(app, path, interface, member)
    if signature:
        message.set_body(GLib.Variant("(%s)" % signature, tuple(values)))
    try:
        reply, _ = bus.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE,
                                                    TIMEOUT_MS, None)
    except GLib.Error as error:
        if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
            return "no reply", ""
        return "lost", error.message
    if reply.get_message_type() == Gio.DBusMessageType.ERROR:
        name = reply.get_error_name().replace("org.freedesktop.DBus.Error.", "")
        return name, reply.get_body().unpack()[0] if reply.get_body() else ""
    return "return", reply.get_signature()


def answer(path, interface, member, signature="", values=()):
    """A well-formed request whose answer the sweep needs, as it came."""
    body = GLib.Variant("(%s)" % signature, tuple(values)) if signature else None
    return bus.call_sync(app, path, interface, member, body, None, 0, TIMEOUT_MS, None)


def call(path, interface, member, signature="", values=()):
    return answer(path, interface, member, signature, values).unpack()


def alive():
    got = send(ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
    return got == ("return", "v")


def ask(path, label, interface, kind, member, signature="", values=(), out=None):
    """Sends one request, judges its reply and the root's answer after it."""
    reply, detail = send(path, interface, member, signature, values)
    short = (interface or "-").replace("org.a11y.atspi.", "").replace("org.freedesktop.DBus.", "")
    table[(label, short, kind, reply)] += 1
    what = "%s %s.%s(%s) %s" % (label, short, member, signature, kind)
    if check(reply in EXPECTED[kind], "%s: %s %s" % (what, reply, detail)) and \
            reply == "return" and out is not None:
        check(detail == out, "%s: answers (%s), introspected (%s)" % (what, detail, out))
    if not alive():
        check(False, "after %s the root no longer answers" % what)
        summary()
        sys.exit("the program stopped answering; the sweep ends here")
    return reply, detail


class Interface:
    def __init__(self, element):
        self.name = element.get("name")
        self.methods = {}
        for method in element.findall("method"):
            args = method.findall("arg")
            self.methods[method.get("name")] = (
                "".join(a.get("type") for a in args if a.get("direction", "in") == "in"),
                "".join(a.get("type") for a in args if a.get("direction") == "out"))
        self.properties = {p.get("name"): (p.get("type"), p.get("access"))
                           for p in element.findall("property")}


def introspect(path):
    xml = call(path, INTROSPECTABLE, "Introspect")[0]
    return {i.get("name"): Interface(i) for i in ElementTree.fromstring(xml).findall("interface")}


def wrong(signature, at):
    return signature[:at] + WRONG[signature[at]] + signature[at + 1:]


def samples(signature):
    return [value(c) for c in signature]


def malformed(path, label, interface, member, signature):
    """The same member with its arguments missing, short, over or mistyped."""
    if signature:
        ask(path, label, interface, "no arguments", member)
    if len(signature) > 1:
        ask(path, label, interface, "one short", member, signature[:-1],
            samples(signature[:-1]))
    ask(path, label, interface, "one too many", member, signature + "i",
        samples(signature) + [0])
    for at in sorted({0, len(signature) - 1}) if signature else []:
        ask(path, label, interface, "wrong type", member, wrong(signature, at),
            samples(wrong(signature, at)))


def property_value(path, interface, name):
    """A property's value as a GLib.Variant of its own type."""
    return answer(path, PROPERTIES, "Get", "ss", (interface, name)).get_child_value(
        0).get_variant()


def sweep_properties(path, label, interfaces):
    """Properties' own methods malformed; each property read, all read at once,
    one that is not there, and each set: read-only ones refused, writable ones
    set to what they are, and to a wrong type."""
    for member, signature in (("Get", "ss"), ("GetAll", "s"), ("Set", "ssv")):
        malformed(path, label, PROPERTIES, member, signature)
    for interface in interfaces.values():
        for name, (type_code, _) in interface.properties.items():
            ask(path, label, PROPERTIES, "well formed", "Get", "ss", (interface.name, name),
                out="v")
            got = property_value(path, interface.name, name).get_type_string()
            check(got == type_code, "%s %s.%s is of type %s: %s" % (
                label, interface.name, name, type_code, got))
        ask(path, label, PROPERTIES, "well formed", "GetAll", "s", (interface.name,),
            out="a{sv}")
        every = answer(path, PROPERTIES, "GetAll", "s", (interface.name,)).get_child_value(0)
        got = {}
        for i in range(every.n_children()):
            entry = every.get_child_value(i)
            got[entry.get_child_value(0).get_string()] = \
                entry.get_child_value(1).get_variant().get_type_string()
        check(got == {n: t for n, (t, _) in interface.properties.items()},
              "%s GetAll(%s) gives every property with its type: %s" % (
                  label, interface.name, got))
        ask(path, label, PROPERTIES, "unknown property", "Get", "ss",
            (interface.name, "NoSuchProperty"))
        for name, (type_code, access) in interface.properties.items():
            if access == "read":
                ask(path, label, PROPERTIES, "read-only property", "Set", "ssv",
                    (interface.name, name, GLib.Variant(type_code, value(type_code))))
                continue
            was = property_value(path, interface.name, name)
            ask(path, label, PROPERTIES, "well formed", "Set", "ssv", (interface.name, name, was),
                out="")
            mistyped = GLib.Variant(WRONG[type_code], value(WRONG[type_code]))
            ask(path, label, PROPERTIES, "wrong type", "Set", "ssv",
                (interface.name, name, mistyped))
            now = property_value(path, interface.name, name)
            check(now.equal(was), "%s %s.%s stays %s: %s" % (
                label, interface.name, name, was, now))


def set_current_value(path, label, interface, out):
    """Value.SetCurrentValue moves the slider a step, and back."""
    def current():
        return call(path, PROPERTIES, "Get", "ss", (interface, "CurrentValue"))[0]

    was = current()
    step = 1.0 if was < call(path, PROPERTIES, "Get", "ss", (interface, "MaximumValue"))[0] \
        else -1.0
    ask(path, label, interface, "well formed", "SetCurrentValue", "d", (was + step,), out=out)
    check(current() == was + step, "%s SetCurrentValue(%g) sets it: %g" % (label, was + step,
                                                                          current()))
    ask(path, label, interface, "well formed", "SetCurrentValue", "d", (was,), out=out)
    check(current() == was, "%s SetCurrentValue(%g) sets it back: %g" % (label, was, current()))


def sweep(path, label, lacking=()):
    """Every member of every interface the object introspects, and what it lacks."""
    interfaces = introspect(path)
    sweep_properties(path, label, interfaces)
    for interface in interfaces.values():
        if interface.name == PROPERTIES or interface.name == "org.freedesktop.DBus.Peer":
            continue
        for member, (signature, out) in interface.methods.items():
            malformed(path, label, interface.name, member, signature)
            if member in ACTING:
                continue
            if member == "SetCurrentValue":
                set_current_value(path, label, interface.name, out)
                continue
            ask(path, label, interface.name,
                "missing member" if (interface.name, member) in UNIMPLEMENTED else "well formed",
                member, signature, samples(signature), out=out)
        for member, signature, outcome in LATER_MEMBERS.get(interface.name, []):
            ask(path, label, interface.name,
                "well formed" if outcome == "return" else "missing member", member, signature,
                samples(signature))
    if "org.a11y.atspi.Action" in interfaces:
        actions = call(path, PROPERTIES, "Get", "ss", ("org.a11y.atspi.Action", "NActions"))[0]
        for member in ("DoAction", "GetName", "GetDescription", "GetKeyBinding"):
            for index in (-1, actions, 99):
                ask(path, label, "org.a11y.atspi.Action", "index out of range", member, "i",
                    (index,))
    ask(path, label, None, "no interface named", "GetRole")
    for name in lacking:
        if name not in interfaces:
            ask(path, label, PROPERTIES, "interface it lacks", "GetAll", "s", (name,))
            ask(path, label, name, "interface it lacks", "NoSuchMember")
    ask(path, label, "org.a11y.atspi.NoSuchInterface", "interface it lacks", "GetText", "ii",
        (0, 0))
    return interfaces


def sweep_gone(path, label, interfaces):
    """An object that was there: every request, well formed or not, finds it gone."""
    for interface in interfaces.values():
        if interface.name in STANDARD:
            continue
        for member, (signature, _) in interface.methods.items():
            ask(path, label, interface.name, "gone object", member, signature,
                samples(signature))
            if signature:
                ask(path, label, interface.name, "gone object", member)
        for name in interface.properties:
            ask(path, label, PROPERTIES, "gone object", "Get", "ss", (interface.name, name))
        ask(path, label, PROPERTIES, "gone object", "GetAll", "s", (interface.name,))
    ask(path, label, PROPERTIES, "gone object", "Get")
    ask(path, label, PROPERTIES, "gone object", "GetAll")


def walk(path):
    """(path, name, role name) of every object under path."""
    found = []
    for _, child in call(path, ACCESSIBLE, "GetChildren")[0]:
        name = call(child, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))[0]
        found.append((child, name, call(child, ACCESSIBLE, "GetRoleName")[0]))
        found.extend(walk(child))
    return found


def find(name, role, within=ROOT):
    for _ in range(50):
        hits = [p for p, n, r in walk(within) if n == name and r == role]
        if hits:
            return hits[0]
        time.sleep(0.1)
    sys.exit("no %s %r on the bus" % (role, name))


def click(path):
    x, y, w, h = call(path, "org.a11y.atspi.Component", "GetExtents", "u", (0,))[0]
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    subprocess.run(["xdotool", "click", "1"], check=True)


def panels():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Расчетная часть"],
                          capture_output=True, text=True).stdout.split()


def summary():
    """Requests by interface, kind and reply over every object, then by object."""
    by_interface = collections.Counter()
    by_object = collections.Counter()
    for (label, interface, kind, reply), count in table.items():
        by_interface[(interface, kind, reply)] += count
        by_object[label] += count
    print("%-16s %-20s %-18s %5s" % ("interface", "request", "reply", "count"))
    for (interface, kind, reply), count in sorted(by_interface.items()):
        mark = "" if reply in EXPECTED[kind] else "   <- expected " + "/".join(
            sorted(EXPECTED[kind]))
        print("%-16s %-20s %-18s %5d%s" % (interface, kind, reply, count, mark))
    print(", ".join("%s %d" % item for item in sorted(by_object.items())))
    print("%d requests, %d checks failed" % (sum(table.values()), check.failed))


started = time.monotonic()
check(alive(), "the root answers before the sweep")
for path, label in ((ROOT, "root"), (find("Очистить", "push button"), "button"),
                    (find("Маркер I отведения", "slider"), "slider")):
    sweep(path, label, ["org.a11y.atspi.Text", "org.a11y.atspi.Value"])

# The calculation panel, opened as a user does, for its text boxes.
click(find("Меню", "menu item"))
time.sleep(0.3)
click(find("Расчеты", "menu item"))
for _ in range(50):
    if panels():
        break
    time.sleep(0.1)
check(len(panels()) == 1, "the calculation panel opens")
box = find("Зубец R I отведения", "text")
box_interfaces = sweep(box, "text box", ["org.a11y.atspi.Value"])
for window in panels():
    subprocess.run(["python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            "xclient.py"), "close", window], check=True)
for _ in range(50):
    if send(box, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))[0] == "UnknownObject":
        break
    time.sleep(0.1)
sweep_gone(box, "closed panel's box", box_interfaces)

summary()
print("the sweep took %.1f s" % (time.monotonic() - started))
sys.exit(check.exit_status())
