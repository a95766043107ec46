#include "app/baked_icons.h"
#include "app/ide.h"
#include "app/ide_style.h"
#include "app/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(new IdeStyle);
    QApplication::setApplicationName(QStringLiteral("Vesk-mini"));
    QApplication::setWindowIcon(bakedIcon("vesk"));

    // Standard dialogs and buttons in Russian, as the rest of the interface.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    Ide ide(std::make_unique<QtDialogs>(), QApplication::arguments().mid(1), QString(),
            Ide::Windows::RestAfterFirstPaint);
    ide.mainWindow().showMaximized();
    return QApplication::exec();
}
