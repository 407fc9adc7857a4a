#pragma once

#include "tracingstate.h"

class RandomSource;
class Surface;

// The tracing of the chart picture: its state, a new tracing, a scale change,
// and the drawing of grid and trace on the chart's surface.
//
// The drawing lets window events run once per pass, so a command may arrive in
// the middle of it. Such a command draws the chart afresh from the state it
// leaves, and the interrupted drawing stops at its next pass: the chart always
// ends showing one complete drawing of the current state.
class Tracing {
public:
    // `width` and `height` are the chart picture's outer size in twips.
    Tracing(Surface &chart, int width, int height);

    const TracingState &state() const { return current; }
    TracingState &state() { return current; }

    void loadDefaults();
    void newTracing(RandomSource &random); // wave factors, then stroit()
    void setMasshtab(int twipsPerCell);    // then stroit()

    void stroit(); // grid, then nine complexes per lead
    void setka();  // clears the chart and draws the grid

private:
    bool overtaken(unsigned drawing) const { return drawing != drawings; }

    Surface &chart;
    int width;
    int height;
    TracingState current;
    unsigned drawings = 0; // drawings begun so far
};
