// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The descendant of `parent` with the given object name and type. A test or a
// bench that looks for one which is not there has lost its footing, so the
// program stops with the name instead of going on with a null pointer.
template <typename T> T *namedChild(const QObject &parent, const char *name) {
    T *child = parent.findChild<T *>(QString::fromUtf8(name));
    if (!child) {
        qFatal("%s has no %s named %s", qPrintable(parent.objectName()),
               T::staticMetaObject.className(), name);
    }
    return child;
}
