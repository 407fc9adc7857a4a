// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsedclock.h"

#include <QElapsedTimer>

// The returned clock keeps its own copy of the started timer; 1,500,000,000 ns reads as 1.5.
ElapsedClock steadyClock() {
    QElapsedTimer timer;
    timer.start();
    return [timer] { return double(timer.nsecsElapsed()) / 1e9; };
}
