// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a box's text made of whole characters, as a reader sees them, and at
// most `cap` UTF-16 units long. A line edit cuts a paste at its length limit
// by units, which can split a character outside the basic plane (an emoji,
// shown as "�") or part a letter from its accent. So the box is let hold one
// unit past the cap: that one shows whether the last unit that fits ends a
// character, and the insertion is cut back to where one ends.
class WholeCharacters : public QValidator {
    Q_OBJECT

public:
    WholeCharacters(int limit, QLineEdit *box);

    State validate(QString &input, int &pos) const override;

private:
    int cap;
    // How long the text was when last seen, which tells how much of the text
    // before the caret an insertion brought.
    mutable qsizetype seenSize;
};
