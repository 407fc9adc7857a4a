// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"

#include "inputblocker.h"
#include "placement.h"
#include "stretchedpicture.h"
#include "titlepicture.h"
#include "twips.h"
#include "uifont.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

constexpr double cardWidth = 6180;
constexpr double cardHeight = 3450;

const QColor yellow(255, 255, 0);
const QColor white(255, 255, 255);

// A credit text: transparent, wrapped within its box.
QLabel *credit(const QString &text, QRect box, const QFont &font, const QColor &colour,
               QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setGeometry(box);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

TitlePicture *title(const QString &stem, QRect box, QWidget *parent) {
    auto *picture = new TitlePicture(stem, parent);
    picture->setGeometry(box);
    return picture;
}

} // namespace

Form2::Form2(QWidget *window, ElapsedClock readClock, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , mainWindow(window)
    , clock(std::move(readClock)) {
    setFixedSize(twips::toPixelSize(cardWidth, cardHeight));
    // Every child shows the same pointer: none sets one of its own.
    setCursor(Qt::WaitCursor);

    // Wider than the window: its right edge is cut off.
    Image2 = new StretchedPicture(QStringLiteral(":/about/background.xpm"), this);
    Image2->setGeometry(twips::toPixelRect(0, 0, 6570, 3450));

    Label2 = credit(tr("Разработка: коллектив кафедры"), twips::toPixelRect(1680, 240, 3300, 315),
                    uiFont(QStringLiteral("Times New Roman"), 9, true), yellow, this);
    Label1 = credit(tr("Учебная программа\nдля студентов-медиков"),
                    twips::toPixelRect(2880, 2520, 2940, 555),
                    uiFont(QStringLiteral("Times New Roman"), 12, true), yellow, this);
    // The title is lettered in pictures, each language's of its own: the
    // translation names the folder of its lettering.
    const QString lettering = tr(":/about/", "folder of the title's lettered pictures");
    Image4 =
        title(lettering + QStringLiteral("title2"), twips::toPixelRect(600, 1620, 5160, 360), this);
    Image3 =
        title(lettering + QStringLiteral("title1"), twips::toPixelRect(240, 1080, 5775, 495), this);
    Image5 =
        title(lettering + QStringLiteral("title3"), twips::toPixelRect(360, 2040, 5640, 360), this);
    Label3 = credit(tr("Научный редактор: профессор"), twips::toPixelRect(1680, 600, 3180, 255),
                    uiFont(QStringLiteral("Times New Roman"), 9.75, true), yellow, this);
    Label4 = credit(tr("Кафедра пропедевтики внутренних болезней. "
                       "Компьютерный класс"),
                    twips::toPixelRect(120, 2760, 2340, 735),
                    uiFont(QStringLiteral("Arial"), 8.25, true), white, this);

    // The title is lettered in pictures; a screen reader reads it from these.
    Image3->setAccessibleName(tr("Определение положения"));
    Image4->setAccessibleName(tr("электрической оси сердца"));
    Image5->setAccessibleName(tr("по электрокардиограмме"));
    setAccessibleName(tr("О программе"));

    placeOnPrimaryScreen(*this, size());
    // In the middle of the screen also when the screen changes while it
    // shows (a browser's page zoomed or resized). Connected after whatever
    // moves the main window and the windows over it, so this placement has
    // the last word.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        connect(screen, &QScreen::availableGeometryChanged, this,
                [this] { placeOnPrimaryScreen(*this, size()); });
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(10);

    // The layout's names, so that the contents can be found by them.
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));
    Image4->setObjectName(QStringLiteral("Image4"));
    Image5->setObjectName(QStringLiteral("Image5"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Form2::tick);
    Timer1->start();
}

Form2::~Form2() = default;

void Form2::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A window manager that minimises and restores the window (or its owner)
    // makes Qt hide and show it again on its own, and a restored window is put
    // back from what it had drawn, without a paint. The hold goes on by the
    // clock through that; only a showing by the program holds afresh, from
    // its first drawing.
    if (event->spontaneous()) {
        return;
    }
    blocker = std::make_unique<InputBlocker>();
    hold = Hold();
    drawn = false;
    if (!Timer1->isActive()) {
        Timer1->start();
    }
}

void Form2::hideEvent(QHideEvent *event) {
    // Minimised, the window still holds: input stays thrown away.
    if (!event->spontaneous()) {
        blocker.reset();
    }
    QDialog::hideEvent(event);
}

void Form2::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    drawn = true;
}

// Polls the clock: the event loop keeps running, so both windows repaint and
// the processor idles between ticks.
void Form2::tick() {
    if (!drawn) {
        return;
    }
    if (hold.tick(clock())) {
        finish();
    }
}

void Form2::finish() {
    Timer1->stop();
    // Closing goes through the window system, as a user's close would: let it pass.
    blocker.reset();
    if (mainWindow) {
        mainWindow->setVisible(true);
    }
    accept();
}
