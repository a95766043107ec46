#include "app/application_setup.h"
#include "app/ide.h"
#include "app/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(application);
    Ide ide(std::make_unique<QtDialogs>(), QApplication::arguments().mid(1), QString(),
            Ide::Windows::RestAfterFirstPaint);
    ide.mainWindow().showMaximized();
    return QApplication::exec();
}
