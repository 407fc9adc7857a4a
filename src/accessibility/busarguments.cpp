// SPDX-License-Identifier: GPL-3.0-or-later
#include "busarguments.h"

#include <algorithm>
#include <limits>

namespace {

QVariant heldOffset(const QVariant &offset, int length) {
    const int value = offset.toInt();
    return value == -1 ? offset : QVariant(std::clamp(value, 0, length));
}

} // namespace

bool holdArguments(const QString &interface, const QString &member, QList<QVariant> &arguments,
                   int length) {
    const bool text = interface == QLatin1String("org.a11y.atspi.Text");
    const bool editable = interface == QLatin1String("org.a11y.atspi.EditableText");
    const bool range =
        (text &&
         (member == QLatin1String("GetRangeExtents") || member == QLatin1String("GetText"))) ||
        (editable && (member == QLatin1String("CopyText") || member == QLatin1String("CutText") ||
                      member == QLatin1String("DeleteText")));
    if (range && arguments.size() >= 2) {
        arguments[0] = heldOffset(arguments.at(0), length);
        arguments[1] = heldOffset(arguments.at(1), length);
        return true;
    }
    if (editable && member == QLatin1String("InsertText") && arguments.size() == 3) {
        // The length is in characters of the text sent; Qt pads or cuts the
        // text to it before inserting.
        const qsizetype sent = arguments.at(1).toString().size();
        // 64 bits wide wherever qsizetype is not, so that nothing wraps.
        const qint64 asked = arguments.at(2).toLongLong();
        arguments[2] = int(
            std::clamp<qint64>(asked, 0, std::min<qint64>(sent, std::numeric_limits<int>::max())));
        return true;
    }
    return false;
}
