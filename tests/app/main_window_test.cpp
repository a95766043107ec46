#include "app/about_window.h"
#include "app/author_window.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/keyword_list_window.h"
#include "package/jar_plus_window.h"
#include "settings/settings_window.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "templates/templates_window.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerjava.h>
#include <algorithm>
#include <cmath>

namespace {

// The menus as the pupil sees them. Rows: "-" a separator, "> X" opens the submenu X and "<"
// closes it, "* X" the menu's default entry X; any other row is an entry's caption.
struct MenuContract {
    QString caption;
    QStringList rows;
};

// The menu bar from left to right. "Cкрипт" begins with a Latin capital C.
const QList<MenuContract>& mainMenuContract() {
    static const QList<MenuContract> menus{
        {"Файл",
         {"> Создать", "Шаблон (Сумма двух целых чисел)", "Шаблон консольного приложения",
          "Шаблон оконного приложения", "Шаблон приложения FX", "Шаблон приложения input/output",
          "Шаблон приложения Applet", "Шаблоны проектов", "<", "Шаблоны проектов", "Открыть",
          "Сохранить", "Сохранить как", "Закрыть", "> Недавние файлы", "<"}},
        {"Правка",
         {"Отменить", "Вернуть", "Вырезать", "Копировать", "Вставить", "Удалить", "Выделить все",
          "Найти", "Заменить", "Найти далее", "Найти ранее", "Перейти к строке", "-",
          "Следующая ошибка", "Предыдущая ошибка"}},
        {"Вставить",
         {"(/* ... */) Многострочный комментарий",
          "import java.util.Scanner;",
          "import java.util.ArrayList;",
          "-",
          "class{}",
          "-",
          "main()",
          "-",
          "Scanner s = new Scanner(System.in);",
          "System.out.println(\"",
          "-",
          "if",
          "if/else",
          "if/elseif",
          "switch/case",
          "-",
          "for",
          "while",
          "do...while",
          "-",
          "int[] nums2 = new int[5];",
          "int[] nums = new int[] { 1, 2, 3, 5 };",
          "int[][][] nums3 = new int[2][3][4];",
          "-",
          "ArrayList<String> people = new ArrayList...",
          "-",
          "StringBuffer strBuffer = new StringBuffer..."}},
        {"Вид", {"* Окно вывода", "Input Output", "Список ошибок"}},
        {"Cкрипт", {"Компилировать с помощью скриптового файла"}},
        {"Запуск",
         {"Запуск java - class - а (sh - скриптом) ", "Запуск jar файла",
          "Запуск java Applet-а (только для java8)", "-", "Прервать программу"}},
        {"Сборка",
         {"Собрать jar файл", "Добавить в jar архив", "-", "Создать Манифест",
          "Cоздать файл настроек (init.ini) для запуска",
          "Cоздать файл настроек (init.ini) для запуска javafx",
          "Скопировать файл (Запуск) в папку с программой",
          "Скопировать файл (Запускfx) в папку с программой", "-",
          "Узнать необходимые модули (jdeps)"}},
        {"Утилиты",
         {"Экспорт в html", "Преобразовать cp1251  в  utf8 ", "Увеличить шрифт", "Уменьшить шрифт",
          "JSHELL", "Обычный размер шрифта"}},
        {"Настройка", {"Параметры", "* Создать ярлык для запуска", "Список ключевых слов"}},
        {"О программе", {"Шпаргалка по базовой Java-технологии", "-", "О программе Vesk", "Автор"}},
    };
    return menus;
}

// The editor's context menu: redo ("Повторить") stands above undo here.
const QStringList kContextMenu{"Вырезать",
                               "Копировать",
                               "Вставить",
                               "Удалить",
                               "Выделить все",
                               "-",
                               "Повторить",
                               "Отменить",
                               "-",
                               "Компилировать sh - скриптом",
                               "Запуск java - class с (sh - скриптом) ",
                               "-",
                               "Преобразовать cp1251  в  utf8 ",
                               "Остановить программу при закрытии",
                               "-",
                               "Увеличить шрифт",
                               "Уменьшить шрифт",
                               "-",
                               "Исправить ошибку"};

// The toolbar's hints from left to right, each saying what its button does.
const QStringList kToolbarHints{"Открыть или создать first.java",
                                "Открыть",
                                "Сохранить",
                                "Сохранить как",
                                "Параметры",
                                "Компилировать sh - скриптом",
                                "Запуск java - class с (sh - скриптом) ",
                                "Собрать jar файл",
                                "Добавить в jar файл",
                                "Создать Манифест",
                                "Прервать программу"};

// What is wrong with an action that should be a registry action with this caption; empty when
// nothing is.
QString registryFault(MainWindow& window, const QAction* action, const QString& caption) {
    bool isNumber = false;
    const int id = action->data().toInt(&isNumber);
    if (!isNumber || id < 0 || id >= int(Command::Count))
        return QStringLiteral(" [no command]");
    if (window.action(Command(id)) != action)
        return QStringLiteral(" [not the registry's action]");
    if (QString::fromUtf8(commandEntry(Command(id)).caption) != caption)
        return QStringLiteral(" [the action of \"%1\"]")
            .arg(QString::fromUtf8(commandEntry(Command(id)).caption));
    return {};
}

// A built menu in the rows of the contract; an entry whose action is not the registry's action
// for its caption carries a note of what is wrong, so that the comparison shows where.
QStringList rowsOf(MainWindow& window, const QMenu* menu) {
    QStringList rows;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            rows << "-";
        } else if (a->menu()) {
            rows << "> " + a->text();
            rows << rowsOf(window, a->menu());
            rows << "<";
        } else {
            const QString row = a->text() + registryFault(window, a, a->text());
            rows << (menu->defaultAction() == a ? "* " + row : row);
        }
    }
    return rows;
}

