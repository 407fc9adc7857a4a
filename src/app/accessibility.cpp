// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "clientarea.h"
#include "inputblocker.h"
#include "marker.h"
#include "optionbutton.h"
#include "shapewidget.h"
#include "textboxaccessible.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// A push button, or a scale option heard as the radio button it is. Qt's own
// interface for a button clicks it a moment after it is pressed, when a modal
// window may have closed again, and asks nothing of the window first: here a
// press clicks at once, and only while the button takes input.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::RadioButton) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        s.pressed = button()->isDown();
        return s;
    }

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty()) {
            return own;
        }
        if (t == QAccessible::Name) {
            return QString(button()->text()).remove(QLatin1Char('&'));
        }
        if (t == QAccessible::Accelerator) {
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return own;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override {
        if (name == pressAction()) {
            if (takesInput(*button())) {
                button()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

class MarkerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MarkerAccessible(Marker *marker)
        : QAccessibleWidget(marker, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::number(marker()->scale().value());
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return marker()->scale().value(); }
    // The nearest whole value, reached in read-out steps from where it is. It is
    // held to one step past the marker's ends: a value beyond them then takes
    // the marker to its end, where the drag's limits stop it, as a drag does.
    // A value that is no number asks for nothing.
    void setCurrentValue(const QVariant &value) override {
        bool isNumber = false;
        const double asked = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(asked) || !takesInput(*marker())) {
            return;
        }
        const MarkerScale &scale = marker()->scale();
        const double wanted =
            std::clamp(std::round(asked), scale.lowest - 1.0, scale.highest + 1.0);
        marker()->requestSteps(int(wanted) - scale.value());
    }
    QVariant minimumValue() const override { return marker()->scale().lowest; }
    QVariant maximumValue() const override { return marker()->scale().highest; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Marker *marker() const { return static_cast<Marker *>(widget()); }
};

// An unnamed line or frame only decorates: a screen reader is told nothing of
// it. A named one (an axis, the circle) stays.
bool decorative(const QObject *object) {
    const auto *shape = qobject_cast<const ShapeWidget *>(object);
    return shape && shape->accessibleName().isEmpty();
}

class ShapeAccessible : public QAccessibleWidget {
public:
    explicit ShapeAccessible(ShapeWidget *shape)
        : QAccessibleWidget(shape, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (decorative(object())) {
            s.invisible = true;
        }
        return s;
    }
};

// A window area whose child list leaves the decoration out, so that asking a
// child for its place and asking the area for its children agree.
class AreaAccessible : public QAccessibleWidget {
public:
    explicit AreaAccessible(QWidget *area)
        : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return int(shown().size()); }

    QAccessibleInterface *child(int index) const override {
        const QList<QWidget *> children = shown();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child) {
            return -1;
        }
        return int(shown().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> shown() const {
        QList<QWidget *> children;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !decorative(w)) {
                children << w;
            }
        }
        return children;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object) {
    if (className == QLatin1String("OptionButton")) {
        return new ButtonAccessible(static_cast<OptionButton *>(object), QAccessible::RadioButton);
    }
    if (className == QLatin1String("QPushButton")) {
        return new ButtonAccessible(static_cast<QPushButton *>(object), QAccessible::Button);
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
        return new AreaAccessible(static_cast<ClientArea *>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}
