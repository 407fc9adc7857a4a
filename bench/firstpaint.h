// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Watches the whole application for the first paint event of one top-level
// window; lets that paint run, then calls `after` once.
class FirstPaint : public QObject {
    Q_OBJECT

public:
    explicit FirstPaint(QWidget *watched, std::function<void()> onPainted,
                        QObject *parent = nullptr);
    ~FirstPaint() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    std::function<void()> after;
    bool seen = false;
};

// What both start-up probes do at the first paint: mark it, then mark the
// whole frame once the children are painted and flushed, and quit.
std::function<void()> markPaintAndFrameThenQuit();
