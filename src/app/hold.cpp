#include "hold.h"

bool Hold::tick(double now) {
    if (!start) {
        start = now;
        return false;
    }
    return now - *start >= length;
}
