// SPDX-License-Identifier: GPL-3.0-or-later
#include "mirrorchanges.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

// Compares two snapshots of the accessible tree and writes the difference as compact JSON.
// mirrorChanges indexes the old snapshot by id, then walks the new one and passes every node that
// is new or differs through mirrorNodeJson. Nodes go whole and without their empty fields, so a
// missing key means empty, unset or false, never "unchanged".
QJsonObject mirrorNodeJson(const MirrorNode &node) {
    QJsonObject json{{QStringLiteral("id"), node.id},
                     {QStringLiteral("role"), node.role},
                     {QStringLiteral("rect"), QJsonArray{node.rect.x(), node.rect.y(),
                                                         node.rect.width(), node.rect.height()}}};
    const auto text = [&json](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            json.insert(QLatin1String(key), value);
        }
    };
    text("parent", node.parent);
    text("name", node.name);
    text("description", node.description);
    text("value", node.value);
    const auto number = [&json](const char *key, const std::optional<double> &value) {
        // Tests presence, not the number: a slider standing at 0 still sends its 0.
        if (value) {
            json.insert(QLatin1String(key), *value);
        }
    };
    number("valueNow", node.valueNow);
    number("valueMin", node.valueMin);
    number("valueMax", node.valueMax);
    // Unlike the flags below, false is sent too: it tells an unchecked object from one that can't
    // be checked.
    if (node.checked) {
        json.insert(QStringLiteral("checked"), *node.checked);
    }
    const auto flag = [&json](const char *key, bool value) {
        if (value) {
            json.insert(QLatin1String(key), true);
        }
    };
    flag("focused", node.focused);
    flag("disabled", node.disabled);
    flag("readOnly", node.readOnly);
    flag("modal", node.modal);
    flag("inert", node.inert);
    if (!node.actions.isEmpty()) {
        json.insert(QStringLiteral("actions"), QJsonArray::fromStringList(node.actions));
    }
    return json;
}

QByteArray mirrorChanges(const QList<MirrorNode> &before, const QList<MirrorNode> &after) {
    // Points into `before`, which must stay unchanged while this is in use.
    QHash<QString, const MirrorNode *> old;
    for (const MirrorNode &node : before) {
        old.insert(node.id, &node);
    }
    QJsonArray changed;
    bool restructured = before.size() != after.size();
    for (const MirrorNode &node : after) {
        // Taking the match out leaves only the vanished ids in `old`; an unknown id gives a null
        // pointer.
        const MirrorNode *was = old.take(node.id);
        if (!was || !(*was == node)) {
            changed.append(mirrorNodeJson(node));
        }
        if (!was || was->parent != node.parent) {
            restructured = true;
        }
    }
    QJsonArray removed;
    for (auto gone = old.cbegin(); gone != old.cend(); ++gone) {
        removed.append(gone.key());
    }
    if (changed.isEmpty() && removed.isEmpty()) {
        return {};
    }
    QJsonObject changes{{QStringLiteral("nodes"), changed}};
    if (!removed.isEmpty()) {
        changes.insert(QStringLiteral("removed"), removed);
    }
    // From a, b to a, c the sizes match, but c has no old node, so the order is still sent.
    if (restructured || !removed.isEmpty()) {
        QJsonArray order;
        for (const MirrorNode &node : after) {
            order.append(QJsonArray{node.id, node.parent});
        }
        changes.insert(QStringLiteral("order"), order);
    }
    return QJsonDocument(changes).toJson(QJsonDocument::Compact);
}
