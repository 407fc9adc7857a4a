// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

// Keeps a box's text made of whole characters. A line edit cuts a paste at its
// length limit by UTF-16 units, which can leave half of a character outside
// the basic plane (an emoji, say) that shows as "�": that half goes too.
class WholeCharacters : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
