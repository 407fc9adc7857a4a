// SPDX-License-Identifier: GPL-3.0-or-later
// Times the chart redraw, the construction and one drag step on the real
// retained surfaces, beside the floor of drawing the same primitives in one
// QPainter pass and showing the image in a bare window. Prints rows of the
// table; asserts nothing.

#include "axisdiagram.h"
#include "clientarea.h"
#include "form1.h"
#include "mainwindowcontrols.h"
#include "marker.h"
#include "platformlabel.h"
#include "recordingsurface.h"
#include "report.h"
#include "retainedsurface.h"
#include "surfaceframe.h"
#include "tracing.h"
#include "twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <string>
#include <vector>

namespace {

using report::medianMs;

// An operation without a colour of its own takes the pen's. For PenColour that means a missing
// colour leaves the current pen as it was.
QColor colourOf(const Operation &op, QColor pen) {
    return op.colour ? QColor(op.colour->r, op.colour->g, op.colour->b) : pen;
}

// The recorded primitives straight onto an image, one painter, no events.
void replay(const std::vector<Operation> &ops, QImage &image) {
    QPainter p(&image);
    // Width and pen colour carry over from one operation to the next, so the operations must be
    // replayed in the order they were recorded.
    int width = 1;
    QColor pen = Qt::black;
    for (const Operation &op : ops) {
        switch (op.kind) {
        case Operation::Clear:
            // The painter works in logical units, hence the device-independent size: an image 800
            // pixels wide at ratio 2 is filled over 400 units.
            p.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), Qt::white);
            break;
        case Operation::PenWidth:
            width = op.width;
            break;
        case Operation::PenColour:
            pen = colourOf(op, pen);
            break;
        case Operation::Line:
            // Only slanted lines are smoothed. The hint stays set on the painter, so each line
            // sets it again; otherwise one drawn after an arc would inherit the arc's smoothing.
            p.setRenderHint(QPainter::Antialiasing, op.x1 != op.x2 && op.y1 != op.y2);
            p.setPen(QPen(colourOf(op, pen), width));
            p.drawLine(twips::toPixels(QPointF(op.x1, op.y1)),
                       twips::toPixels(QPointF(op.x2, op.y2)));
            break;
        case Operation::Arc: {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(pen, width));
            const double r = twips::toPixels(op.x2);
            // The arc is centred on (x1, y1) with x2 as its horizontal radius, and the aspect
            // scales only the height: r = 10 with aspect 0.5 gives a box 20 wide and 10 high.
            const QRectF box(twips::toPixels(QPointF(op.x1, op.y1)) - QPointF(r, r * op.aspect),
                             QSizeF(2 * r, 2 * r * op.aspect));
            QPainterPath arc;
            // Without this move the path would begin at the origin and arcTo would add a line from
            // there. Qt counts angles counter-clockwise from three o'clock, so 0 to 180 is the
            // upper half.
            arc.arcMoveTo(box, 0);
            arc.arcTo(box, 0, 180);
            p.drawPath(arc);
            break;
        }
        case Operation::Point:
            p.fillRect(QRectF(twips::toPixels(QPointF(op.x1, op.y1)), QSizeF(width, width)), pen);
            break;
        case Operation::ProcessEvents:
            break;
        }
    }
}

// The least a program does to show an image: a bare window of the view's
// size that draws it whole, without children, at the same place on screen
// as the view it stands in for.
class FloorView : public QWidget {
public:
    FloorView(const QImage &shown, const QWidget &view)
        : image(shown) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(view.mapToGlobal(QPoint(0, 0)), view.size()));
        show();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(QPointF(0, 0), image); }

private:
    const QImage &image;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int runs = 101;
    const std::string platform = platformLabel();
    const std::string median = ", median of " + std::to_string(runs);
    // Beside each drawing, the floor: its recorded primitives in one QPainter
    // pass, and that image shown as a bare window shows it, through the same
    // window system.
    auto drawingRow = [&](const std::string &what, double ms, double floor) {
        report::row({what + median, platform, report::milliseconds(ms),
                     "floor " + report::milliseconds(floor), report::ratio(ms / floor),
                     report::frameTarget(), report::withinFrame(ms)});
    };

    Form1 form;
    form.show();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }

    const MainWindowControls ui(form);

    const struct {
        const char *name;
        QPushButton *option;
    } scales[] = {{"1:1", ui.Option1}, {"2:1", ui.Option2}, {"1:2", ui.Option3}};
    for (const auto &scale : scales) {
        // A click on the scale's option redraws the chart at that scale; then
        // the repaint it leads to.
        const double redraw = medianMs(runs, [&] {
            scale.option->click();
            ui.Pic1->repaint();
        });

        RecordingSurface recorded;
        Tracing copy(recorded, form.tracing().state());
        copy.stroit();
        const QImage &chart = ui.Pic1->surface().image();
        QImage image(chart.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(chart.devicePixelRatio());
        FloorView floorView(image, *ui.Pic1);
        const double floor = medianMs(runs, [&] {
            replay(recorded.ops, image);
            floorView.repaint();
        });
        const std::size_t primitives =
            recorded.ops.size() - recorded.only(Operation::ProcessEvents).size();
        drawingRow("chart redraw " + std::string(scale.name) + " (" + std::to_string(primitives) +
                       " primitives, and the repaint)",
                   redraw, floor);
    }

    const double construction = medianMs(runs, [&] {
        ui.Command1->click();
        ui.client->repaint();
    });
    {
        RecordingSurface recorded;
        QWidget bare;
        AxisDiagram copy(&bare, recorded);
        copy.postroenie();
        const QImage &own = ui.client->surface().image();
        QImage image(own.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(own.devicePixelRatio());
        FloorView floorView(image, *ui.client);
        const double floor = medianMs(runs, [&] {
            replay(recorded.ops, image);
            floorView.repaint();
        });
        drawingRow("construction (10,000 points, and the repaint)", construction, floor);
    }
    ui.Command2->click();

    Marker *bal1 = ui.bal1;
    const QPointF grab(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, grab, bal1->mapToGlobal(grab), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(bal1, &press);
    int step = 0;
    const double drag = medianMs(runs, [&] {
        const QPointF to(grab.x() + ((step++ % 2) ? 3 : -3), grab.y());
        QMouseEvent move(QEvent::MouseMove, to, bal1->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(bal1, &move);
        ui.client->repaint();
    });
    report::row({"one drag move of bal1 (handler and repaint)" + median, platform,
                 report::milliseconds(drag), "", "", report::frameTarget(),
                 report::withinFrame(drag)});
    return 0;
}
