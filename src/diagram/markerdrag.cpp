// SPDX-License-Identifier: GPL-3.0-or-later
#include "markerdrag.h"

#include "markerelement.h"

#include <cmath>

namespace {

// bal1 runs along the horizontal lead I axis.
constexpr float bal1Zero = 7020;
constexpr float bal1Min = 5360;
constexpr float bal1Max = 8640;

// bal2 runs along the lead III axis, 0.56 twip to the left per twip down.
constexpr float bal2Zero = 2520;
constexpr double bal2Slant = 0.56;

} // namespace

int bal1Value(float left) {
    return static_cast<int>(std::floor((left - bal1Zero) / bal1Step));
}

int bal2Value(float top) {
    return static_cast<int>(std::floor((top - bal2Zero) / bal2Step));
}

std::string valueText(int value) {
    return std::to_string(value);
}

void moveBal1(MarkerElement &bal1, float x, float nach1) {
    bal1.setLeft((bal1.left() + x) - nach1);
    const float left = bal1.left();
    if (left > bal1Max) {
        bal1.setLeft(bal1Max);
    } else if (left < bal1Min) {
        bal1.setLeft(bal1Min);
    }
}

void moveBal2(MarkerElement &bal2, float y, float nach3) {
    // Only the vertical motion counts; the marker slides along the slant.
    bal2.setTop((bal2.top() + y) - nach3);
    bal2.setLeft(static_cast<float>(bal2.left() - bal2Slant * (y - nach3)));

    // Each end acts only when the marker is past it in both directions, so the
    // marker may come back a little off its first path.
    const float top = bal2.top();
    const float left = bal2.left();
    if (top < bal2Upper.top && left > bal2Upper.left) {
        bal2.setTop(bal2Upper.top);
        bal2.setLeft(bal2Upper.left);
    } else if (top > bal2Lower.top && left < bal2Lower.left) {
        bal2.setTop(bal2Lower.top);
        bal2.setLeft(bal2Lower.left);
    }
}
