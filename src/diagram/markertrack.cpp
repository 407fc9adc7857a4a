// SPDX-License-Identifier: GPL-3.0-or-later
#include "markertrack.h"

#include "markerelement.h"

#include <Qt>

namespace {

// A marker of its own, dragged to learn where the drag's rules stop it.
class Probe : public MarkerElement {
public:
    explicit Probe(MarkerPlace at)
        : x(at.left)
        , y(at.top) {}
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

constexpr float farAway = 1e6f;

// Drags a throwaway probe, so no marker on screen moves. The offset is 0, which makes pull the
// whole travel: bal1 pulled right stops at 8640, giving floor(1620 / 74) = 21, and pulled left at
// 5360, giving -23.
int valueAfterPull(const MarkerTrack &track, float pull) {
    Probe probe(track.start);
    track.move(probe, pull, 0);
    return track.value(probe);
}

// Following the picture: bal1 to the right for more, bal2 down and to the
// left for more.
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

} // namespace

const MarkerTrack bal1Track{bal1Start, [](const MarkerElement &m) { return bal1Value(m.left()); },
                            false,     bal1Step,
                            moveBal1,  bal1KeySteps};

// The value is read from top, so followsY must be true and the step is the vertical 69 twips; the
// move works out the sideways shift itself, 0.56 × 69 = 38.64 twips to the left per step down.
const MarkerTrack bal2Track{bal2Start, [](const MarkerElement &m) { return bal2Value(m.top()); },
                            true,      bal2Step,
                            moveBal2,  bal2KeySteps};

// Goes through the drag's own move, so a step near an end is cut short: bal1 at 8600 would reach
// 8674 but stops at 8640 and still reads 21.
void stepMarker(const MarkerTrack &track, MarkerElement &marker, int steps) {
    track.move(marker, static_cast<float>(steps) * track.step, 0);
}

int lowestValue(const MarkerTrack &track) {
    return valueAfterPull(track, -farAway);
}

int highestValue(const MarkerTrack &track) {
    return valueAfterPull(track, farAway);
}
