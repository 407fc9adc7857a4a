// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// One accessible object as the page's element that stands for it: what a
// screen reader in the browser reads of it and may do with it. Plain values,
// so that two snapshots compare field by field.
struct MirrorNode {
    QString id;     // stable while the object lives ("a" and Qt's unique id)
    QString parent; // empty for a window, which lies on the page itself
    QString role;   // an ARIA role, or "statictext" for a text read as it stands
    QString name;
    QString description;
    QString value; // a slider's value text, a text box's text
    std::optional<double> valueNow, valueMin, valueMax;
    std::optional<bool> checked; // only for what can be checked
    bool focused = false;
    bool disabled = false;
    bool readOnly = false;
    bool modal = false;
    bool inert = false;  // a window behind a modal one: nothing in it acts or is read
    QRect rect;          // in CSS pixels from the page's canvas's top-left corner
    QStringList actions; // what the mouse could do now: "press", "value", "text", "focus"

    friend bool operator==(const MirrorNode &, const MirrorNode &) = default;
};
