// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolwindow.h"

#include <QEvent>
#include <QWidget>

namespace {

// Qt writes the attribute's window type only when the attribute changes on a
// widget whose native window exists: set any earlier, it is lost when that
// window is made. So it is set anew each time a native window is made, before
// the window is shown.
class ToolbarType : public QObject {
public:
    explicit ToolbarType(QWidget &watched)
        : QObject(&watched)
        , window(watched) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window && event->type() == QEvent::WinIdChange && window.internalWinId()) {
            window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
            window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
        }
        return false;
    }

private:
    QWidget &window;
};

} // namespace

void declareToolbarWindow(QWidget &window) {
    new ToolbarType(window);
}
