// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QBitArray>
#include <QFont>

class QLineEdit;
enum class TextUnitPlace;

// A text box as a screen reader reads and edits it. Qt's own interface for a
// line edit writes into a read-only box and pads an insertion far past the end
// with blanks, building the whole text before the box cuts it to its length.
// This one holds every edit to the rules of typing: nothing changes a
// read-only box or one behind a modal window, offsets are kept to the text,
// an insertion is cut to the room the length limit leaves, at a whole
// character, before any text is built, and the box's validator sees it as it
// sees what is typed. Every question about the text answers at once: the text
// around an offset in one pass over it (Qt's default loops for good on a word
// at the end of the text), a character's place from the text measured once.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit *box);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;

    // Reading
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Editing
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    // Where each character of a text starts and ends, from the text's start.
    struct Layout {
        QString text; // shared with the box's own while it is unchanged
        QFont font;
        QList<qreal> x;   // for every offset up to the length
        QBitArray starts; // the offsets where a character starts
        int height = 0;
    };
    const Layout &layoutOf(const QString &text) const;
    mutable Layout measured;

    QString unitAround(int offset, QAccessible::TextBoundaryType boundaryType, TextUnitPlace place,
                       int *startOffset, int *endOffset) const;
    QLineEdit *box() const;
    int clamped(int offset) const; // an offset held to the text
};
