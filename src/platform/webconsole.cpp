// SPDX-License-Identifier: GPL-3.0-or-later
#include "webconsole.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

bool harmless(QtMsgType type, const QString &message) {
    // The whole text must match, spelling included: with "succeeeded" corrected here, that warning
    // would reach the console again.
    return type == QtWarningMsg && (message == QLatin1String("copy succeeeded") ||
                                    message == QLatin1String("window == 0 passed."));
}

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (harmless(type, message)) {
        return;
    }
    if (previous) {
        previous(type, context, message);
    }
}

} // namespace

void keepHarmlessQtMessagesOffTheConsole() {
    // Install once only: a second call would get filter itself back as previous, and passing a
    // message on would recurse without end.
    previous = qInstallMessageHandler(filter);
}
