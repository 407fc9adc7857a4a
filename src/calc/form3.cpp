// SPDX-License-Identifier: GPL-3.0-or-later
#include "form3.h"

#include "accesskeysonly.h"
#include "numbertext.h"
#include "placement.h"
#include "toolwindow.h"
#include "twips.h"
#include "uifont.h"
#include "wholecharacters.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

// A horizontal line shape of width 1 in the default line colour: it fills its
// one-pixel-high rectangle, whole on any device pixel ratio, and takes no
// mouse input.
class LineShape : public QWidget {
public:
    explicit LineShape(QWidget *parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), palette().windowText());
    }
};

QLabel *makeText(QWidget *parent, const char *name, const QString &text, int left, int top) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(uiFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    label->setAutoFillBackground(true); // opaque, in the window's colour
    label->move(twips::toPixelRect(left, top, 0, 0).topLeft());
    label->adjustSize();
    return label;
}

constexpr int maxTextLength = 32767;

QLineEdit *makeBox(QWidget *parent, const char *name, int left, int top) {
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignCenter);
    // Qt's own default, far beyond any typed number: a longer paste is cut, as a
    // megabyte held in a line edit freezes the program and costs tens of MB.
    box->setValidator(new WholeCharacters(maxTextLength, box));
    box->setGeometry(twips::toPixelRect(left, top, 495, 285));
    box->installEventFilter(new AccessKeysOnly(box));
    return box;
}

// The text of a sum with the decimal separator of the user's regional
// settings, which Qt may give as a character outside ASCII.
QString localText(double value) {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        return QString::fromStdString(writeNumber(value, char(point.front().unicode())));
    }
    return QString::fromStdString(writeNumber(value, '.')).replace(u'.', point);
}

std::optional<double> read(const QLineEdit *box) {
    return readNumber(box->text().toStdString());
}

// result ← (R − q) − s, or nothing when a text or the difference overflows.
void step(const QLineEdit *r, const QLineEdit *q, const QLineEdit *s, QLineEdit *result) {
    const std::optional<double> R = read(r);
    const std::optional<double> Q = read(q);
    const std::optional<double> S = read(s);
    if (!R || !Q || !S) {
        return;
    }
    const double sum = (*R - *Q) - *S;
    if (!std::isfinite(sum)) {
        return;
    }
    result->setText(localText(sum));
    // A sum wider than its box reads from its first digit.
    result->setCursorPosition(0);
}

} // namespace

Form3::Form3(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    // Under a window manager: a close button only, and centred frame and all.
    declareToolbarWindow(*this);
    centreOnOwnerWhenFramed(*this);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("Расчетная часть"));
    setFixedSize(twips::toPixelSize(2910, 2745));

    makeText(this, "Label4", QStringLiteral("I"), 760, 120);
    makeText(this, "Label5", QStringLiteral("III"), 2160, 120);
    makeText(this, "Label1", QStringLiteral("q"), 120, 480);
    makeText(this, "Label2", QStringLiteral("R"), 120, 1080);
    makeText(this, "Label3", QStringLiteral("s"), 120, 1560);

    // Created in the focus order, which Tab follows: q, R and s of lead I, of
    // lead III, then the two results.
    q1 = makeBox(this, "q1", 600, 600);
    r1 = makeBox(this, "r1", 600, 1080);
    s1 = makeBox(this, "s1", 600, 1560);
    q3 = makeBox(this, "q3", 2040, 600);
    r3 = makeBox(this, "r3", 2040, 1080);
    s3 = makeBox(this, "s3", 2040, 1560);
    otkl1 = makeBox(this, "otkl1", 600, 2280);
    otkl3 = makeBox(this, "otkl3", 2040, 2280);
    otkl1->setReadOnly(true); // still focusable, selectable and copyable
    otkl3->setReadOnly(true);
    otkl1->setToolTip(tr("Отклонение I отведения"));
    otkl3->setToolTip(tr("Отклонение III отведения"));
    const std::pair<QLineEdit *, const char *> spoken[] = {
        {q1, QT_TR_NOOP("Зубец q I отведения")},
        {r1, QT_TR_NOOP("Зубец R I отведения")},
        {s1, QT_TR_NOOP("Зубец s I отведения")},
        {q3, QT_TR_NOOP("Зубец q III отведения")},
        {r3, QT_TR_NOOP("Зубец R III отведения")},
        {s3, QT_TR_NOOP("Зубец s III отведения")},
        {otkl1, QT_TR_NOOP("Отклонение I отведения")},
        {otkl3, QT_TR_NOOP("Отклонение III отведения")}};
    for (const auto &[box, name] : spoken) {
        box->setAccessibleName(tr(name));
    }

    auto *line = new LineShape(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(twips::toPixelRect(240, 2160, 2640 - 240, 15)); // one pixel high

    for (const QLineEdit *input : {q1, r1, s1, q3, r3, s3}) {
        connect(input, &QLineEdit::textChanged, this, &Form3::raschet);
    }
    q1->setFocus();
}

// Escape would reject the dialog; the panel closes only by its close button or
// the system menu.
void Form3::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Both leads, each on its own: a failing lead keeps its result's text.
void Form3::raschet() {
    step(r1, q1, s1, otkl1);
    step(r3, q3, s3, otkl3);
}
