#include "app/ide.h"
#include "app/t_form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk-mini"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vesk.png")));

    // Standard dialogs and buttons in Russian, as the rest of the interface.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    Ide ide(std::make_unique<QtDialogs>(), QApplication::arguments().mid(1));
    ide.app.Form1->showMaximized();
    return QApplication::exec();
}
