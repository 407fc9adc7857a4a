// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keepspresses.h"

#include <QFrame>

#include <memory>

class RetainedSurface;

// A frame whose inside shows a retained drawing surface. Like every control of
// the program it keeps the mouse presses made on it.
class SurfaceFrame : public KeepsPresses<QFrame> {
    Q_OBJECT

public:
    // `outerSize` in logical pixels includes the frame; the surface fills the inside.
    SurfaceFrame(QSize outerSize, int frameStyle, QColor background, QWidget *parent = nullptr);
    ~SurfaceFrame() override;

    RetainedSurface &surface() { return *retained; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<RetainedSurface> retained;
};
