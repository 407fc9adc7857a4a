// SPDX-License-Identifier: GPL-3.0-or-later
#include "textunits.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Every boundary of the kind, from 0 to the text's length. A finder walks the
// text once; Qt's own loops that skip boundaries which are neither a start nor
// an end of a word never end on a sign or at the end of the text.
QList<int> boundaries(const QString &text, QAccessible::TextBoundaryType boundary) {
    QList<int> found{0};
    if (text.isEmpty()) {
        return found;
    }
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default: // a line edit holds one line, and one paragraph
        found << int(text.size());
        return found;
    }
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        found << int(at);
    }
    if (found.back() != text.size()) {
        found << int(text.size());
    }
    return found;
}

} // namespace

TextUnit textUnit(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                  TextUnitPlace place) {
    const int length = int(text.size());
    const QList<int> edges = boundaries(text, boundary);
    const int units = int(edges.size()) - 1; // unit i runs from edges[i] to edges[i + 1]
    // The unit holding the offset; at the end, none for a character, else the last.
    int unit = int(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    if (offset >= length) {
        unit = boundary == QAccessible::CharBoundary ? units : units - 1;
    }
    if (place == TextUnitPlace::Before) {
        --unit;
    } else if (place == TextUnitPlace::After) {
        ++unit;
    }
    if (unit < 0) {
        return {QString(), 0, 0};
    }
    if (unit >= units) {
        return {QString(), length, length};
    }
    const int start = edges.at(unit);
    const int end = edges.at(unit + 1);
    return {text.mid(start, end - start), start, end};
}
