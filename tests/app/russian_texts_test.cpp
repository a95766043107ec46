// The windows, Qt's own dialogs and the error reports as a Russian pupil or teacher sees them:
// the real dialogs (not scripted ones), the application set up as main() sets it up, a Russian
// locale. Every text shown is read and Latin-script words are allowed only when they name the
// product, a file, a tool or are texts the interface has always had.
#include "app/application_setup.h"
#include "app/command_registry.h"
#include "app/ide.h"
#include "app/main_window.h"
#include "core/line_file.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "settings/settings_window.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(Command)

namespace {

// Latin-script words a window may show.
const QSet<QString> kAllowed = {
    // the product, the platform, the tools and the files they make
    "Vesk", "Vesk-mini", "Linux", "Java", "java", "JavaFX", "javafx", "FX", "JDK", "jdk", "Jar",
    "jar", "javac", "jshell", "JSHELL", "jdeps", "Applet", "sh", "html", "utf8", "cp1251",
    "init.ini", "first.java", "sudo", "apt", "install", "firefox-esr", "xterm",
    "x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "mate-terminal",
    "lxterminal", "terminator",
    // texts the interface has always had: the panel's captions and tabs, the run menu, the
    // version, the examples' titles
    "Input", "Output", "input", "output", "class", "java8", "2.0.03.exp", "Swing", "swing",
    "JLabel", "Benchmark", "Console"};

// Widgets that show the pupil's files, paths, options or code rather than the interface's words.
const QSet<QString> kDataWidgets = {
    "editor",          "classBox",         "outputLine",   "inputText", "outputText",
    "javaOptionsList", "javacOptionsList", "jdkGrid",      "wordList",  "itemList",
    "preview",         "lookInCombo",      "fileNameEdit", "sidebar"};

// The words of a text that are Latin-script only and not allowed. Names in «» and paths are the
// pupil's own.
QStringList foreignWords(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    text.remove(u'&');                // mnemonics
    text = text.section(u'\t', 0, 0); // a menu entry's shortcut keys
    QStringList found;
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}][\\p{L}\\p{N}._-]*"));
    for (const QString& token : text.split(QRegularExpression(QStringLiteral("\\s+")))) {
        if (token.contains(u'/'))
            continue;
        auto it = word.globalMatch(token);
        while (it.hasNext()) {
            QString w = it.next().captured();
            while (w.endsWith(u'.') || w.endsWith(u'-'))
                w.chop(1);
            const bool latin = w.contains(QRegularExpression(QStringLiteral("\\p{Latin}")));
            const bool cyrillic = w.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}")));
            if (latin && !cyrillic && !kAllowed.contains(w))
                found << w;
        }
    }
    return found;
}

bool isData(const QObject* object) {
    for (; object; object = object->parent())
        if (kDataWidgets.contains(object->objectName()))
            return true;
    return false;
}

// Every text a window shows or can show: titles, captions, hints, menu entries and their
// hints, header and cell texts of its views (the pupil's own items apart), placeholders.
class TextWalk {
public:
    explicit TextWalk(const QStringList& exemptTexts = {}) : m_exempt(exemptTexts) {}

    void walk(QWidget* window) {
        add(window, window->windowTitle());
        walkWidget(window);
        for (QWidget* w : window->findChildren<QWidget*>())
            walkWidget(w);
        for (QAction* a : window->findChildren<QAction*>())
            walkAction(a);
    }

    void walkMenu(QMenu* menu) {
        add(menu, menu->title());
        for (QAction* a : menu->actions()) {
            walkAction(a);
            if (a->menu())
                walkMenu(a->menu());
        }
    }

    // "where: word" for every word not allowed.
    QStringList faults;
    int textsRead = 0;

private:
    void add(const QObject* where, const QString& text) {
        if (text.isEmpty() || m_exempt.contains(text))
            return;
        ++textsRead;
        for (const QString& w : foreignWords(text))
            faults << QStringLiteral("%1 (%2): «%3» in «%4»")
                          .arg(where->metaObject()->className(), where->objectName(), w, text);
    }