QMenu* topMenu(MainWindow& window, int index) {
    return window.menuBar()->actions().at(index)->menu();
}

// Every action of the menu bar and its submenus, the context menu included.
QList<QAction*> menuEntries(const QMenu* menu) {
    QList<QAction*> entries;
    for (QAction* a : menu->actions()) {
        if (a->menu())
            entries << menuEntries(a->menu());
        else if (!a->isSeparator())
            entries << a;
    }
    return entries;
}

// The toolbar's buttons from left to right.
QList<QToolButton*> toolbarButtons(MainWindow& window) {
    QList<QToolButton*> buttons =
        childNamed<QWidget>(&window, "toolbar")->findChildren<QToolButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    return buttons;
}

// WCAG's relative luminance of a colour.
double luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The contrast between a picture's background (its most frequent colour) and the pixel that
// stands out most from it: for a text, its letters' cores.
double strongestContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    const double lb = luminance(background);
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double l = luminance(it.key());
        best = qMax(best, (qMax(l, lb) + 0.05) / (qMin(l, lb) + 0.05));
    }
    return best;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_ideDir;
    std::unique_ptr<IdeSession> m_session;
    MainWindow& window() { return m_session->window(); }

private slots:
    void init() { m_session = std::make_unique<IdeSession>(m_ideDir.path()); }
    void cleanup() { m_session.reset(); }

    // Guards the top-level order and the Latin "C" of "Cкрипт".
    void topLevel() {
        QStringList captions;
        for (QAction* a : window().menuBar()->actions())
            captions << a->text();
        QStringList expected;
        for (const MenuContract& menu : mainMenuContract())
            expected << menu.caption;
        QCOMPARE(captions, expected);
        QCOMPARE(captions.at(4), QString(u'C') + QStringLiteral("крипт"));
    }

    // Guards every menu's captions, order, separators, submenu and default entry, and that
    // each entry is the registry's action of that caption.
    void menus_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QStringList>("rows");
        for (int i = 0; i < mainMenuContract().size(); ++i)
            QTest::newRow(qPrintable(mainMenuContract().at(i).caption))
                << i << mainMenuContract().at(i).rows;
    }
    void menus() {
        QFETCH(int, menu);
        QFETCH(QStringList, rows);
        QCOMPARE(rowsOf(window(), topMenu(window(), menu)), rows);
    }

    // Guards the context menu: redo above undo, its own captions, the registry's actions.
    void contextMenu() {
        QCOMPARE(rowsOf(window(), childNamed<QMenu>(&window(), "editorContextMenu")), kContextMenu);
    }

    // Guards the check items (only the three of "Вид", the output panel's checked), that exactly
    // the default entries are bold, and every key: the keypad pair (swapped on purpose) and the
    // keys pupils know from other programs; no two entries share a key.
    void flagsAndShortcuts() {
        QList<QAction*> entries = menuEntries(childNamed<QMenu>(&window(), "editorContextMenu"));
        for (int i = 0; i < mainMenuContract().size(); ++i)
            entries << menuEntries(topMenu(window(), i));
        QStringList checkable, bold, withShortcut;
        for (QAction* a : std::as_const(entries)) {
            if (a->isCheckable())
                checkable << a->text() + (a->isChecked() ? "=on" : "=off");
            if (a->font().bold())
                bold << a->text();
            QStringList keys;
            for (const QKeySequence& key : a->shortcuts())
                keys << key.toString();
            if (!keys.isEmpty())
                withShortcut << a->text() + "=" + keys.join(", ");
        }
        checkable.removeDuplicates();
        bold.removeDuplicates();
        withShortcut.removeDuplicates();
        QCOMPARE(checkable,
                 (QStringList{"Окно вывода=on", "Input Output=off", "Список ошибок=off"}));
        QCOMPARE(bold, (QStringList{"Окно вывода", "Создать ярлык для запуска"}));
        const auto keys = [](std::initializer_list<QKeyCombination> combinations) {
            QStringList texts;
            for (QKeyCombination key : combinations)
                texts << QKeySequence(key).toString();
            return texts.join(", ");
        };
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
        const auto k = [](Qt::KeyboardModifiers modifiers, Qt::Key key) {
            return QKeyCombination(modifiers, key);
        };
        QCOMPARE(
            withShortcut,
            (QStringList{
                "Увеличить шрифт=" +
                    keys({k(keypad, Qt::Key_Minus), k(ctrl, Qt::Key_Equal), k(ctrl, Qt::Key_Plus)}),
                "Уменьшить шрифт=" + keys({k(keypad, Qt::Key_Plus), k(ctrl, Qt::Key_Minus)}),
                "Исправить ошибку=Alt+Return",
                "Открыть=" + keys({k(ctrl, Qt::Key_O)}),
                "Сохранить=" + keys({k(ctrl, Qt::Key_S)}),
                "Сохранить как=" + keys({k(ctrl | Qt::ShiftModifier, Qt::Key_S)}),
                "Найти=" + keys({k(ctrl, Qt::Key_F)}),
                "Заменить=" + keys({k(ctrl, Qt::Key_H)}),
                "Найти далее=" + keys({QKeyCombination(Qt::Key_F3)}),
                "Найти ранее=" + keys({k(Qt::ShiftModifier, Qt::Key_F3)}),
                "Перейти к строке=" + keys({k(ctrl, Qt::Key_L)}),
                "Следующая ошибка=F8",
                "Предыдущая ошибка=Shift+F8",
                "Компилировать с помощью скриптового файла=" + keys({QKeyCombination(Qt::Key_F9)}),
                "Запуск java - class - а (sh - скриптом) =" + keys({k(ctrl, Qt::Key_F9)}),
                "Прервать программу=" + keys({k(ctrl, Qt::Key_F2)}),
                "Обычный размер шрифта=" + keys({k(keypad, Qt::Key_Slash)}),
            }));
        // Of the other actions only the toolbar's new-file button has a key.
        for (QAction* a : window().findChildren<QAction*>())
            if (!entries.contains(a) && a != window().action(Command::NewFirstJava))
                QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
        QCOMPARE(window().action(Command::NewFirstJava)->shortcuts(),
                 QList<QKeySequence>{QKeySequence(k(ctrl, Qt::Key_N))});
        // A key two actions shared would trigger neither.
        QSet<QString> seen;
        for (QAction* a : window().findChildren<QAction*>())
            for (const QKeySequence& key : a->shortcuts()) {
                QVERIFY2(!seen.contains(key.toString()), qPrintable(key.toString()));
                seen.insert(key.toString());
            }
    }

    // Guards the stop key against taking a key the editor or Qt's standard actions already use:
    // the pupil would lose that key's own work.
    void stopKeyTakesNoStandardKey() {
        const QKeySequence stop = window().action(Command::StopProgram)->shortcut();
        QCOMPARE(stop, QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_F2)));
        QVERIFY(!m_session->editor().standardCommands()->boundTo(stop[0].toCombined()));
        for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key)
            QVERIFY2(!QKeySequence::keyBindings(QKeySequence::StandardKey(key)).contains(stop),
                     qPrintable(QString::number(key)));
    }

    // Guards the keypad shortcuts as typed in the editor: Ctrl with the keypad minus enlarges
    // the font, with the keypad plus shrinks it; the editor's own zoom does not take them.
    void keypadShortcutsInTheEditor() {
        window().show();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        JavaEditor& editor = m_session->editor();
        editor.setFocus();
        QTRY_VERIFY(editor.hasFocus());
        const int size = editor.fontSize();
        QTest::keyClick(&editor, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(editor.fontSize(), size + 1);
        QTest::keyClick(&editor, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QTest::keyClick(&editor, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(editor.fontSize(), size - 1);
        QCOMPARE(EditorLines(editor).list(), QStringList{});
    }

    // Guards the toolbar: eleven buttons with their hints in order, each the registry's action of
    // its hint, the class box between its label and the version.
    void toolbar() {
        window().show();
        const QList<QToolButton*> buttons = toolbarButtons(window());
        QStringList hints;
        for (QToolButton* b : buttons) {
            QVERIFY(b->defaultAction());
            hints << b->toolTip() + registryFault(window(), b->defaultAction(), b->toolTip());
            QCOMPARE(b->size(), QSize(30, 30));
            QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(hints, kToolbarHints);
        const QLabel* classLabel = nullptr;
        for (const QLabel* label :
             childNamed<QWidget>(&window(), "toolbar")->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Класс:  "))
                classLabel = label;
        QVERIFY(classLabel);
        const int classBoxX = childNamed<QComboBox>(&window(), "classBox")->x();
        QVERIFY(classLabel->x() < classBoxX);
        QVERIFY(childNamed<QLabel>(&window(), "versionLabel")->x() > classBoxX);
    }

    // Guards the two toolbar buttons that open a file: the first opens first.java beside the
    // IDE without a dialog, the second asks for a file.
    void twoOpenButtonsDoDifferentThings() {
        window().show();
        const QList<QToolButton*> buttons = toolbarButtons(window());
        QVERIFY(buttons.size() >= 2);
        ScriptedDialogs& dialogs = m_session->dialogs();
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        const QString firstJava = m_ideDir.filePath("first.java");
        QCOMPARE(m_session->ide.document().filePath(), firstJava);
        QVERIFY(QFile::exists(firstJava));
        QVERIFY(!EditorLines(m_session->editor()).list().isEmpty());
        QCOMPARE(dialogs.shownDialogs.size(), 0);

        QTest::mouseClick(buttons.at(1), Qt::LeftButton); // cancelled
        QCOMPARE(dialogs.shownDialogs.size(), 1);
        QCOMPARE(dialogs.shownDialogs.at(0).kind, FileDialog::Open);
        QCOMPARE(m_session->ide.document().filePath(), firstJava);
        QCOMPARE(dialogs.messages, QStringList{});
    }

    // Guards the two view switches: each panel follows its own check mark.
    void viewSwitches() {
        window().show();
        QWidget* outputPanel = childNamed<QWidget>(&window(), "outputPanel");
        QWidget* ioPanel = childNamed<QWidget>(&window(), "ioPanel");
        QAction* showOutput = window().action(Command::ShowOutputPanel);
        QAction* showIo = window().action(Command::ShowIoPanel);
        QVERIFY(outputPanel->isVisible());
        QVERIFY(!ioPanel->isVisible());
        showOutput->trigger();
        QVERIFY(!showOutput->isChecked());
        QVERIFY(!outputPanel->isVisible());
        m_session->ide.showOutput("still written");
        showOutput->trigger();
        QVERIFY(outputPanel->isVisible());
        QCOMPARE(m_session->outputLine(), QString("still written"));
        showIo->trigger();
        QVERIFY(showIo->isChecked());
        QVERIFY(ioPanel->isVisible());
        QVERIFY(outputPanel->isVisible());
        showIo->trigger();
        QVERIFY(!ioPanel->isVisible());
        const QTabWidget* tabs = childNamed<QTabWidget>(&window(), "ioTabs");
        QCOMPARE(tabs->tabText(0), QString("input"));
        QCOMPARE(tabs->tabText(1), QString("output"));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(m_session->dialogs().messages, QStringList{});
    }

    // Guards the About and Author windows, also when Author is opened first.
    void aboutAndAuthor() {
        ScriptedDialogs& dialogs = m_session->dialogs();
        AuthorWindow* author = &m_session->ide.authorWindow();
        AboutWindow* about = &m_session->ide.aboutWindow();
        m_session->trigger(Command::ShowAuthor);
        QCOMPARE(dialogs.shownWindows, (QList<QDialog*>{author}));
        QCOMPARE(author->windowTitle(), QString("Автор"));
        QCOMPARE(author->size(), QSize(458, 300));
        const QPlainTextEdit* authorText = childNamed<QPlainTextEdit>(author, "authorText");
        QCOMPARE(authorText->toPlainText(),
                 childNamed<QPlainTextEdit>(about, "participantsText")->toPlainText());
        QVERIFY(!authorText->toPlainText().isEmpty());
        QVERIFY(!authorText->isEnabled());

        const QTabWidget* tabs = childNamed<QTabWidget>(about, "tabs");
        const QPlainTextEdit* version = childNamed<QPlainTextEdit>(about, "versionText");
        m_session->trigger(Command::ShowAbout);
        QCOMPARE(dialogs.shownWindows, (QList<QDialog*>{author, about}));
        QCOMPARE(about->windowTitle(), QString("О проекте Vesk"));
        QCOMPARE(about->size(), QSize(467, 315));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(version->toPlainText(), QString("Версия: 2.0.03.exp"));
        QVERIFY(
            childNamed<QPlainTextEdit>(about, "aboutText")
                ->toPlainText()
                .contains("Vesk-mini - простой школьный редактор java файлов версии для Linux."));
        QCOMPARE(tabs->tabText(0), QString("Версия"));
        QCOMPARE(tabs->tabText(2), QString("Участники"));
        // Shown again, the version text still holds exactly one line.
        m_session->trigger(Command::ShowAbout);
        QCOMPARE(version->toPlainText(), QString("Версия: 2.0.03.exp"));
    }

    // Guards the quick start: the other windows follow the main window's first paint, in their
    // fixed order, and a command that comes earlier makes its window at once, once.
    void otherWindowsAfterFirstPaint() {
        const auto dialogsOf = [](MainWindow& window) {
            QList<QObject*> dialogs;
            for (QObject* child : window.children())
                if (qobject_cast<QDialog*>(child))
                    dialogs << child;
            return dialogs;
        };
        const auto allWindows = [](Ide& ide) {
            return QList<QObject*>{&ide.jarPlusWindow(),     &ide.settingsWindow(),
                                   &ide.keywordListWindow(), &ide.aboutWindow(),
                                   &ide.authorWindow(),      &ide.templatesWindow()};
        };
        const QString exe = m_ideDir.filePath("Vesk-mini");
        {
            Ide ide(std::make_unique<ScriptedDialogs>(), QStringList{}, exe,
                    Ide::Windows::RestAfterFirstPaint);
            QCOMPARE(dialogsOf(ide.mainWindow()), QList<QObject*>{});
            ide.mainWindow().show();
            QTRY_COMPARE(dialogsOf(ide.mainWindow()).size(), 6);
            QCOMPARE(dialogsOf(ide.mainWindow()), allWindows(ide));
            // The menus' entries, and with them their keys, are there too.
            QCOMPARE(topMenu(ide.mainWindow(), 9)->actions().at(2)->text(),
                     QString("О программе Vesk"));
        }
        Ide ide(std::make_unique<ScriptedDialogs>(), QStringList{}, exe,
                Ide::Windows::RestAfterFirstPaint);
        auto& dialogs = static_cast<ScriptedDialogs&>(ide.dialogs());
        // Opened before the first paint, a menu fills itself.
        QMenu* help = topMenu(ide.mainWindow(), 9);
        emit help->aboutToShow();
        QAction* about = help->actions().at(2);
        QCOMPARE(about->text(), QString("О программе Vesk"));
        about->trigger();
        const QList<QObject*> early = dialogsOf(ide.mainWindow());
        QCOMPARE(early.size(), 1);
        QCOMPARE(dialogs.shownWindows, (QList<QDialog*>{qobject_cast<QDialog*>(early.front())}));
        QVERIFY(qobject_cast<AboutWindow*>(early.front()));
        ide.mainWindow().show();
        QTRY_COMPARE(dialogsOf(ide.mainWindow()).size(), 6);
        QCOMPARE(&ide.aboutWindow(), early.front());
    }

    void cheatSheet_data() {
        QTest::addColumn<QStringList>("viewers"); // on the PATH
        QTest::addColumn<bool>("teachersOwn");
        QTest::addColumn<QString>("viewer");
        QTest::newRow("ours, in the desktop's viewer")
            << QStringList{"xdg-open", "firefox"} << false << "xdg-open";
        QTest::newRow("a teacher's own beside the IDE")
            << QStringList{"xdg-open"} << true << "xdg-open";
        QTest::newRow("no desktop viewer: a browser")
            << QStringList{"chromium"} << false << "chromium";
    }
    // Guards the cheat sheet: the document shipped in the IDE folder (or a teacher's own with
    // the designed name) goes to the desktop's viewer, else to a browser found on the PATH.
    // The viewers are stubs that record their arguments: no desktop can be started here.
    void cheatSheet() {
        QFETCH(QStringList, viewers);
        QFETCH(bool, teachersOwn);
        QFETCH(QString, viewer);
        QVERIFY(QFile::exists(QStringLiteral(VESK_STAGE_DIR "/Шпаргалка-Java.html")));
        const QString ours = m_ideDir.filePath("Шпаргалка-Java.html");
        const QString theirs = m_ideDir.filePath("Java-CheatSheet_Edureka1.pdf");
        QFile::remove(ours);
        QFile::remove(theirs);
        QVERIFY(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/data/Шпаргалка-Java.html"), ours));
        if (teachersOwn)
            QVERIFY(QFile(theirs).open(QIODevice::WriteOnly));
        QTemporaryDir bin;
        for (const QString& name : viewers) {
            const QString path = bin.filePath(name);
            QFile stub(path);
            QVERIFY(stub.open(QIODevice::WriteOnly));
            stub.write(
                "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\"\n/bin/mv \"$0.part\" \"$0.out\"\n");
            stub.close();
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        m_session->trigger(Command::OpenCheatSheet);
        qputenv("PATH", path);
        QCOMPARE(m_session->dialogs().messages, QStringList{});
        const QString document = teachersOwn ? theirs : ours;
        QCOMPARE(m_session->outputLine(), QFileInfo(document).fileName());
        const QString out = bin.filePath(viewer + ".out");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile said(out);
        QVERIFY(said.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(said.readAll()), document + "\n");
        QFile::remove(ours);
        QFile::remove(theirs);
    }

    // Guards the cheat sheet's failures: no document, or nothing to show it with, is said in
    // Russian with what to do, and nothing is started.
    void cheatSheetFaults() {
        QSignalSpy started(&m_session->ide.processes(), &ProcessRunner::started);
        const QString ours = m_ideDir.filePath("Шпаргалка-Java.html");
        QFile::remove(ours);
        m_session->trigger(Command::OpenCheatSheet);
        QCOMPARE(m_session->dialogs().messages,
                 QStringList{"Нет файла шпаргалки «" + ours +
                             "» в папке программы. Распакуйте Vesk-mini из архива заново."});
        QVERIFY(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/data/Шпаргалка-Java.html"), ours));
        QTemporaryDir emptyBin;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyBin.path()));
        m_session->trigger(Command::OpenCheatSheet);
        qputenv("PATH", path);
        QFile::remove(ours);
        QCOMPARE(m_session->dialogs().messages.value(1),
                 QString("Не найдена программа для просмотра шпаргалки. Установите браузер, "
                         "например: sudo apt install firefox-esr."));
        QCOMPARE(m_session->dialogs().messageKinds,
                 (QList<MessageKind>{MessageKind::Error, MessageKind::Error}));
        QCOMPARE(started.count(), 0);
        QVERIFY(m_session->outputLine().isEmpty());
    }

    // Guards the "Вид" check items on screen: checking one changes its row by a mark that
    // stands out, not by a faint frame around an icon.
    void viewChecksShow() {
        window().show();
        QMenu* view = topMenu(window(), 3);
        for (QAction* item :
             {window().action(Command::ShowOutputPanel), window().action(Command::ShowIoPanel),
              window().action(Command::ShowProblemList)}) {
            QList<QImage> rows;
            for (bool checked : {false, true}) {
                item->setChecked(checked);
                view->popup(QPoint(0, 0));
                QVERIFY(QTest::qWaitForWindowExposed(view));
                rows << view->grab(view->actionGeometry(item))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
                view->hide();
            }
            item->trigger(); // back as it was, through its command
            item->trigger();
            QCOMPARE(rows[0].size(), rows[1].size());
            int marked = 0;
            for (int y = 0; y < rows[0].height(); ++y)
                for (int x = 0; x < rows[0].width(); ++x)
                    if (qAbs(qGray(rows[0].pixel(x, y)) - qGray(rows[1].pixel(x, y))) > 96)
                        ++marked;
            QVERIFY2(marked >= 12, qPrintable(item->text() + ": " + QString::number(marked)));
        }
    }

    // Guards readability on a projector: the About and Author texts stand out from their
    // background at least 4.5 : 1 (greyed as they are), and the editor's font is 14 to 16
    // pixels high.
    void readableByDefault() {
        AboutWindow& about = m_session->ide.aboutWindow();
        AuthorWindow& author = m_session->ide.authorWindow();
        about.show();
        author.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about) && QTest::qWaitForWindowExposed(&author));
        for (QPlainTextEdit* text : {childNamed<QPlainTextEdit>(&about, "aboutText"),
                                     childNamed<QPlainTextEdit>(&author, "authorText")}) {
            QVERIFY(!text->isEnabled());
            const double ratio = strongestContrast(text->viewport()->grab().toImage());
            QVERIFY2(ratio >= 4.5, qPrintable(text->objectName() + ": " + QString::number(ratio)));
        }

        JavaEditor& editor = m_session->editor();
        const int pixels = QFontInfo(editor.lexer()->font(QsciLexerJava::Default)).pixelSize();
        QVERIFY2(pixels >= 14 && pixels <= 16, qPrintable(QString::number(pixels)));
    }

    // Guards "Недавние файлы" against a "&" of a folder name taken for an access key's mark:
    // the entry shows the path as it is, and choosing it opens that file.
    void recentFileWithAmpersand() {
        QTemporaryDir work;
        const QString first = work.filePath("Tom & Jerry/A.java");
        const QString second = work.filePath("B.java");
        QVERIFY(QDir().mkpath(QFileInfo(first).path()));
        writeBytes(first, "class A {}\n");
        writeBytes(second, "class B {}\n");
        m_session.reset();
        m_session = std::make_unique<IdeSession>(m_ideDir.path(), QStringList{first});
        m_session->ide.openRecentFile(second);
        auto* recent = childNamed<QMenu>(&window(), "recentFilesMenu");
        emit recent->aboutToShow();
        QStringList shown;
        QAction* firstEntry = nullptr;
        for (QAction* a : recent->actions()) {
            // What the menu draws: the text without access-key marks.
            shown << a->iconText();
            if (a->iconText() == first)
                firstEntry = a;
        }
        QCOMPARE(shown, (QStringList{second, first}));
        QVERIFY(firstEntry);
        firstEntry->trigger();
        QCOMPARE(m_session->ide.document().filePath(), first);
        QCOMPARE(EditorLines(m_session->editor()).list(), QStringList{"class A {}"});
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
