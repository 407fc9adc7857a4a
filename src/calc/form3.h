// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

// The calculation panel: the student types q, R and s of leads I and III and
// reads each lead's algebraic sum R − q − s. Made afresh for each showing, so
// that it starts with "0" in every box, shown application-modal without a loop
// of its own, and deleted when it closes:
//
//     auto *panel = new Form3(this);
//     panel->setAttribute(Qt::WA_DeleteOnClose);
//     panel->setWindowModality(Qt::ApplicationModal);
//     panel->show();
class Form3 : public QDialog {
    Q_OBJECT

public:
    explicit Form3(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void raschet();

    QLineEdit *q1;
    QLineEdit *r1;
    QLineEdit *s1;
    QLineEdit *q3;
    QLineEdit *r3;
    QLineEdit *s3;
    QLineEdit *otkl1;
    QLineEdit *otkl3;
};
