// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picturerenditions.h"

#include <QWidget>

// A title picture stretched over the whole widget, painted from the rendition
// made for the screen's density so that it stays sharp on a dense screen.
class TitlePicture : public QWidget {
    Q_OBJECT

public:
    // `stem` names the renditions, as PictureRenditions takes it.
    explicit TitlePicture(const QString &stem, QWidget *parent = nullptr);

    bool isValid() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PictureRenditions picture;
};
