// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

// The figures the tests expect of the layout, worked out by hand from its
// numbers and kept in tests/data/layout.txt, which the shell and browser
// tests read too and the program never does. A key the file lacks stops the
// test program with its name.
namespace expectedLayout {

QString text(const char *key);
std::vector<int> numbers(const char *key);
int number(const char *key);
// Three numbers: red, green, blue.
QColor colour(const char *key);
// Four numbers: left, top, width, height.
QRect rect(const char *key);

} // namespace expectedLayout
