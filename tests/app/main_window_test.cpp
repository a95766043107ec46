#include "app/app_commands.h"
#include "app/ide.h"
#include "app/t_form1.h"
#include "app/t_form5.h"
#include "app/t_form6.h"
#include "build/direct_commands.h"
#include "build/io_panel_commands.h"
#include "build/script_commands.h"
#include "editor/document_commands.h"
#include "editor/snippet_commands.h"
#include "editor/t_form4.h"
#include "editor/word_list_commands.h"
#include "package/deploy_commands.h"
#include "package/jar_commands.h"
#include "package/shortcut_commands.h"
#include "package/t_form2.h"
#include "settings/settings_commands.h"
#include "settings/t_form3.h"
#include "support/scripted_dialogs.h"
#include "templates/t_form7.h"
#include "templates/templates_commands.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// One menu entry as the command map lists it; a null caption is a separator, ">" opens a
// submenu and "<" closes it.
struct Entry {
    const char* caption;
    Command command;
};
const Entry kSep{"-", nullptr};

// The menu as a flat list "caption|handler" with separators as "-" and submenus as "> caption".
QStringList flatten(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << "-";
        else if (a->menu()) {
            out << "> " + a->text();
            out << flatten(a->menu());
            out << "<";
        } else
            out << a->text() + "|" + QString::number(a->data().value<quintptr>(), 16);
    }
    return out;
}
QStringList expected(std::initializer_list<Entry> entries) {
    QStringList out;
    for (const Entry& e : entries) {
        const QString caption = QString::fromUtf8(e.caption);
        if (caption == "-" || caption == "<")
            out << caption;
        else if (caption.startsWith("> "))
            out << caption;
        else
            out << caption + "|" + QString::number(reinterpret_cast<quintptr>(e.command), 16);
    }
    return out;
}
QMenu* topMenu(TForm1* form, int index) {
    return form->menuBar()->actions().at(index)->menu();
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_ideDir;
    std::unique_ptr<Ide> m_ide;
    TForm1* form() { return m_ide->app.Form1; }

private slots:
    void init() {
        m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{},
                                      m_ideDir.filePath("Vesk-mini"));
    }
    void cleanup() { m_ide.reset(); }

    // Guards the top-level order and the Latin "C" of "Cкрипт".
    void topLevel() {
        QStringList captions;
        for (QAction* a : form()->menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"Файл", "Правка", "Вставить", "Вид", "Cкрипт", "Запуск",
                                        "Сборка", "Утилиты", "Настройка", "О программе"}));
        QCOMPARE(captions[4].at(0).unicode(), ushort('C'));
    }

    // Guards every menu's captions, order, separators and handlers against the command map.
    void menus_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Файл") << 0
                              << expected({{"> Создать", nullptr},
                                           {"Шаблон (Сумма двух целых чисел)", MenuItem84Click},
                                           {"Шаблон консольного приложения", MenuItem10Click},
                                           {"Шаблон оконного приложения", MenuItem11Click},
                                           {"Шаблон приложения FX", MenuItem45Click},
                                           {"Шаблон приложения input/output", MenuItem46Click},
                                           {"Шаблон приложения Applet", MenuItem47Click},
                                           {"Шаблоны проектов", MenuItem63Click},
                                           {"<", nullptr},
                                           {"Шаблоны проектов", MenuItem63Click},
                                           {"Открыть", SpeedButton4Click},
                                           {"Сохранить", SpeedButton7Click},
                                           {"Сохранить как", BitBtn5Click},
                                           {"Закрыть", MenuItem9Click}});
        QTest::newRow("Правка") << 1
                                << expected({{"Отменить", MenuItem51Click},
                                             {"Вернуть", MenuItem52Click},
                                             {"Вырезать", MenuItem1Click},
                                             {"Копировать", MenuItem2Click},
                                             {"Вставить", MenuItem3Click},
                                             {"Удалить", MenuItem61Click},
                                             {"Выделить все", MenuItem62Click}});
        QTest::newRow("Вставить")
            << 2
            << expected({{"(/* ... */) Многострочный комментарий", MenuItem99Click},
                         {"import java.util.Scanner;", MenuItem80Click},
                         {"import java.util.ArrayList;", MenuItem95Click},
                         kSep,
                         {"class{}", MenuItem82Click},
                         kSep,
                         {"main()", MenuItem79Click},
                         kSep,
                         {"Scanner s = new Scanner(System.in);", MenuItem81Click},
                         {"System.out.println(\"", MenuItem83Click},
                         kSep,
                         {"if", MenuItem85Click},
                         {"if/else", MenuItem86Click},
                         {"if/elseif", MenuItem87Click},
                         {"switch/case", MenuItem88Click},
                         kSep,
                         {"for", MenuItem89Click},
                         {"while", MenuItem90Click},
                         {"do...while", MenuItem91Click},
                         kSep,
                         {"int[] nums2 = new int[5];", MenuItem92Click},
                         {"int[] nums = new int[] { 1, 2, 3, 5 };", MenuItem93Click},
                         {"int[][][] nums3 = new int[2][3][4];", MenuItem94Click},
                         kSep,
                         {"ArrayList<String> people = new ArrayList...", MenuItem96Click},
                         kSep,
                         {"StringBuffer strBuffer = new StringBuffer...", MenuItem97Click}});
        QTest::newRow("Вид") << 3
                             << expected({{"Окно вывода", MenuItem43Click},
                                          {"Input Output", MenuItem44Click}});
        QTest::newRow("Cкрипт") << 4
                                << expected({{"Компилировать с помощью скриптового файла",
                                              BitBtn2Click}});
        QTest::newRow("Запуск")
            << 5
            << expected({{"Запуск java - class - а (sh - скриптом) ", SpeedButton15Click},
                         {"Запуск jar файла", SpeedButton5Click},
                         {"Запуск java Applet-а (только для java8)", SpeedButton13Click}});
        QTest::newRow("Сборка")
            << 6
            << expected({{"Собрать jar файл", SpeedButton3Click},
                         {"Добавить в jar архив", BitBtn1Click},
                         kSep,
                         {"Создать Манифест", SpeedButton19Click},
                         {"Cоздать файл настроек (init.ini) для запуска", MenuItem77Click},
                         {"Cоздать файл настроек (init.ini) для запуска javafx", MenuItem101Click},
                         {"Скопировать файл (Запуск) в папку с программой", MenuItem78Click},
                         {"Скопировать файл (Запускfx) в папку с программой", MenuItem102Click},
                         kSep,
                         {"Узнать необходимые модули (jdeps)", MenuItem100Click}});
        QTest::newRow("Утилиты") << 7
                                 << expected({{"Экспорт в html", MenuItem75Click},
                                              {"Преобразовать cp1251  в  utf8 ", MenuItem30Click},
                                              {"Увеличить шрифт", Button2Click},
                                              {"Уменьшить шрифт", Button3Click},
                                              {"JSHELL", MenuItem50Click}});
        QTest::newRow("Настройка") << 8
                                   << expected({{"Параметры", SpeedButton8Click},
                                                {"Создать ярлык для запуска", MenuItem74Click},
                                                {"Список ключевых слов", MenuItem41Click}});
        QTest::newRow("О программе")
            << 9
            << expected({{"Шпаргалка по базовой Java-технологии", MenuItem98Click},
                         kSep,
                         {"О программе Vesk", MenuItem26Click},
                         {"Автор", MenuItem27Click}});
    }
    void menus() {
        QFETCH(int, menu);
        QFETCH(QStringList, entries);
        QCOMPARE(flatten(topMenu(form(), menu)), entries);
    }

    // Guards the context menu: redo above undo, and its own handlers.
    void contextMenu() {
        QCOMPARE(flatten(form()->PopupMenu1),
                 expected({{"Вырезать", MenuItem1Click},
                           {"Копировать", MenuItem2Click},
                           {"Вставить", MenuItem3Click},
                           {"Удалить", MenuItem61Click},
                           {"Выделить все", MenuItem62Click},
                           kSep,
                           {"Повторить", MenuItem52Click},
                           {"Отменить", MenuItem51Click},
                           kSep,
                           {"Компилировать sh - скриптом", BitBtn2Click},
                           {"Запуск java - class с (sh - скриптом) ", SpeedButton15Click},
                           kSep,
                           {"Преобразовать cp1251  в  utf8 ", MenuItem19Click},
                           {"Остановить программу при закрытии", MenuItem29Click},
                           kSep,
                           {"Увеличить шрифт", Button2Click},
                           {"Уменьшить шрифт", Button3Click}}));
    }

    // Guards check items, default entries and the only two shortcuts (keypad, swapped on purpose).
    void flagsAndShortcuts() {
        QVERIFY(form()->MenuItem43->isCheckable() && form()->MenuItem43->isChecked());
        QVERIFY(form()->MenuItem44->isCheckable() && !form()->MenuItem44->isChecked());
        QCOMPARE(topMenu(form(), 3)->defaultAction(), form()->MenuItem43);
        QCOMPARE(topMenu(form(), 8)->defaultAction()->text(), QString("Создать ярлык для запуска"));
        QStringList withShortcut;
        for (QAction* a : form()->findChildren<QAction*>())
            if (!a->shortcut().isEmpty())
                withShortcut << a->text() + "=" +
                                    QString::number(a->shortcut()[0].toCombined(), 16);
        withShortcut.sort();
        const auto key = [](Qt::Key k) {
            return QString::number(
                QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, k).toCombined(), 16);
        };
        QCOMPARE(withShortcut, (QStringList{"Увеличить шрифт=" + key(Qt::Key_Minus),
                                            "Уменьшить шрифт=" + key(Qt::Key_Plus)}));
    }

    // Guards the toolbar: ten buttons with their hints in order, label texts.
    void toolbar() {
        const QList<QToolButton*> buttons = {form()->SpeedButton17, form()->SpeedButton4,
                                             form()->SpeedButton7,  form()->BitBtn5,
                                             form()->SpeedButton8,  form()->BitBtn2,
                                             form()->SpeedButton15, form()->SpeedButton3,
                                             form()->SpeedButton18, form()->SpeedButton19};
        QStringList hints;
        int lastX = -1;
        form()->show();
        for (QToolButton* b : buttons) {
            hints << b->toolTip();
            QVERIFY(b->x() > lastX);
            lastX = b->x();
            QCOMPARE(b->size(), QSize(30, 30));
            QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(hints, (QStringList{"Открыть", "Открыть", "Сохранить", "Сохранить как",
                                     "Параметры", "Компилировать sh - скриптом",
                                     "Запуск java - class с (sh - скриптом) ", "Собрать jar файл",
                                     "Добавить в jar файл", "Создать Манифест"}));
        QCOMPARE(form()->Label2->text(), QString("Класс:  "));
        QVERIFY(form()->Label1->x() > form()->ComboBox1->x());
    }

    // Guards the two view switches: each panel follows its own check mark.
    void viewSwitches() {
        form()->show();
        QVERIFY(form()->Panel2->isVisible());
        QVERIFY(!form()->Panel4->isVisible());
        form()->MenuItem43->trigger();
        QVERIFY(!form()->MenuItem43->isChecked());
        QVERIFY(!form()->Panel2->isVisible());
        form()->setOutput("still written");
        form()->MenuItem43->trigger();
        QVERIFY(form()->Panel2->isVisible());
        QCOMPARE(form()->Memo1->toPlainText(), QString("still written"));
        form()->MenuItem44->trigger();
        QVERIFY(form()->Panel4->isVisible());
        QVERIFY(form()->Panel2->isVisible());
        form()->MenuItem44->trigger();
        QVERIFY(!form()->Panel4->isVisible());
        QCOMPARE(form()->PageControl1->tabText(0), QString("input"));
        QCOMPARE(form()->PageControl1->tabText(1), QString("output"));
        QCOMPARE(form()->PageControl1->currentIndex(), 1);
    }

    // Guards the About and Author windows, also when Author is opened first.
    void aboutAndAuthor() {
        auto* dialogs = static_cast<ScriptedDialogs*>(m_ide->app.dialogs.get());
        MenuItem27Click(m_ide->app);
        TForm6* author = m_ide->app.Form6;
        TForm5* about = m_ide->app.Form5;
        QCOMPARE(dialogs->shownWindows, (QList<QDialog*>{author}));
        QCOMPARE(author->windowTitle(), QString("Автор"));
        QCOMPARE(author->size(), QSize(458, 300));
        QCOMPARE(author->Memo1->toPlainText(), about->MemoParticipants->toPlainText());
        QVERIFY(!author->Memo1->toPlainText().isEmpty());
        QVERIFY(!author->Memo1->isEnabled());

        MenuItem26Click(m_ide->app);
        QCOMPARE(about->windowTitle(), QString("О проекте Vesk"));
        QCOMPARE(about->size(), QSize(467, 315));
        QCOMPARE(about->PageControl1->currentIndex(), 1);
        QCOMPARE(about->MemoVersion->toPlainText(), QString("Версия: 2.0.03.exp"));
        QVERIFY(about->MemoAbout->toPlainText().contains(
            "Vesk-mini - простой школьный редактор java файлов версии для Linux."));
        QCOMPARE(about->PageControl1->tabText(0), QString("Версия"));
        QCOMPARE(about->PageControl1->tabText(2), QString("Участники"));
        // Activated again, the version memo still holds exactly one line.
        MenuItem26Click(m_ide->app);
        QCOMPARE(about->MemoVersion->toPlainText(), QString("Версия: 2.0.03.exp"));
    }

    // Guards the quick start: windows 2 to 7 follow the main window's first paint, in their
    // order, and a command that comes earlier still finds them.
    void otherWindowsAfterFirstPaint() {
        const auto made = [](App& app) {
            return QList<QObject*>{app.Form2, app.Form3, app.Form4,
                                   app.Form5, app.Form6, app.Form7};
        };
        const QList<QObject*> none(6, nullptr);
        {
            Ide ide(std::make_unique<ScriptedDialogs>(), QStringList{},
                    m_ideDir.filePath("Vesk-mini"), Ide::Windows::RestAfterFirstPaint);
            QCOMPARE(made(ide.app), none);
            ide.app.Form1->show();
            QTRY_VERIFY(!made(ide.app).contains(nullptr));
            QList<QObject*> dialogs;
            for (QObject* child : ide.app.Form1->children())
                if (qobject_cast<QDialog*>(child))
                    dialogs << child;
            QCOMPARE(dialogs, made(ide.app));
        }
        Ide ide(std::make_unique<ScriptedDialogs>(), QStringList{}, m_ideDir.filePath("Vesk-mini"),
                Ide::Windows::RestAfterFirstPaint);
        QCOMPARE(made(ide.app), none);
        auto* dialogs = static_cast<ScriptedDialogs*>(ide.app.dialogs.get());
        QAction* about = topMenu(ide.app.Form1, 9)->actions().at(2);
        about->trigger();
        QVERIFY(!made(ide.app).contains(nullptr));
        QCOMPARE(dialogs->shownWindows, (QList<QDialog*>{ide.app.Form5}));
    }

    // Guards the cheat-sheet command: silent without the document.
    void cheatSheetMissing() {
        const QString before = QDir::currentPath();
        MenuItem98Click(m_ide->app);
        QCOMPARE(QDir::currentPath(), before);
        QVERIFY(form()->Memo1->toPlainText().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
