// SPDX-License-Identifier: GPL-3.0-or-later
#include "hold.h"

// Readings of 12.0, 16.9 and 17.0 return false, false and true.
bool Hold::tick(double now) {
    if (!start) {
        start = now;
        return false;
    }
    return now - *start >= length;
}
