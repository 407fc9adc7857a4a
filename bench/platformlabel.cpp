// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformlabel.h"

#include <QGuiApplication>

// Call it only once the application object exists, since the pixel ratio is read through qApp.
std::string platformLabel() {
    const QString name = QGuiApplication::platformName();
    std::string label = name == QStringLiteral("xcb") ? "Xvfb" : name.toStdString();
    const double ratio = qApp->devicePixelRatio();
    if (ratio != 1) {
        label += ", pixel ratio " + QString::number(ratio).toStdString();
    }
    return label;
}
