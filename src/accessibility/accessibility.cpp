// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "atspiguard.h"
#include "buttonaccessible.h"
#include "marker.h"
#include "markeraccessible.h"
#include "readingorderaccessible.h"
#include "shapeaccessible.h"
#include "shapewidget.h"
#include "textboxaccessible.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// By class name, as Qt's own factories go: the scale options (OptionButton)
// and the push buttons, the markers, the diagram's shapes, the text boxes,
// the main window's own area and the about window.
QAccessibleInterface *factory(const QString &className, QObject *object) {
    if (className == QLatin1String("OptionButton")) {
        return new ButtonAccessible(static_cast<QAbstractButton *>(object),
                                    QAccessible::RadioButton);
    }
    if (className == QLatin1String("QPushButton")) {
        return new ButtonAccessible(static_cast<QAbstractButton *>(object), QAccessible::Button);
    }
    if (className == QLatin1String("Marker")) {
        return new MarkerAccessible(static_cast<Marker *>(object));
    }
    if (className == QLatin1String("ShapeWidget")) {
        return new ShapeAccessible(static_cast<ShapeWidget *>(object));
    }
    if (className == QLatin1String("QLineEdit")) {
        return new TextBoxAccessible(static_cast<QLineEdit *>(object));
    }
    if (className == QLatin1String("ClientArea")) {
        return new AreaAccessible(static_cast<QWidget *>(object));
    }
    if (className == QLatin1String("Form2")) {
        return new ReadingOrderAccessible(static_cast<QWidget *>(object), QAccessible::Dialog);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        guardScreenReaderBus();
        installed = true;
    }
}
