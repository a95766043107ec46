#include "app/ide.h"

#include "app/about_window.h"
#include "app/author_window.h"
#include "app/main_window.h"
#include "core/command_error.h"
#include "core/line_file.h"
#include "editor/java_editor.h"
#include "editor/keyword_list_window.h"
#include "editor/word_lists.h"
#include "package/jar_plus_window.h"
#include "settings/settings_window.h"
#include "templates/templates_window.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

namespace {

// Calls its action once, after the watched widget's first paint has been put on the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> action)
        : QObject(watched), m_action(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A zero timer runs once the paint has been flushed and the event handled.
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

Ide::Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments, const QString& exePath,
         Windows windows)
    : m_dialogs(std::move(dialogs)) {
    const QString exe = exePath.isEmpty()
                            ? QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()
                            : exePath;
    m_paths = idePathsFor(exe, QDir::currentPath());
    m_processes.setGuard([this](const std::function<void()>& next) { run(next); });
    m_mainWindow = std::make_unique<MainWindow>(*this);
    startUp(arguments);
    if (windows == Windows::AllAtOnce)
        makeOtherWindows();
    else
        new AfterFirstPaint(editor().viewport(), [this] { makeOtherWindows(); });
}

Ide::~Ide() = default;

void Ide::startUp(const QStringList& arguments) {
    m_settings = loadSettings(m_paths);
    const QString argument = arguments.value(0);
    m_currentFile = absolutePathIn(m_paths.startFolder, argument);
    m_ioFolder = ioFolderFor(m_currentFile);
    // A missing start file leaves the editor empty, without a message: a later Save creates it.
    // One that is there but cannot be read (no read right, a FIFO, a device) is reported once
    // the window is up, and not taken as the current file, so that Save cannot overwrite it.
    try {
        editor().clearLines();
        editor().loadFromFile(m_currentFile);
        // The caption names the file as it was given.
        setCaption(argument);
    } catch (const CommandError& error) {
        if (QFileInfo(m_currentFile).exists()) {
            m_currentFile.clear();
            m_ioFolder = ioFolderFor(m_currentFile);
            QTimer::singleShot(0, m_mainWindow.get(), [this, text = error.text()] {
                m_dialogs->error(m_mainWindow.get(), text);
            });
        }
    }
    // An unreadable word list is reported and ends the start-up here.
    run([this] {
        const QString keys = classWordListPath(m_paths, QString());
        if (QFileInfo::exists(keys))
            editor().loadCompletionFile(keys);
        const QString classes = m_paths.besideExe(names::classKeyFolder) + u'/' + names::classList;
        if (QFileInfo::exists(classes))
            m_mainWindow->setClassEntries(readLineFile(classes));
        m_mainWindow->setVersionText(names::versionText);
    });
}

void Ide::makeOtherWindows() {
    // Made in their fixed order; each belongs to the main window and lives as long as it does.
    jarPlusWindow();
    settingsWindow();
    keywordListWindow();
    aboutWindow();
    authorWindow();
    templatesWindow();
}

JavaEditor& Ide::editor() {
    return m_mainWindow->editor();
}

JarPlusWindow& Ide::jarPlusWindow() {
    if (!m_jarPlusWindow)
        m_jarPlusWindow = new JarPlusWindow(*this, *m_dialogs, m_jarPlusList, m_mainWindow.get());
    return *m_jarPlusWindow;
}

SettingsWindow& Ide::settingsWindow() {
    if (!m_settingsWindow)
        m_settingsWindow = new SettingsWindow(m_paths, m_settings, *m_dialogs, m_mainWindow.get());
    return *m_settingsWindow;
}

KeywordListWindow& Ide::keywordListWindow() {
    if (!m_keywordListWindow)
        m_keywordListWindow =
            new KeywordListWindow(m_paths, *m_dialogs, editor(), m_mainWindow.get());
    return *m_keywordListWindow;
}

AboutWindow& Ide::aboutWindow() {
    if (!m_aboutWindow)
        m_aboutWindow = new AboutWindow(m_mainWindow.get());
    return *m_aboutWindow;
}

AuthorWindow& Ide::authorWindow() {
    if (!m_authorWindow)
        m_authorWindow = new AuthorWindow(aboutWindow(), m_mainWindow.get());
    return *m_authorWindow;
}

TemplatesWindow& Ide::templatesWindow() {
    if (!m_templatesWindow)
        m_templatesWindow = new TemplatesWindow(editor(), m_mainWindow.get());
    return *m_templatesWindow;
}

void Ide::showModal(QDialog& window) {
    m_dialogs->showModal(&window);
}

void Ide::setCurrentFile(const QString& path) {
    m_currentFile = absolutePathIn(m_paths.startFolder, path);
}

QStringList Ide::sourceLines() const {
    return m_mainWindow->editor().lineList();
}

bool Ide::sourceIsEmpty() const {
    return m_mainWindow->editor().text().isEmpty();
}

void Ide::saveSourceTo(const QString& path) {
    // A program that was never saved has no file to compile, run or pack yet.
    if (path.isEmpty())
        throw CommandError(QStringLiteral("Сначала сохраните файл"));
    editor().saveToFile(path);
}

void Ide::showOutput(const QString& text) {
    m_mainWindow->showOutput(text);
}

void Ide::setCaption(const QString& text) {
    m_mainWindow->setWindowTitle(text);
}

void Ide::run(CommandFunction command) {
    run([this, command] { command(*this); });
}

void Ide::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const CommandError& error) {
        m_dialogs->error(m_mainWindow.get(), error.text());
    } catch (const std::exception& error) {
        m_dialogs->error(m_mainWindow.get(), QString::fromLocal8Bit(error.what()));
    }
}
