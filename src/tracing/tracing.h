// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracingstate.h"

#include <functional>

class RandomSource;
class Surface;

// The tracing of the chart picture: its state, a new tracing, a scale change,
// and the drawing of grid and trace on the chart's surface.
//
// The drawing lets window events run once per pass, so a command may arrive in
// the middle of it. Such a command only changes the state and asks the running
// drawing to start over from the top: drawings never nest, however many
// commands queue up, and the chart always ends showing one complete drawing of
// the current state.
class Tracing {
public:
    // Starts from `initial`, all zero unless given: loadDefaults() sets the
    // values a new window starts with.
    explicit Tracing(Surface &chartSurface, const TracingState &initial = {});

    const TracingState &state() const { return current; }

    void loadDefaults();
    void newTracing(RandomSource &random); // wave factors, then stroit()
    void setMasshtab(int twipsPerCell);    // then stroit()

    void stroit(); // grid, then nine complexes per lead
    void setka();  // clears the chart and draws the grid

    bool drawing() const { return running; }
    // Runs `action` once the chart holds a whole drawing: at once, or when the
    // drawing in progress ends. That drawing then lets no more events run, so
    // nothing queued behind the request is handled before the action: a modal
    // window opened by it finds the events it must block still waiting.
    // Only the first request waits; later ones while it waits are dropped, and
    // so are new tracings and scale changes, as the modal window would have
    // swallowed them.
    void whenDrawn(std::function<void()> action);

private:
    void run(bool (Tracing::*draw)()); // one drawing, started over as commands ask
    bool drawOnce();                   // false when a command asked to start over
    bool gridPasses();                 // as drawOnce, for the grid alone
    bool letEventsRun();               // false when a command asked to start over

    Surface &chart;
    TracingState current;
    bool running = false;
    bool startOver = false;
    std::function<void()> afterDrawing;
};
