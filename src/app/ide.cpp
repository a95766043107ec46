#include "app/ide.h"

#include "app/about_window.h"
#include "app/author_window.h"
#include "app/main_window.h"
#include "app/source_check.h"
#include "core/command_error.h"
#include "core/line_file.h"
#include "editor/completion_popup.h"
#include "editor/disk_change_bar.h"
#include "editor/editor_lines.h"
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

#include <utility>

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
    m_caption = m_mainWindow->windowTitle();
    m_document =
        std::make_unique<Document>(editor(), *m_dialogs, m_paths.startFolder, recoveryFolder());
    QObject* context = m_mainWindow.get();
    QObject::connect(m_document.get(), &Document::opened, context,
                     [this](const QString& path) { rememberRecentFile(path); });
    QObject::connect(m_document.get(), &Document::saved, context,
                     [this](const QString& path) { rememberRecentFile(path); });
    QObject::connect(m_document.get(), &Document::recoveryOff, context,
                     [this](const QString& text) { appendOutput(text); });
    QObject::connect(m_document.get(), &Document::captionNameChanged, context,
                     [this](const QString& name) {
                         setCaption(name.isEmpty() ? QStringLiteral("Vesk-mini") : name);
                     });
    QObject::connect(m_document.get(), &Document::modificationChanged, context,
                     [this] { refreshCaption(); });
    // Another program's change is told by a bar above the editor, which only a click answers.
    DiskChangeBar& diskChangeBar = m_mainWindow->diskChangeBar();
    QObject::connect(m_document.get(), &Document::changedOnDisk, &diskChangeBar,
                     [&diskChangeBar](const QString& path) {
                         diskChangeBar.showChange(QFileInfo(path).fileName());
                     });
    QObject::connect(&diskChangeBar, &DiskChangeBar::reloadChosen, context,
                     [this] { run([this] { m_document->reload(); }); });
    QObject::connect(&diskChangeBar, &DiskChangeBar::keepChosen, context,
                     [this] { m_document->keepMine(); });
    for (auto done : {&Document::opened, &Document::saved})
        QObject::connect(m_document.get(), done, &diskChangeBar, &QWidget::hide);
    m_userSettingsWritable = windows == Windows::AllAtOnce;
    startUp(arguments);
    // Made after the start file is in the editor: that is checked once the window is up.
    m_sourceCheck = std::make_unique<SourceCheck>(*this);
    QObject::connect(m_document.get(), &Document::saved, m_sourceCheck.get(),
                     [this] { m_sourceCheck->checkNow(SourceCheck::Trigger::Save); });
    // An opened file is checked at once, as the start file is once the window is up.
    QObject::connect(m_document.get(), &Document::opened, context,
                     [this] { m_sourceCheck->checkNow(SourceCheck::Trigger::Typing); });
    QObject::connect(&editor(), &JavaEditor::fontSizeChanged, context, [this] {
        if (editor().hasFirstFontSize())
            m_userSettings.fontSize.reset();
        else
            m_userSettings.fontSize = editor().fontSize();
        rememberUserSettings();
    });
    if (windows == Windows::AllAtOnce)
        makeOtherWindows();
    new AfterFirstPaint(editor().viewport(), [this, windows] {
        if (windows == Windows::RestAfterFirstPaint) {
            m_userSettingsWritable = true;
            rememberUserSettings();
            makeOtherWindows();
        }
        // The checker starts once the window is up, not before (its JVM would delay the window
        // on a busy machine), so that the first Save finds it ready.
        m_sourceCheck->warmUp();
        // A start file the editor handles badly is asked about over the window, not in its place.
        if (!m_askedStartFile.isEmpty())
            run([this, file = std::exchange(m_askedStartFile, QString())] {
                if (mayReplaceText())
                    m_document->openAskedAtStart(file);
            });
    });
}

Ide::~Ide() {
    // The checker's answers go to the main window: it ends first.
    m_sourceCheck.reset();
}

