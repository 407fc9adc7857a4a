// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

// The piece of a one-line text a screen reader asks for, and where it lies.
struct TextUnit {
    QString text;
    int start = 0;
    int end = 0;
};

// Which of the units around an offset is asked for.
enum class TextUnitPlace { Before, At, After };

// Answers a screen reader's "text at / before / after offset" on a single line
// of text, in one pass over it, whatever it asks. The text is cut into units
// at every boundary of the kind asked for (a character as a reader sees it, a
// word or the gaps and signs between words, a sentence; a line, a paragraph
// or no boundary are the whole line). `offset` is already held to the text
// (0 to its length). At the end of the text the unit "at" is nothing for a
// character and the last unit for the rest, as the caret after typing stands
// there and the word just typed is what a reader wants. Where there is no
// unit (before the first, after the last, any of an empty text) the answer is
// empty and starts and ends where it would have been.
TextUnit textUnit(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                  TextUnitPlace place);
