#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    form1.show();
    return app.exec();
}
