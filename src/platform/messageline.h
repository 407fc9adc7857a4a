// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The name the program's messages begin with: the file it was started as,
// without its folder, as Qt names the application, but known before the
// application object exists.
QString programName(const char *argv0);

// "program: text" and a line break, as standard error takes it.
QByteArray messageLine(const QString &program, const QString &text);

// Writes messageLine on standard error.
void tellUser(const QString &program, const QString &text);
