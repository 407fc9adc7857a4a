#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(Form1::icon());
    Form1 form1;
    form1.show();
    return app.exec();
}
