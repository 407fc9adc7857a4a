// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

class FocusMark;
class Marker;
struct MarkerTrack;
class PictureRenditions;
class QWidget;
class ShapeWidget;
class Surface;
class TextLabel;

// What the diagram holds besides its elements: the grab offsets of the last
// left press on each marker, and whether the construction stands.
struct DiagramState {
    float nach1 = 0;
    float nach3 = 0;
    int postroeno = 0;
};

// The hexaxial diagram of the main window: its static elements, the two
// markers with their read-outs, and the construction drawn on the window's
// own surface beneath them.
class AxisDiagram : public QObject {
    Q_OBJECT

public:
    // Creates the elements as children of `window`, bottom of the stack first,
    // each named as in the layout.
    AxisDiagram(QWidget *window, Surface &construction);
    ~AxisDiagram() override;

    void initReadouts();
    // Tab goes from `previous` to bal1, then to bal2.
    void continueTabOrder(QWidget *previous);

    const DiagramState &state() const { return current; }

    void postroenie();               // construction: perpendiculars, markers hidden
    void ochistit();                 // clear: markers back
    void osVector(float x, float y); // a release on the window's own area

private:
    // A marker with what belongs to it: its read-out, its track, and where the
    // grab offset of its last left press is kept.
    struct MarkerSide {
        Marker *marker;
        TextLabel *readout;
        const MarkerTrack *track;
        float *nach;
    };

    void connectMarker(const MarkerSide &side);
    void markerDown(const MarkerSide &side, int button, float x, float y);
    void markerMove(const MarkerSide &side, int buttons, float x, float y);
    void markerUp(const MarkerSide &side);
    void markerSteps(const MarkerSide &side, int steps); // by the keyboard or a screen reader

    // Elements, named as in the layout.
    TextLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    ShapeWidget *Shape1, *Shape2;
    ShapeWidget *Line1, *Line2, *Line3, *Line4, *Line5, *Line6;
    Marker *bal1, *bal2;
    FocusMark *bal1Focus, *bal2Focus; // shown while their marker has the focus

    DiagramState current;
    Surface &surface;
    std::unique_ptr<PictureRenditions> ball;
};
