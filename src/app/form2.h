// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "elapsedclock.h"
#include "hold.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class InputBlocker;
class QLabel;
class QTimer;
class StretchedPicture;
class TitlePicture;

// The about window: a borderless card with the title and the credits. It stays
// five seconds by the clock, taking no input meanwhile, then makes the main
// window visible and closes itself. The main window shows it application-modal
// with show(), without a loop of its own, and it is deleted when it closes.
class Form2 : public QDialog {
    Q_OBJECT

public:
    // `window` is the main window it makes visible; `readClock` times the hold.
    explicit Form2(QWidget *window, ElapsedClock readClock = steadyClock(),
                   QWidget *parent = nullptr);
    ~Form2() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();
    void finish();

    // Contents, bottom of the stack first, named as in the layout and found by
    // those names.
    StretchedPicture *Image2;
    QLabel *Label2, *Label1;
    TitlePicture *Image4, *Image3, *Image5;
    QLabel *Label3, *Label4;
    QTimer *Timer1;

    QPointer<QWidget> mainWindow;
    ElapsedClock clock;
    Hold hold;
    bool drawn = false;
    std::unique_ptr<InputBlocker> blocker;
};
