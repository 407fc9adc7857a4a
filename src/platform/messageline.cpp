// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageline.h"

#include <cstdio>
#include <cstring>

// Turns text into local 8-bit bytes for standard error: tellUser prints what messageLine joins,
// under a name such as programName's.
QString programName(const char *argv0) {
    if (!argv0 || !*argv0) {
        return QStringLiteral("ecg-axis");
    }
    const char *slash = std::strrchr(argv0, '/');
    return QString::fromLocal8Bit(slash ? slash + 1 : argv0);
}

QByteArray messageLine(const QString &program, const QString &text) {
    return (program + QStringLiteral(": ") + text + u'\n').toLocal8Bit();
}

void tellUser(const QString &program, const QString &text) {
    // The temporary byte array lives until fputs returns, so its pointer stays valid.
    std::fputs(messageLine(program, text).constData(), stderr);
}
