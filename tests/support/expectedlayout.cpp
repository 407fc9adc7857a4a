// SPDX-License-Identifier: GPL-3.0-or-later
#include "expectedlayout.h"

#include <QStringList>
#include <QtGlobal>

namespace expectedLayout {

QString text(Key key) {
    return QString::fromUtf8(key.value);
}

// A figure that is not what its use needs is a fault of the data file; it
// stops the test program with the key's name.
std::vector<int> numbers(Key key) {
    std::vector<int> values;
    for (const QString &word : text(key).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        values.push_back(word.toInt(&ok));
        if (!ok) {
            qFatal("\"%s\" in tests/data/layout.txt is not a list of whole numbers", key.name);
        }
    }
    return values;
}

namespace {

std::vector<int> exactly(Key key, std::size_t count) {
    std::vector<int> values = numbers(key);
    if (values.size() != count) {
        qFatal("\"%s\" in tests/data/layout.txt holds %zu numbers, not %zu", key.name,
               values.size(), count);
    }
    return values;
}

} // namespace

int number(Key key) {
    return exactly(key, 1)[0];
}

QPoint point(Key key) {
    const std::vector<int> v = exactly(key, 2);
    return QPoint(v[0], v[1]);
}

QColor colour(Key key) {
    const std::vector<int> v = exactly(key, 3);
    return QColor(v[0], v[1], v[2]);
}

QRect rect(Key key) {
    const std::vector<int> v = exactly(key, 4);
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace expectedLayout
