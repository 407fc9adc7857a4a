// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

// A drop-down menu that opens only while the window that owns its menu bar
// takes input (`takesInput`). Qt keeps the mouse and the keys from a blocked
// window, but a screen reader opens a menu bar's menu by calling the menu bar
// directly, and the popup then took the typing meant for the modal window in
// front and outlived the about window's hold. Choosing an entry closes it, by
// any input source.
class GuardedMenu : public QMenu {
    Q_OBJECT

public:
    // `menuBar` is the menu bar it drops from.
    GuardedMenu(const QString &title, QWidget *menuBar);

    void setVisible(bool visible) override;

private:
    void forgetRefusedOpening();
};
