// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class Marker;

// A marker as the slider it is: its value is its read-out, and a value set
// moves it in read-out steps as the arrow keys do.
class MarkerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MarkerAccessible(Marker *marker);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant minimumValue() const override;
    QVariant maximumValue() const override;
    QVariant minimumStepSize() const override;

private:
    Marker *marker() const;
};
