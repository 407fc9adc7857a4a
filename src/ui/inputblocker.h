// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QEvent;
class QKeyEvent;
class QWidget;

// While it exists, every piece of user input to the application (mouse, wheel,
// keys, shortcuts, touch, tablet, a window-system close) is thrown away as it
// arrives: none of it is handled then or kept for later.
class InputBlocker : public QObject {
    Q_OBJECT

public:
    explicit InputBlocker(QObject *parent = nullptr);
    ~InputBlocker() override;

    static bool isInput(const QEvent *event);
    static bool anyAlive() { return alive > 0; }

    // Keys that are not the program's but those of what runs it (a browser's
    // zoom, reload and tabs), for which a window system that is handed a key
    // back acts itself. From this call on a blocker throws them away too, but
    // leaves them untaken, so that they still act there. None by default.
    using KeyTest = bool (*)(const QKeyEvent &key);
    static void leaveUntaken(KeyTest keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int alive;
    static KeyTest untaken;
};

// Whether input from any source, a screen reader's requests included, may act
// on `widget` now: it is not hidden, it is enabled, no modal window stands in
// front of it and no blocker is alive. Qt keeps the mouse and the keys from a
// blocked window itself; a screen reader calls the widgets directly, so what
// it asks for is checked here.
bool takesInput(const QWidget &widget);
