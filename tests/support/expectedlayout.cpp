// SPDX-License-Identifier: GPL-3.0-or-later
#include "expectedlayout.h"

#include "layoutfigures.h"

#include <QStringList>
#include <QtGlobal>

#include <cstring>

namespace expectedLayout {

QString text(const char *key) {
    for (const detail::Figure &figure : detail::figures) {
        if (std::strcmp(figure.key, key) == 0) {
            return QString::fromUtf8(figure.value);
        }
    }
    qFatal("tests/data/layout.txt has no \"%s\"", key);
}

std::vector<int> numbers(const char *key) {
    std::vector<int> values;
    for (const QString &word : text(key).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        values.push_back(word.toInt(&ok));
        if (!ok) {
            qFatal("\"%s\" in tests/data/layout.txt is not a list of whole numbers", key);
        }
    }
    return values;
}

namespace {

std::vector<int> exactly(const char *key, std::size_t count) {
    std::vector<int> values = numbers(key);
    if (values.size() != count) {
        qFatal("\"%s\" in tests/data/layout.txt holds %zu numbers, not %zu", key, values.size(),
               count);
    }
    return values;
}

} // namespace

int number(const char *key) {
    return exactly(key, 1)[0];
}

QColor colour(const char *key) {
    const std::vector<int> v = exactly(key, 3);
    return QColor(v[0], v[1], v[2]);
}

QRect rect(const char *key) {
    const std::vector<int> v = exactly(key, 4);
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace expectedLayout
