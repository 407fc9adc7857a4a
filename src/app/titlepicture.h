#pragma once

#include <QWidget>

class QSvgRenderer;

// A vector picture stretched over the whole widget, redrawn from its outlines
// at every paint so that it stays sharp on any screen density.
class TitlePicture : public QWidget {
    Q_OBJECT

public:
    explicit TitlePicture(const QString &fileName, QWidget *parent = nullptr);

    bool isValid() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *renderer;
};