    void walkAction(QAction* a) {
        if (isData(a->parent()))
            return;
        add(a, a->text());
        add(a, a->toolTip());
        add(a, a->statusTip());
    }

    void walkWidget(QWidget* w) {
        if (isData(w))
            return;
        add(w, w->toolTip());
        add(w, w->statusTip());
        add(w, w->whatsThis());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w))
            add(w, box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(w, edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                add(w, tabs->tabText(i));
                add(w, tabs->tabToolTip(i));
            }
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            walkView(view);
        for (QAction* a : w->actions())
            walkAction(a);
        if (auto* menu = qobject_cast<QMenu*>(w))
            walkMenu(menu);
    }

    // Headers, and the cells of all columns but the first (which holds the names of files and
    // entries); a list's single column is read whole.
    void walkView(QAbstractItemView* view) {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QModelIndex root = view->rootIndex();
        for (int c = 0; c < model->columnCount(root); ++c)
            add(view, model->headerData(c, Qt::Horizontal).toString());
        const int firstColumn = model->columnCount(root) > 1 ? 1 : 0;
        for (int r = 0; r < model->rowCount(root); ++r)
            for (int c = firstColumn; c < model->columnCount(root); ++c) {
                const QModelIndex index = model->index(r, c, root);
                add(view, index.data(Qt::DisplayRole).toString());
                add(view, index.data(Qt::ToolTipRole).toString());
            }
    }

    QStringList m_exempt;
};

// Runs `open`, which shows a modal window and returns once it is closed; `inside` gets the
// window while it is shown and must close it. False when no window came.
bool whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
    QWidget* const before = QApplication::activeModalWidget();
    bool came = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (came || !modal || modal == before || !modal->isVisible())
            return;
        came = true;
        poll.stop();
        inside(modal);
    });
    poll.start();
    open();
    poll.stop();
    return came;
}

void closeModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// The captions of the "Вставить" menu: Java code that the entries insert.
QStringList snippetCaptions() {
    QStringList captions;
    for (const MenuLayout& menu : mainMenus())
        if (QString::fromUtf8(menu.caption) == QStringLiteral("Вставить"))
            for (const MenuRow& row : menu.rows)
                if (row.kind == MenuRow::Entry)
                    captions << QString::fromUtf8(commandEntry(row.command).caption);
    return captions;
}

} // namespace

class RussianTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindow();
    void windows_data();
    void windows();
    void fileDialogs_data();
    void fileDialogs();
    void errorReports_data();
    void errorReports();

private:
    Ide& ide() { return *m_ide; }
    // Walks a window and fails on every word not allowed.
    void check(QWidget* window, const QString& what);
    // Walks the file dialog once its folder is listed, and Qt's own report of a missing file.
    void checkFileDialog(QWidget* window);

    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ideDir;
    QString m_work;
    std::unique_ptr<Ide> m_ide;
};

void RussianTextsTest::initTestCase() {
    QVERIFY(m_home.isValid());
    // Qt's file dialogs keep their state in the user's settings, and show the home folder.
    const QString home = m_home.filePath(QStringLiteral("ученик"));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    QCOMPARE(QLocale::system().language(), QLocale::Russian);
    setUpApplication(*qApp);
}

void RussianTextsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ideDir = m_dir->filePath(QStringLiteral("программа"));
    m_work = m_dir->filePath(QStringLiteral("уроки"));
    QVERIFY(QDir().mkpath(m_ideDir) && QDir().mkpath(m_work + QStringLiteral("/задачи")));
    writeLineFile(m_work + QStringLiteral("/Sum.java"), {QStringLiteral("class Sum {}")});
    writeLineFile(m_work + QStringLiteral("/заметки.txt"), {QStringLiteral("текст")});
    m_ide = std::make_unique<Ide>(std::make_unique<QtDialogs>(), QStringList{},
                                  m_ideDir + QStringLiteral("/Vesk-mini"));
    ide().mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&ide().mainWindow()));
}

void RussianTextsTest::cleanup() {
    m_ide.reset();
    m_dir.reset();
}

