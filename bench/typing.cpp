// SPDX-License-Identifier: GPL-3.0-or-later
// Times typing one character into an input box of the shown calculation panel:
// the key press, the change notification, raschet and both result boxes set;
// then the same with the repaint that follows. Each typed character is taken
// back with Backspace outside the timing, so every run sees the same texts.
// Prints rows of the table; asserts nothing.

#include "form1.h"
#include "form3.h"
#include "platformlabel.h"
#include "report.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

void press(QWidget *box, Qt::Key key, const QString &text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &event);
}

void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

// Median over `runs` of typing "5" after the "0" in `box`, with `after` in the timing.
double typingMs(int runs, QLineEdit *box, const std::function<void()> &after) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        press(box, Qt::Key_5, QStringLiteral("5"));
        after();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        press(box, Qt::Key_Backspace, QString());
        settle();
    }
    return report::median(std::move(times));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const std::string platform = platformLabel();
    const int runs = 1001;

    Form1 form;
    form.show();
    Form3 panel(&form);
    panel.show();
    settle();

    auto *r1 = panel.findChild<QLineEdit *>(QStringLiteral("r1"));
    auto *otkl1 = panel.findChild<QLineEdit *>(QStringLiteral("otkl1"));
    if (!r1 || !otkl1) {
        std::fprintf(stderr, "bench_typing: the panel has no r1 or otkl1 box\n");
        return 1;
    }
    // "0" becomes "05": read as 5, so R − q − s shows 5.
    press(r1, Qt::Key_5, QStringLiteral("5"));
    if (otkl1->text() != QStringLiteral("5")) {
        std::fprintf(stderr, "bench_typing: typing did not reach raschet (otkl1 shows %s)\n",
                     qPrintable(otkl1->text()));
        return 1;
    }
    press(r1, Qt::Key_Backspace, QString());
    settle();

    const std::string what = "typing one character into r1 of the calculation panel";
    const double handler = typingMs(runs, r1, [] {});
    report::row({what + " (key, raschet, both results set), median of " + std::to_string(runs),
                 platform, report::milliseconds(handler), "", "", report::frameTarget(),
                 report::withinFrame(handler)});
    const double painted = typingMs(runs, r1, [] { QCoreApplication::processEvents(); });
    report::row({what + " and the repaint, median of " + std::to_string(runs), platform,
                 report::milliseconds(painted), "", "", report::frameTarget(),
                 report::withinFrame(painted)});
    return 0;
}
