// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mirrornode.h"

#include <QList>
#include <QPoint>

// Every object a screen reader can reach from the application's root now
// (the same interfaces Qt's AT-SPI bridge reads), parents before their
// children, in the order a reader walks them; hidden and decorative ones are
// left out, and the radio buttons of one parent are gathered into one radio
// group. A framed window's title-bar close button, which no widget stands
// for, comes first in its window. Rectangles are given from `origin`, the
// screen's corner on the page.
QList<MirrorNode> snapshotAccessibleTree(QPoint origin);

// The object a node stands for, by its id, or null when it is gone.
class QAccessibleInterface;
QAccessibleInterface *mirroredInterface(const QString &id);

// The framed window whose close button (or the window itself) an id names,
// or null where it names none.
class QWidget;
QWidget *closableWindow(const QString &id);
