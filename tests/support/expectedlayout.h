// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layoutfigures.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string_view>
#include <vector>

// The figures the tests expect of the layout, worked out by hand from its
// numbers and kept in tests/data/layout.txt, which the shell and browser
// tests read too and the program never does.
namespace expectedLayout {

// A key of the file, looked up while compiling: a key the file lacks does
// not build.
class Key {
public:
    consteval Key(const char *key)
        : name(key)
        , value(find(key)) {}

    const char *name;
    const char *value;

private:
    static consteval const char *find(std::string_view key) {
        for (const detail::Figure &figure : detail::figures) {
            if (key == figure.key) {
                return figure.value;
            }
        }
        throw "tests/data/layout.txt has no such key";
    }
};

QString text(Key key);
std::vector<int> numbers(Key key);
int number(Key key);
// Two numbers: x and y, or left and top.
QPoint point(Key key);
// Three numbers: red, green, blue.
QColor colour(Key key);
// Four numbers: left, top, width, height.
QRect rect(Key key);

} // namespace expectedLayout
