// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "surfaceframe.h"

#include <functional>

// The main window's own area: a retained drawing beneath every control. It
// takes the presses that land on it (or on the diagram's shapes, which take
// none) and reports each release in twips, wherever the pointer is by then.
// A press on it acts only while `releaseActs` says a release would draw.
class ClientArea : public SurfaceFrame {
    Q_OBJECT

public:
    explicit ClientArea(QSize size, QWidget *parent = nullptr);

    void setReleaseActs(std::function<bool()> acts) { releaseActs = std::move(acts); }
    bool takesPressNow() const override { return releaseActs && releaseActs(); }

signals:
    void mouseUp(int button, float x, float y);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<bool()> releaseActs;
};
