// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the processor time the about window takes during its five-second
// hold, over the main window: user + system time of the whole process (all its
// threads) divided by the wall time between the start and the end of the hold.
// The hold starts at the first timer tick after the window's first paint; our
// slot on that tick runs right after the window's own, which reads the start.
// It ends when exec() returns. Prints a row of the table; asserts nothing.

#include "firstpaint.h"
#include "form1.h"
#include "form2.h"
#include "namedchild.h"
#include "platformlabel.h"
#include "report.h"

#include <QApplication>
#include <QTimer>

#include <ctime>
#include <sys/resource.h>

namespace {

struct Reading {
    double wall = 0; // seconds, CLOCK_MONOTONIC
    double cpu = 0;  // seconds, user + system
};

Reading now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
    return {double(t.tv_sec) + double(t.tv_nsec) / 1e9,
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const std::string platform = platformLabel();

    Form1 form;
    form.show();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }

    // Made as the menu command makes it, over the shown main window.
    Form2 about(&form, steadyClock(), &form);
    bool painted = false;
    bool holding = false;
    Reading start;
    const FirstPaint probe(&about, [&] { painted = true; });
    QObject::connect(namedChild<QTimer>(about, "Timer1"), &QTimer::timeout, &about, [&] {
        if (painted && !holding) {
            holding = true;
            start = now();
        }
    });
    about.exec();
    const Reading end = now();

    if (!holding) {
        std::fprintf(stderr, "bench_about_cpu: the hold never started\n");
        return 1;
    }
    const double wall = end.wall - start.wall;
    const double share = (end.cpu - start.cpu) / wall * 100;
    report::row(
        {"processor use during the about window's hold (user + system over wall time)", platform,
         report::number(share, 2) + " % of one core over " + report::number(wall, 2) + " s", "", "",
         "near 0 % (≤ 1 %)", share <= 1 ? std::string("yes") : std::string("**no**")});
    return 0;
}
