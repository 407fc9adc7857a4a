// SPDX-License-Identifier: GPL-3.0-or-later
#include "axisdiagram.h"

#include "construction.h"
#include "focusmark.h"
#include "marker.h"
#include "markerdrag.h"
#include "markertrack.h"
#include "picturerenditions.h"
#include "shapewidget.h"
#include "surface.h"
#include "textlabel.h"
#include "twips.h"
#include "uifont.h"

#include <QAccessible>

namespace {

const QColor red(255, 0, 0);
const QColor grey(128, 128, 128);
const QColor defaultColour; // the system's line or text colour

ShapeWidget *line(QWidget *parent, double x1, double y1, double x2, double y2, QColor colour) {
    return new ShapeWidget(ShapeWidget::Kind::Line, {x1, y1}, {x2, y2}, colour, 1, parent);
}

// The shape takes two opposite corners, so the size is added to the top-left one: Shape1 at (5160,
// 840), 3855 by 3495, runs to (9015, 4335).
ShapeWidget *box(QWidget *parent, ShapeWidget::Kind kind, double left, double top, double width,
                 double height, QColor colour, int lineWidth) {
    return new ShapeWidget(kind, {left, top}, {left + width, top + height}, colour, lineWidth,
                           parent);
}

// A fixed-size text with a transparent background.
TextLabel *caption(QWidget *parent, const QString &text, double left, double top, double width,
                   double height, const QFont &font) {
    auto *label = new TextLabel(text, parent);
    label->setFont(font);
    label->setGeometry(twips::toPixelRect(left, top, width, height));
    return label;
}

// A read-out: sizes itself to its text, on an opaque background.
TextLabel *readout(QWidget *parent, double left, double top) {
    auto *label = new TextLabel(QString(), parent);
    label->setFont(uiFont(QStringLiteral("Times New Roman"), 9.75, true));
    label->setAutoFillBackground(true);
    label->move(twips::toWholePixels(left), twips::toWholePixels(top));
    return label;
}

// The resize has to follow the new text: a label fitted to "0" would cut off "-21". Its top-left
// corner stays where it was placed.
void showValue(TextLabel *readout, int value) {
    readout->setText(QString::fromStdString(valueText(value)));
    readout->adjustSize();
}

// The read-out and the tooltip of a marker, from where it stands.
void showReadout(Marker *marker, TextLabel *readout, const MarkerTrack &track) {
    showValue(readout, track.value(*marker));
    marker->setToolTip(readout->text());
}

// The pointer's coordinate that drags a marker along its track.
float along(const MarkerTrack &track, float x, float y) {
    // A press and the moves after it both go through here, so the stored offset and the pointer
    // are measured on the same axis: x for bal1, y for bal2.
    return track.followsY ? y : x;
}

// A screen reader hears where a marker stands now, even while the read-out
// still trails behind a drag.
void announceValue(Marker *marker) {
    QAccessibleValueChangeEvent event(marker, marker->scale().value());
    QAccessible::updateAccessibility(&event);
}

} // namespace

// The pictures are made before the markers, which keep a raw pointer to them and use it at every
// paint; ball must live as long as a marker can be painted. The focus marks and connections come
// last because they need finished markers and read-outs.
AxisDiagram::AxisDiagram(QWidget *window, Surface &construction)
    : surface(construction)
    , ball(std::make_unique<PictureRenditions>(QStringLiteral(":/diagram/marker"))) {
    using Kind = ShapeWidget::Kind;
    const QFont angle = uiFont(QStringLiteral("MS Sans Serif"), 8.25, false, true);
    const QFont lead = uiFont(QStringLiteral("Arial"), 6.75, false);

    // Bottom of the stack first.
    Label3 = caption(window, tr("III отведение"), 5640, 4200, 855, 255, lead);
    // All six lines have their midpoint at (7080, 2580), where they cross; moving one end alone
    // would take a line off that common centre.
    Line1 = line(window, 7080, 840, 7080, 4320, defaultColour);
    Line2 = line(window, 5370, 2580, 8790, 2580, red);
    Line3 = line(window, 8640, 1800, 5520, 3360, defaultColour);
    Line4 = line(window, 7920, 1080, 6240, 4080, red);
    Line5 = line(window, 6240, 1080, 7920, 4080, defaultColour);
    Line6 = line(window, 8520, 3480, 5640, 1680, defaultColour);
    Shape1 = box(window, Kind::Ellipse, 5160, 840, 3855, 3495, defaultColour, 3);
    bal1 = new Marker(bal1Track.start.left, bal1Track.start.top, ball.get(), window);
    bal2 = new Marker(bal2Track.start.left, bal2Track.start.top, ball.get(), window);
    Label1 = readout(window, 9000, 2520);
    Label2 = readout(window, 8040, 840);
    // Stacked above the markers it surrounds, which works because the diagram's shapes take no
    // mouse input and a press reaches the marker beneath.
    Shape2 = box(window, Kind::Rectangle, 5040, 120, 4335, 5055, grey, 2);
    Label4 = caption(window, tr("I отведение"), 7680, 2640, 855, 255, lead);
    Label5 = caption(window, QStringLiteral("+ 30"), 8640, 3480, 495, 255, angle);
    Label6 = caption(window, QStringLiteral("+ 60"), 7800, 4200, 495, 255, angle);
    Label7 = caption(window, QStringLiteral("+ 90"), 6840, 4440, 495, 255, angle);

    // The layout's names, so that the elements can be found by them.
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7->setObjectName(QStringLiteral("Label7"));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line2->setObjectName(QStringLiteral("Line2"));
    Line3->setObjectName(QStringLiteral("Line3"));
    Line4->setObjectName(QStringLiteral("Line4"));
    Line5->setObjectName(QStringLiteral("Line5"));
    Line6->setObjectName(QStringLiteral("Line6"));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2->setObjectName(QStringLiteral("Shape2"));
    bal1->setObjectName(QStringLiteral("bal1"));
    bal2->setObjectName(QStringLiteral("bal2"));

    Label1->setAccessibleDescription(tr("Значение маркера I отведения"));
    Label2->setAccessibleDescription(tr("Значение маркера III отведения"));
    Line2->setAccessibleName(tr("Ось I отведения"));
    Line4->setAccessibleName(tr("Ось III отведения"));
    Shape1->setAccessibleName(tr("Шестиосевая схема"));
    bal1->setAccessibleName(tr("Маркер I отведения"));
    bal2->setAccessibleName(tr("Маркер III отведения"));
    // Each marker's focus mark is raised over everything when it shows.
    bal1Focus = new FocusMark(bal1);
    bal2Focus = new FocusMark(bal2);
    connectMarker({bal1, Label1, &bal1Track, &current.nach1});
    connectMarker({bal2, Label2, &bal2Track, &current.nach3});
}

