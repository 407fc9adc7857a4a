// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clockrandomsource.h"
#include "elapsedclock.h"
#include "tracing.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class AxisDiagram;
class ClientArea;
class InputBlocker;
class QDialog;
class QAction;
class QIcon;
class QButtonGroup;
class QMenu;
class QPushButton;
class ShapeWidget;
class SurfaceFrame;
class TextLabel;

// The main window: the chart with its tracing on the left, the axis diagram on
// the right, the scale options and commands below, and the menu.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // Lays the window out and runs its load sequence, which draws the first
    // tracing. `clock` times the about window's hold.
    explicit Form1(ElapsedClock clock = steadyClock(), QWidget *parent = nullptr);
    ~Form1() override;

    // What the chart and the diagram show, for reading.
    const Tracing &tracing() const { return chartTracing; }
    const AxisDiagram &diagram() const { return *axes; }

    static QString caption();
    static QIcon icon();

protected:
    bool event(QEvent *event) override;

private:
    void newTracingCommand(); // "Новая ЭКГ", also the last step of loading
    void showRaschety();      // the calculation panel, modally
    void showAbout();         // the about window, modally, for its hold
    void showModally(const std::function<QDialog *()> &make);

    void buildChart();
    void buildScaleOptions();
    void buildCommands();
    void buildMenu();
    void load();

    // Controls, named as in the layout and found by those names.
    SurfaceFrame *Pic1;
    TextLabel *Label8, *Label9;
    ShapeWidget *Shape3;
    QPushButton *Option1, *Option2, *Option3;
    QPushButton *Command1, *Command2;
    QMenu *menyu;
    QAction *novayaekg, *raschety, *teoriya, *oprogra;

    ClientArea *client;
    std::unique_ptr<AxisDiagram> axes;
    Tracing chartTracing;
    ClockRandomSource random;
    ElapsedClock aboutClock;
    QButtonGroup *scaleGroup;
    std::unique_ptr<InputBlocker> untilModalShown;
    bool placedWithFrame = false;
};
