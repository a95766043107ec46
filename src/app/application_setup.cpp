#include "app/application_setup.h"

#include "app/baked_icons.h"
#include "app/ide_style.h"

#include <QApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// Texts of Qt's dialogs that Qt's Russian translation leaves in English (the kinds of files,
// the button of a message box); asked before that translation, which answers all others.
class RussianQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Asked for every text of every widget: the two contexts are told apart before any
        // string is built.
        if (!context || (std::strcmp(context, "QAbstractFileIconProvider") != 0 &&
                         std::strcmp(context, "QPlatformTheme") != 0))
            return QString();
        static const QHash<QByteArray, QString> texts = {
            {"QAbstractFileIconProvider|Folder", QStringLiteral("Папка")},
            {"QAbstractFileIconProvider|Drive", QStringLiteral("Диск")},
            {"QAbstractFileIconProvider|File", QStringLiteral("Файл")},
            {"QAbstractFileIconProvider|%1 File", QStringLiteral("Файл %1")},
            {"QAbstractFileIconProvider|Alias", QStringLiteral("Псевдоним")},
            {"QAbstractFileIconProvider|Shortcut", QStringLiteral("Ярлык")},
            {"QPlatformTheme|OK", QStringLiteral("ОК")},
        };
        return texts.value(QByteArray(context) + '|' + sourceText);
    }
};

} // namespace

void setUpApplication(QApplication& application) {
    QApplication::setStyle(new IdeStyle);
    QApplication::setApplicationName(QStringLiteral("Vesk-mini"));
    QApplication::setWindowIcon(bakedIcon("vesk"));

    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    // Installed last, so asked first.
    QApplication::installTranslator(new RussianQtTexts(&application));
}
