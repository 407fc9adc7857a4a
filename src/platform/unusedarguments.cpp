// SPDX-License-Identifier: GPL-3.0-or-later
#include "unusedarguments.h"
#include "commandline.h"
#include "messageline.h"

#include <QCoreApplication>

// Parses the application object's argument list and hands each line passedOverArguments returns to
// tellUser; an empty result prints nothing.
void tellUnusedArguments(Language language) {
    const CommandLine commandLine = readCommandLine(QCoreApplication::arguments());
    for (const QString &line : passedOverArguments(commandLine, language)) {
        tellUser(QCoreApplication::applicationName(), line);
    }
}
