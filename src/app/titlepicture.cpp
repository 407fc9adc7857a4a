#include "titlepicture.h"

#include <QPainter>
#include <QSvgRenderer>

TitlePicture::TitlePicture(const QString &fileName, QWidget *parent)
    : QWidget(parent)
    , renderer(new QSvgRenderer(fileName, this)) {}

bool TitlePicture::isValid() const {
    return renderer->isValid();
}

void TitlePicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, rect());
}