// Defaulted here, where PictureRenditions is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
AxisDiagram::~AxisDiagram() = default;

void AxisDiagram::continueTabOrder(QWidget *previous) {
    QWidget::setTabOrder(previous, bal1);
    QWidget::setTabOrder(bal1, bal2);
}

// Each lambda holds its own copy of side, so the caller's temporary may go. With this object as
// context, the connections end when it is destroyed.
void AxisDiagram::connectMarker(const MarkerSide &side) {
    Marker *marker = side.marker;
    const MarkerTrack *track = side.track;
    // The current value is a function, read afresh at each query, while the ends are worked out
    // once here: -23 to 21 for bal1, -21 to 20 for bal2.
    marker->setScale({[marker, track] { return track->value(*marker); }, lowestValue(*track),
                      highestValue(*track)});
    connect(marker, &Marker::mouseDown, this,
            [this, side](int button, float x, float y) { markerDown(side, button, x, y); });
    connect(marker, &Marker::mouseMove, this,
            [this, side](int buttons, float x, float y) { markerMove(side, buttons, x, y); });
    connect(marker, &Marker::mouseUp, this, [this, side] { markerUp(side); });
    connect(marker, &Marker::keyDown, this,
            [this, side](int key) { markerSteps(side, side.track->keySteps(key)); });
    connect(marker, &Marker::stepsRequested, this,
            [this, side](int steps) { markerSteps(side, steps); });
}

// Fills the read-outs, which are created empty. At the start places bal1 gives floor(10 / 74) = 0
// and bal2 floor(-1440 / 69) = -21. Tooltips are first set by a move or a step.
void AxisDiagram::initReadouts() {
    showValue(Label1, bal1Track.value(*bal1));
    showValue(Label2, bal2Track.value(*bal2));
}

void AxisDiagram::markerDown(const MarkerSide &side, int button, float x, float y) {
    side.marker->setCursor(Qt::CrossCursor);
    // Another button pressed during a drag must not replace the offset, or the marker would jump
    // when the drag goes on.
    if (button == leftButton) {
        *side.nach = along(*side.track, x, y);
    }
}

void AxisDiagram::markerMove(const MarkerSide &side, int buttons, float x, float y) {
    // The read-out shows where the marker was before this move.
    showReadout(side.marker, side.readout, *side.track);
    // An exact match, not a bit test: with left and right held the set is 1 + 2 = 3 and the marker
    // stays.
    if (buttons != leftButton) {
        return;
    }
    // Both offsets count from the marker's corner, which moves along. Pressed at 50 and moved to
    // 124, bal1 goes 74 twips right; the pointer is then 50 from the corner again, so the stored
    // offset still fits the next move.
    side.track->move(*side.marker, along(*side.track, x, y), *side.nach);
    announceValue(side.marker);
}

void AxisDiagram::markerUp(const MarkerSide &side) {
    side.marker->setCursor(Qt::ArrowCursor);
}

// A key moves the marker and its read-out together: there is no later move
// for the read-out to catch up on.
void AxisDiagram::markerSteps(const MarkerSide &side, int steps) {
    stepMarker(*side.track, *side.marker, steps);
    showReadout(side.marker, side.readout, *side.track);
    announceValue(side.marker);
}

// Can be called again: the drawing is cleared first, and hidden markers still hold the places the
// perpendiculars are drawn from. The flag lets osVector draw.
void AxisDiagram::postroenie() {
    current.postroeno = 1;
    drawPerpendiculars(surface, *bal1, *bal2);
}

void AxisDiagram::ochistit() {
    current.postroeno = 0;
    surface.clear();
    bal1->setShown(true);
    bal2->setShown(true);
}

// Draws only while a construction stands. Nothing is cleared here, so a second release adds
// another vector, until postroenie or ochistit clears the surface.
void AxisDiagram::osVector(float x, float y) {
    if (current.postroeno == 0) {
        return;
    }
    drawAxisVector(surface, x, y);
}
