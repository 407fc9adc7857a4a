// SPDX-License-Identifier: GPL-3.0-or-later
// A second baseline for the program's start-up: the bare window of
// bench_barewindow, with the layout's texts shown in the layout's four fonts
// (Times New Roman bold and bold italic, Arial, MS Sans Serif italic), each as
// a plain label where the layout puts it. Resolving, loading and shaping those
// fonts is most of what the program's first frame costs beyond the bare
// window; beside this floor, the ratio shows what is the program's own.

#include "firstpaint.h"
#include "phasemark.h"
#include "twips.h"
#include "uifont.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

namespace {

struct Text {
    const char16_t *text;
    double left, top;
    const char16_t *family;
    double points;
    bool bold, italic;
};

// Where the layout shows each text, in twips of the client area.
constexpr Text texts[] = {
    {u" I", 120, 1220, u"Times New Roman", 15.75, true, true},
    {u" III", 120, 3420, u"Times New Roman", 15.75, true, true},
    {u"1:2", 240, 5400, u"Times New Roman", 9.75, true, false},
    {u"1:1", 960, 5400, u"Times New Roman", 9.75, true, false},
    {u"2:1", 1680, 5400, u"Times New Roman", 9.75, true, false},
    {u"0", 9000, 2520, u"Times New Roman", 9.75, true, false},
    {u"-21", 8040, 840, u"Times New Roman", 9.75, true, false},
    {u"+ 30", 8640, 3480, u"MS Sans Serif", 8.25, false, true},
    {u"+ 60", 7800, 4200, u"MS Sans Serif", 8.25, false, true},
    {u"+ 90", 6840, 4440, u"MS Sans Serif", 8.25, false, true},
    {u"I отведение", 7680, 2640, u"Arial", 6.75, false, false},
    {u"III отведение", 5640, 4200, u"Arial", 6.75, false, false},
};

} // namespace

int main(int argc, char *argv[]) {
    markPhase("main");
    QApplication app(argc, argv);
    markPhase("application");
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Меню"));
    auto *client = new QWidget;
    client->setFixedSize(twips::toPixelSize(9465, 5835));
    for (const Text &t : texts) {
        auto *label = new QLabel(QString::fromUtf16(t.text), client);
        label->setFont(uiFont(QString::fromUtf16(t.family), t.points, t.bold, t.italic));
        label->move(twips::toWholePixels(t.left), twips::toWholePixels(t.top));
    }
    window.setCentralWidget(client);
    markPhase("window");
    const FirstPaint probe(&window, markPaintAndFrameThenQuit());
    window.show();
    return app.exec();
}