void RussianTextsTest::check(QWidget* window, const QString& what) {
    TextWalk walk(snippetCaptions());
    walk.walk(window);
    QVERIFY2(walk.textsRead > 0, qPrintable(what));
    QVERIFY2(walk.faults.isEmpty(),
             qPrintable(what + QStringLiteral(":\n") + walk.faults.join(QStringLiteral("\n"))));
}

// Guards the main window: menus and their entries, the toolbar's hints, the labels and the
// editor's context menu.
void RussianTextsTest::mainWindow() {
    check(&ide().mainWindow(), QStringLiteral("main window"));
    TextWalk walk(snippetCaptions());
    for (QMenu* menu : ide().mainWindow().findChildren<QMenu*>())
        walk.walkMenu(menu);
    // The fields' own menus (cut, copy, paste…) as Qt makes them.
    QLineEdit field;
    walk.walkMenu(field.createStandardContextMenu()); // owned by the field
    QVERIFY(walk.textsRead > 100);
    QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(QStringLiteral("\n"))));
}

void RussianTextsTest::windows_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("Параметры") << Command::ShowSettings;
    QTest::newRow("Jar+") << Command::ShowJarPlus;
    QTest::newRow("Список ключевых слов") << Command::ShowKeywordList;
    QTest::newRow("О проекте Vesk") << Command::ShowAbout;
    QTest::newRow("Автор") << Command::ShowAuthor;
    QTest::newRow("Шаблоны проектов") << Command::ShowTemplates;
}

// Guards the IDE's own windows, each as its command opens it.
void RussianTextsTest::windows() {
    QFETCH(Command, command);
    writeLineFile(m_ideDir + QStringLiteral("/key_java.ini"), {QStringLiteral("public")});
    const bool came = whileModal([&] { ide().mainWindow().action(command)->trigger(); },
                                 [&](QWidget* window) {
                                     check(window, QString::fromUtf8(QTest::currentDataTag()));
                                     closeModal(window);
                                 });
    QVERIFY(came);
}

void RussianTextsTest::fileDialogs_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Открыть") << "open";
    QTest::newRow("Сохранить как") << "save as";
    QTest::newRow("Экспорт в html") << "html";
    QTest::newRow("Jar+: + Файл") << "jar+ file";
    QTest::newRow("Jar+: + Папка") << "jar+ folder";
    QTest::newRow("Изменить JDK") << "jdk";
}

void RussianTextsTest::checkFileDialog(QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    QVERIFY(dialog);
    dialog->setDirectory(m_work);
    // The folder's entries are listed in the background.
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    QVERIFY(view);
    QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
    check(window, QStringLiteral("file dialog"));
    // Qt's own report when the name typed leads nowhere.
    if (dialog->fileMode() == QFileDialog::ExistingFile) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("нет-такого-файла.java"));
        const bool came = whileModal([&] { QTest::keyClick(name, Qt::Key_Return); },
                                     [&](QWidget* box) {
                                         check(box, QStringLiteral("file dialog's report"));
                                         closeModal(box);
                                     });
        QVERIFY(came);
    }
    closeModal(window);
}

