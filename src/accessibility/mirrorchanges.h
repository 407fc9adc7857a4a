// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mirrornode.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

// What the page must change to go from one snapshot to the next, as JSON:
// "nodes", every node new or changed, whole; "removed", the ids gone; and
// "order", every id with its parent, only when objects came, went or moved
// to another parent (the page then puts its elements in that order). Empty
// when nothing changed, so that an unchanged tree costs the page nothing.
QByteArray mirrorChanges(const QList<MirrorNode> &before, const QList<MirrorNode> &after);

// One node as the page reads it: only the fields that say something.
QJsonObject mirrorNodeJson(const MirrorNode &node);
