// SPDX-License-Identifier: GPL-3.0-or-later
#include "wholecharacters.h"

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
    // Nothing is refused: a refused change would be undone, and the student's
    // typing lost with it.
    return Acceptable;
}
