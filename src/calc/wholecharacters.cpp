// SPDX-License-Identifier: GPL-3.0-or-later
#include "wholecharacters.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

WholeCharacters::WholeCharacters(int limit, QLineEdit *box)
    : QValidator(box)
    , cap(limit)
    , seenSize(box->text().size()) {
    box->setMaxLength(limit + 1);
}

QValidator::State WholeCharacters::validate(QString &input, int &pos) const {
    for (qsizetype i = 0; i < input.size();) {
        const QChar c = input.at(i);
        if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
            i += 2;
        } else if (c.isSurrogate()) {
            input.remove(i, 1);
            if (pos > i) {
                --pos;
            }
        } else {
            ++i;
        }
    }
    const qsizetype excess = input.size() - cap;
    if (excess > 0) {
        // What was typed or pasted ends at the caret; at least the growth
        // since last time came in with it, and the excess goes from its end,
        // back to where a character of it ends. Text that was there stays.
        const qsizetype end = pos >= excess ? pos : input.size();
        const qsizetype inserted = std::clamp(input.size() - seenSize, excess, end);
        const QStringView piece = QStringView(input).sliced(end - inserted, inserted);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, piece);
        characters.setPosition(inserted - excess);
        if (!characters.isAtBoundary()) {
            characters.toPreviousBoundary();
        }
        const qsizetype cut = inserted - characters.position();
        input.remove(end - cut, cut);
        if (pos >= end) {
            pos -= int(cut);
        }
    }
    seenSize = input.size();
    // Nothing is refused: a refused change would be undone, and the student's
    // typing lost with it.
    return Acceptable;
}
