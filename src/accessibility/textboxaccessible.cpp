// SPDX-License-Identifier: GPL-3.0-or-later
#include "textboxaccessible.h"

#include "inputblocker.h"
#include "textunits.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// The beginning of `text` that fits in `room` UTF-16 units and ends where a
// character ends as a reader sees it (neither half of an emoji nor a letter
// without its accents): the unit after the room tells. Only that much of the
// text is looked at.
QStringView fitting(const QString &text, qsizetype room) {
    if (room <= 0) {
        return {};
    }
    if (text.size() <= room) {
        return text;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, QStringView(text).left(room + 1));
    characters.setPosition(room);
    if (!characters.isAtBoundary()) {
        characters.toPreviousBoundary();
    }
    return QStringView(text).left(characters.position());
}

} // namespace

TextBoxAccessible::TextBoxAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

QLineEdit *TextBoxAccessible::box() const {
    return static_cast<QLineEdit *>(widget());
}

int TextBoxAccessible::clamped(int offset) const {
    return std::clamp(offset, 0, int(box()->text().size()));
}

void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = box()->isReadOnly();
    s.editable = !box()->isReadOnly();
    s.selectableText = true;
    return s;
}

QString TextBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return box()->text();
    }
    return QAccessibleWidget::text(t);
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString &text) {
    if (t == QAccessible::Value) {
        replaceText(0, int(box()->text().size()), text);
        return;
    }
    QAccessibleWidget::setText(t, text);
}

void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int TextBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int from = clamped(startOffset);
    const int to = clamped(endOffset);
    box()->setSelection(from, to - from);
}

int TextBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(clamped(position));
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const {
    const int from = clamped(startOffset);
    const int to = clamped(endOffset);
    return from < to ? box()->text().mid(from, to - from) : QString();
}

// Our own answers, in one pass over the text: Qt's default ones loop for good
// on a word or sentence at the end of the text, and at a sign such as "-".
QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const {
    return unitAround(offset, boundaryType, TextUnitPlace::Before, startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const {
    return unitAround(offset, boundaryType, TextUnitPlace::After, startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const {
    return unitAround(offset, boundaryType, TextUnitPlace::At, startOffset, endOffset);
}

// -2 asks about the caret, -1 about the end of the text.
QString TextBoxAccessible::unitAround(int offset, QAccessible::TextBoundaryType boundaryType,
                                      TextUnitPlace place, int *startOffset, int *endOffset) const {
    const QString text = box()->text();
    if (offset == -2) {
        offset = cursorPosition();
    } else if (offset == -1) {
        offset = int(text.size());
    }
    TextUnit unit = textUnit(text, clamped(offset), boundaryType, place);
    *startOffset = unit.start;
    *endOffset = unit.end;
    return std::move(unit.text);
}

int TextBoxAccessible::characterCount() const {
    return int(box()->text().size());
}

// Where a character shows, on the screen: the box centres its text while it
// fits, and it does in every box of the panel but for a long paste, whose
// characters are then placed from the left edge. An offset inside a
// character (an accent, the second half of an emoji) gives the whole of it.
QRect TextBoxAccessible::characterRect(int offset) const {
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    const Layout &layout = layoutOf(text);
    QStyleOptionFrame option;
    option.initFrom(box());
    option.lineWidth = box()->hasFrame() ? 1 : 0;
    const QRect area = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
    const qreal width = layout.x.back();
    const qreal left = area.left() + std::max(0.0, std::floor((area.width() - width) / 2));
    int from = offset;
    while (from > 0 && !layout.starts.testBit(from)) {
        --from;
    }
    int to = offset + 1;
    while (to < text.size() && !layout.starts.testBit(to)) {
        ++to;
    }
    const int x = qRound(left + layout.x.at(from));
    const QRect local(x, area.top() + (area.height() - layout.height) / 2,
                      qRound(left + layout.x.at(to)) - x, layout.height);
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

// Measured once per text, not once per character asked for: a reader asking
// for the extents of a full box asks for each of its 32,767 characters.
const TextBoxAccessible::Layout &TextBoxAccessible::layoutOf(const QString &text) const {
    const QFont font = box()->font();
    if (measured.text.isSharedWith(text) && measured.font == font) {
        return measured;
    }
    measured.text = text;
    measured.font = font;
    const QFontMetricsF metrics(font);
    measured.height = QFontMetrics(font).height();
    measured.x = QList<qreal>(text.size() + 1, 0.0);
    measured.starts = QBitArray(text.size() + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        measured.starts.setBit(start);
        // One unit is one glyph, looked up without shaping a string.
        const qreal advance = end - start == 1
                                  ? metrics.horizontalAdvance(text.at(start))
                                  : metrics.horizontalAdvance(
                                        QStringView(text).sliced(start, end - start).toString());
        for (qsizetype i = start + 1; i <= end; ++i) {
            measured.x[i] = measured.x[start];
        }
        measured.x[end] = measured.x[start] + advance;
        start = end;
    }
    measured.starts.setBit(text.size());
    return measured;
}

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

// A line edit has no text attributes.
QString TextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TextBoxAccessible::insertText(int offset, const QString &text) {
    replaceText(offset, offset, text);
}

// The one way every edit goes. A reversed range is the same range.
void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
    QLineEdit *const edit = box();
    if (edit->isReadOnly() || !takesInput(*edit)) {
        return;
    }
    const int from = clamped(std::min(startOffset, endOffset));
    const int to = clamped(std::max(startOffset, endOffset));
    QString changed = edit->text();
    const qsizetype room = edit->maxLength() - (changed.size() - (to - from));
    const QStringView piece = fitting(text, room);
    changed.replace(from, to - from, piece.data(), piece.size());
    // The box's own rules, as for typing: the caret stands after what came in.
    if (const QValidator *rules = edit->validator()) {
        int caret = int(from + piece.size());
        if (rules->validate(changed, caret) == QValidator::Invalid) {
            return;
        }
    }
    edit->setText(changed);
}
