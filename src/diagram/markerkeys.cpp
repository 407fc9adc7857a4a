// SPDX-License-Identifier: GPL-3.0-or-later
#include "markerkeys.h"

#include "markerdrag.h"
#include "markerelement.h"

#include <Qt>

namespace {

// A marker of its own, dragged to learn where the drag's rules stop it.
class Probe : public MarkerElement {
public:
    Probe(float left, float top)
        : x(left)
        , y(top) {}
    float left() const override { return x; }
    float top() const override { return y; }
    float markerWidth() const override { return 0; }
    float markerHeight() const override { return 0; }
    void setLeft(float left) override { x = left; }
    void setTop(float top) override { y = top; }
    void setShown(bool) override {}

private:
    float x;
    float y;
};

// Far beyond the few thousand twips of either path, so one pull reaches the end; whole numbers of
// this size are still exact in single precision.
constexpr float farAway = 1e6f;

int bal1End(float pull) {
    Probe probe(7030, 2520);
    moveBal1(probe, pull, 0);
    return bal1Value(probe.left());
}

// An end stops the marker only when both coordinates are past it, so the probe starts on the path.
// Pulled down it stops at top 3960, giving floor(1440 / 69) = 20; pulled up it is put back at
// 1080, giving -21.
int bal2End(float pull) {
    Probe probe(7800, 1080);
    moveBal2(probe, pull, 0);
    return bal2Value(probe.top());
}

} // namespace

// With a grab offset of 0 the pointer coordinate is the whole travel: 2 steps from 7030 add 148
// twips, and the value goes from 0 to 2.
void stepBal1(MarkerElement &bal1, int steps) {
    moveBal1(bal1, static_cast<float>(steps) * bal1Step, 0);
}

void stepBal2(MarkerElement &bal2, int steps) {
    moveBal2(bal2, static_cast<float>(steps) * bal2Step, 0);
}

int bal1KeySteps(int key) {
    switch (key) {
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}

int bal2KeySteps(int key) {
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Left:
        return 1;
    case Qt::Key_Up:
    case Qt::Key_Right:
        return -1;
    default:
        return 0;
    }
}

int bal1Lowest() {
    return bal1End(-farAway);
}

int bal1Highest() {
    return bal1End(farAway);
}

int bal2Lowest() {
    return bal2End(-farAway);
}

int bal2Highest() {
    return bal2End(farAway);
}
