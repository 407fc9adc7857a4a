// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A bitmap stretched over the whole widget.
class StretchedPicture : public QWidget {
    Q_OBJECT

public:
    explicit StretchedPicture(const QString &fileName, QWidget *parent = nullptr);

    const QImage &image() const { return picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture;
};
