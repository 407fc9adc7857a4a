#pragma once

#include "markerelement.h"

#include <QWidget>

class PictureRenditions;

// A draggable blue ball on the axis diagram. It keeps its position in twips and
// reports mouse events in twips from its own top-left corner, with the
// buttons as 1 left, 2 right, 4 middle.
class Marker : public QWidget, public MarkerElement {
    Q_OBJECT

public:
    Marker(float left, float top, const PictureRenditions *picture, QWidget *parent = nullptr);

    float left() const override { return x; }
    float top() const override { return y; }
    float markerWidth() const override { return side; }
    float markerHeight() const override { return side; }
    void setLeft(float left) override;
    void setTop(float top) override;
    void setShown(bool shown) override { setVisible(shown); }

    static constexpr float side = 165;

signals:
    void mouseDown(int button, float x, float y);
    void mouseMove(int buttons, float x, float y);
    void mouseUp(int button, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF ownTwips(const QMouseEvent *event) const;
    void place();

    float x;
    float y;
    const PictureRenditions *picture;
};
