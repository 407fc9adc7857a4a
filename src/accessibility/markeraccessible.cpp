// SPDX-License-Identifier: GPL-3.0-or-later
#include "markeraccessible.h"

#include "inputblocker.h"
#include "marker.h"

#include <algorithm>
#include <cmath>

MarkerAccessible::MarkerAccessible(Marker *marker)
    : QAccessibleWidget(marker, QAccessible::Slider) {}

Marker *MarkerAccessible::marker() const {
    return static_cast<Marker *>(widget());
}

void *MarkerAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString MarkerAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return QString::number(marker()->scale().value());
    }
    return QAccessibleWidget::text(t);
}

QVariant MarkerAccessible::currentValue() const {
    return marker()->scale().value();
}

// The nearest whole value, reached in read-out steps from where it is. It is
// held to one step past the marker's ends: a value beyond them then takes the
// marker to its end, where the drag's limits stop it, as a drag does. A value
// that is no number asks for nothing.
void MarkerAccessible::setCurrentValue(const QVariant &value) {
    bool isNumber = false;
    const double asked = value.toDouble(&isNumber);
    if (!isNumber || std::isnan(asked) || !takesInput(*marker())) {
        return;
    }
    const MarkerScale &scale = marker()->scale();
    const double wanted = std::clamp(std::round(asked), scale.lowest - 1.0, scale.highest + 1.0);
    marker()->requestSteps(int(wanted) - scale.value());
}

QVariant MarkerAccessible::minimumValue() const {
    return marker()->scale().lowest;
}

QVariant MarkerAccessible::maximumValue() const {
    return marker()->scale().highest;
}

QVariant MarkerAccessible::minimumStepSize() const {
    return 1;
}