// Guards Qt's file and folder dialogs as each command opens them, with a folder and files
// listed (their kinds too) and Qt's report of a missing file.
void RussianTextsTest::fileDialogs() {
    QFETCH(QString, how);
    EditorLines(ide().editor()).set({QStringLiteral("class Sum {}")});
    // As if just saved: Open would ask about unsaved text before its dialog.
    ide().editor().setModified(false);
    ide().setCurrentFile(m_work + QStringLiteral("/Sum.java"));
    const auto dialogInside = [&](QWidget* window, const char* button, QAction* action) {
        const bool came = whileModal(
            [&] {
                if (action)
                    action->trigger();
                else
                    childNamed<QPushButton>(window, button)->click();
            },
            [&](QWidget* dialog) { checkFileDialog(dialog); });
        QVERIFY(came);
        closeModal(window);
    };
    bool came = false;
    if (how == "open" || how == "save as" || how == "html") {
        const Command command = how == "open"      ? Command::OpenFile
                                : how == "save as" ? Command::SaveFileAs
                                                   : Command::ExportHtml;
        came = whileModal([&] { ide().mainWindow().action(command)->trigger(); },
                          [&](QWidget* dialog) { checkFileDialog(dialog); });
    } else if (how.startsWith("jar+")) {
        came = whileModal([&] { ide().mainWindow().action(Command::ShowJarPlus)->trigger(); },
                          [&](QWidget* window) {
                              dialogInside(window,
                                           how == "jar+ file" ? "addFileButton" : "addFolderButton",
                                           nullptr);
                          });
    } else {
        came = whileModal([&] { ide().mainWindow().action(Command::ShowSettings)->trigger(); },
                          [&](QWidget* window) {
                              dialogInside(
                                  window, nullptr,
                                  childNamed<QAction>(&ide().settingsWindow(), "changeJdkAction"));
                          });
    }
    QVERIFY(came);
}

void RussianTextsTest::errorReports_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("icon");
    const int error = QMessageBox::Critical;
    QTest::newRow("compile, program never saved") << "unsaved" << Command::IoCompile << error;
    QTest::newRow("compile and run, program never saved")
        << "unsaved" << Command::CompileAndRunWithScript << error;
    QTest::newRow("JDK tool missing") << "no jdk" << Command::RunApplet << error;
    QTest::newRow("terminal missing") << "no terminal" << Command::StartJshell << error;
    QTest::newRow("JAR not built") << "no jar" << Command::RunJar << error;
    QTest::newRow("cheat sheet missing") << "no cheat sheet" << Command::OpenCheatSheet << error;
    QTest::newRow("keyword list unreadable") << "keyword list" << Command::ShowKeywordList << error;
    QTest::newRow("jdk.ini cannot be written") << "jdk.ini" << Command::ShowSettings << error;
    QTest::newRow("terminal not installed")
        << "terminal choice" << Command::ShowSettings << int(QMessageBox::Warning);
}

// Guards the reports of errors and refusals: Russian, with the error or warning icon.
void RussianTextsTest::errorReports() {
    QFETCH(QString, fault);
    QFETCH(Command, command);
    QFETCH(int, icon);
    EditorLines(ide().editor()).set({QStringLiteral("public class Sum {}")});
    ide().setCurrentFile(m_work + QStringLiteral("/Sum.java"));
    if (fault == "unsaved")
        ide().setCurrentFile(QString());
    if (fault == "no jdk")
        ide().settings().jdkPath = QStringLiteral("/нет/jdk");
    if (fault == "no terminal")
        ide().settings().terminalProgram = QStringLiteral("нет-терминала");
    if (fault == "keyword list")
        QVERIFY(QDir().mkpath(m_ideDir + QStringLiteral("/key_java.ini")));
    if (fault == "jdk.ini")
        QVERIFY(QDir().mkpath(m_ideDir + QStringLiteral("/jdk.ini")));

    // Every modal window is handled as it comes: a report is read and closed; the window of
    // the command is made to fail, then closed once the report has come.
    int reports = 0;
    bool acted = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++reports;
            QCOMPARE(int(box->icon()), icon);
            check(box, QString::fromUtf8(QTest::currentDataTag()));
            closeModal(box);
        } else if (reports > 0) {
            closeModal(modal);
        } else if (command == Command::ShowSettings && !acted) {
            acted = true;
            childNamed<QLineEdit>(modal, "terminalField")
                ->setText(fault == "jdk.ini" ? QString() : QStringLiteral("konsole-нет"));
            // Clicked once this handler has returned: the report opens a loop of its own.
            QTimer::singleShot(0, childNamed<QPushButton>(modal, "saveButton"),
                               &QPushButton::click);
        }
    });
    poll.start();
    ide().mainWindow().action(command)->trigger();
    poll.stop();
    QCOMPARE(reports, 1);
}

QTEST_MAIN(RussianTextsTest)
#include "russian_texts_test.moc"
