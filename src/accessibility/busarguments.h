// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Holds the arguments of a screen reader's request on the AT-SPI bus
// (`interface` and `member` name it) to a text `length` UTF-16 units long:
// offsets of ranges kept to 0...length (-1, "the end", stays) and an
// insertion's length to the text sent. Returns whether the request is one of
// those; others are left as they came, without a look at their text.
bool holdArguments(const QString &interface, const QString &member, QList<QVariant> &arguments,
                   int length);