void Ide::startUp(const QStringList& arguments) {
    m_settings = loadSettings(m_paths);
    m_userSettingsPath = userSettingsPath();
    m_userSettings = loadUserSettings(m_userSettingsPath);
    m_savedUserSettings = m_userSettings;
    if (m_userSettings.fontSize)
        editor().setFontSize(*m_userSettings.fontSize);
    // A missing start file leaves the editor empty, without a message: a later Save creates it.
    // One that is there but cannot be read (no read right, a FIFO, a device) is reported once
    // the window is up.
    try {
        if (!m_document->openAtStart(arguments.value(0)))
            m_askedStartFile = arguments.value(0);
    } catch (const CommandError& error) {
        QTimer::singleShot(0, m_mainWindow.get(), [this, text = error.text()] {
            m_dialogs->error(m_mainWindow.get(), text);
        });
    }
    // An unreadable word list is reported and ends the start-up here.
    run([this] {
        const QString keys = classWordListPath(m_paths, QString());
        if (QFileInfo::exists(keys))
            editor().completion().loadFile(keys);
        const QString classes = m_paths.besideExe(names::classKeyFolder) + u'/' + names::classList;
        if (QFileInfo::exists(classes))
            m_mainWindow->setClassEntries(readLineFile(classes));
        m_mainWindow->setVersionText(names::versionText);
    });
    editor().setModified(false);
    m_document->offerRecoveredText();
}

void Ide::rememberRecentFile(const QString& path) {
    m_userSettings.recentFiles = withRecentFile(m_userSettings.recentFiles, path);
    rememberUserSettings();
}

void Ide::rememberUserSettings() {
    if (!m_userSettingsWritable || m_userSettings == m_savedUserSettings)
        return;
    try {
        saveUserSettings(m_userSettingsPath, m_userSettings);
        m_savedUserSettings = m_userSettings;
    } catch (const CommandError&) {
        // A config folder that cannot be written only costs the remembered list and size.
    }
}

bool Ide::mayReplaceText() {
    return m_document->mayDropChanges();
}

bool Ide::mayClose() {
    bool mayGo = false;
    run([this, &mayGo] { mayGo = mayReplaceText(); });
    return mayGo;
}

void Ide::openRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        m_userSettings.recentFiles.removeAll(path);
        rememberUserSettings();
        throw CommandError(cannotOpenText(path));
    }
    if (!mayReplaceText())
        return;
    m_document->open(path);
}

QStringList Ide::recentFiles() {
    const QStringList existing = existingFiles(m_userSettings.recentFiles);
    if (existing != m_userSettings.recentFiles) {
        m_userSettings.recentFiles = existing;
        rememberUserSettings();
    }
    return existing;
}

void Ide::makeOtherWindows() {
    m_mainWindow->fillMenus();
    m_mainWindow->buildIoPanel();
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
    if (!m_templatesWindow) {
        m_templatesWindow = new TemplatesWindow(*m_document, m_mainWindow.get());
    }
    return *m_templatesWindow;
}

void Ide::showModal(QDialog& window) {
    m_dialogs->showModal(&window);
}

void Ide::showOutput(const QString& text) {
    m_mainWindow->showOutput(text);
}

void Ide::appendOutput(const QString& text) {
    m_mainWindow->appendOutput(text);
}

void Ide::setCaption(const QString& text) {
    m_caption = text;
    refreshCaption();
}

void Ide::refreshCaption() {
    m_mainWindow->setWindowTitle(m_document->isModified() ? m_caption + QStringLiteral(" *")
                                                          : m_caption);
}

void Ide::run(CommandFunction command) {
    run([this, command] { command(*this); });
}

void Ide::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const CommandCancelled&) {
    } catch (const CommandError& error) {
        m_dialogs->error(m_mainWindow.get(), error.text());
    } catch (const std::exception& error) {
        m_dialogs->error(m_mainWindow.get(), QString::fromLocal8Bit(error.what()));
    }
}
