// SPDX-License-Identifier: GPL-3.0-or-later
// A long mixed session in one process, for memory: new tracings, the three
// scales, both markers dragged, the construction with a vector and clearing,
// the calculation panel opened, typed into and closed, and every few cycles
// the about window through its whole hold. Every `interval` seconds it prints
// the time, the resident set (VmRSS), the heap in use and held by malloc
// (mallinfo2), the live QObjects under the application and the top-level
// windows; at the end it prints the same after malloc_trim(0), which gives
// back what malloc holds free. It starts as the program does, with its
// translation and its accessibility layer. Asserts nothing.
//
//     bench_soak [minutes [interval seconds]]     (default 15 and 30)

#include "accessibility.h"
#include "form1.h"
#include "mainwindowcontrols.h"
#include "qttranslation.h"
#include "showmainwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

int panelsShown = 0;
int aboutsShown = 0;

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

qsizetype liveObjects() {
    qsizetype count = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        count += 1 + top->findChildren<QObject *>().size();
    }
    return count;
}

void sample(double seconds, const char *when) {
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%8.1f s  %s  rss %7.2f MB  heap in use %7.2f MB  held %7.2f MB  objects %6lld  "
                "windows %lld\n",
                seconds, when, double(residentKiB()) / 1024, double(heap.uordblks) / 1048576,
                double(heap.arena + heap.hblkhd) / 1048576, static_cast<long long>(liveObjects()),
                static_cast<long long>(QApplication::topLevelWidgets().size()));
    std::fflush(stdout);
}

// Lets timers and posted events (deleteLater among them) run for `ms`.
void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qSleep(1);
    }
}

QWidget *modalWindow() {
    return QApplication::activeModalWidget();
}

void drag(QWidget *marker, int by) {
    const QPoint grab(5, 5);
    QTest::mousePress(marker, Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(marker, grab + QPoint(by * step / 10, by * step / 10));
    }
    QTest::mouseRelease(marker, Qt::LeftButton, {}, grab + QPoint(by, by));
}

void cycle(const MainWindowControls &ui, int n, bool withAbout) {
    ui.novayaekg->trigger();
    runFor(60);
    for (QPushButton *scale : {ui.Option2, ui.Option3, ui.Option1}) {
        scale->click();
        runFor(30);
    }
    drag(ui.bal1, (n % 2) ? 20 : -20);
    drag(ui.bal2, (n % 2) ? -15 : 15);
    runFor(20);
    ui.Command1->click();
    QTest::mouseClick(ui.client, Qt::LeftButton, {}, QPoint(400 + n % 50, 150));
    runFor(20);
    ui.Command2->click();
    runFor(20);

    ui.raschety->trigger();
    runFor(50);
    if (QWidget *panel = modalWindow()) {
        ++panelsShown;
        const auto boxes = panel->findChildren<QLineEdit *>();
        for (QLineEdit *box : boxes) {
            if (!box->isReadOnly()) {
                QTest::keyClicks(box, QString::number(n % 97) + QStringLiteral(",5"));
            }
        }
        runFor(30);
        panel->close();
    }
    runFor(50);

    if (withAbout) {
        ui.oprogra->trigger();
        runFor(100);
        aboutsShown += modalWindow() ? 1 : 0;
        QElapsedTimer held;
        held.start();
        while (modalWindow() && held.elapsed() < 10000) {
            runFor(100);
        }
        runFor(50);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const double minutes = argc > 1 ? std::stod(argv[1]) : 15;
    const double interval = argc > 2 ? std::stod(argv[2]) : 30;

    // The program's own start path.
    installQtTranslation(app);
    installAccessibility();
    Form1 form;
    QApplication::setWindowIcon(form.windowIcon());
    showMainWindow(form);
    runFor(200);
    const MainWindowControls ui(form);

    std::printf("accessibility %s\n", QAccessible::isActive() ? "active" : "inactive");
    QElapsedTimer clock;
    clock.start();
    sample(0, "start");
    double nextSample = interval;
    int n = 0;
    while (double(clock.elapsed()) / 1000 < minutes * 60) {
        cycle(ui, n, n % 10 == 9);
        ++n;
        const double now = double(clock.elapsed()) / 1000;
        if (now >= nextSample) {
            sample(now, "     ");
            nextSample += interval;
        }
    }
    std::printf("%d cycles, the panel shown %d times, the about window %d times\n", n, panelsShown,
                aboutsShown);
    sample(double(clock.elapsed()) / 1000, "end  ");
    malloc_trim(0);
    sample(double(clock.elapsed()) / 1000, "trim ");
    return 0;
}
