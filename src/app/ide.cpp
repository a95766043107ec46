#include "app/ide.h"

#include "app/about_window.h"
#include "app/author_window.h"
#include "app/disk_watch.h"
#include "app/main_window.h"
#include "app/recovery.h"
#include "app/source_check.h"
#include "core/command_error.h"
#include "core/line_file.h"
#include "editor/completion_popup.h"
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
    m_diskWatch = std::make_unique<DiskWatch>();
    m_recovery = std::make_unique<RecoveryKeeper>(
        editor(), [this] { return m_currentFile; }, recoveryFolder());
    QObject* context = m_mainWindow.get();
    const auto fileMatchesText = [this](const QString& path, const QByteArray& digest) {
        m_diskWatch->know(path, digest);
        m_userSettings.recentFiles = withRecentFile(m_userSettings.recentFiles, path);
        rememberUserSettings();
    };
    QObject::connect(&editor(), &JavaEditor::fileLoaded, context, fileMatchesText);
    QObject::connect(&editor(), &JavaEditor::fileSaved, context, fileMatchesText);
    QObject::connect(&editor(), &QsciScintilla::modificationChanged, context,
                     [this] { refreshCaption(); });
    QObject::connect(m_diskWatch.get(), &DiskWatch::changed, context,
                     [this](const QString& path) { askToReload(path); });
    m_userSettingsWritable = windows == Windows::AllAtOnce;
    startUp(arguments);
    // Made after the start file is in the editor: that is checked once the window is up.
    m_sourceCheck = std::make_unique<SourceCheck>(*this);
    // An opened file is checked at once, as the start file is once the window is up.
    QObject::connect(&editor(), &JavaEditor::fileLoaded, context,
                     [this] { m_sourceCheck->checkNow(SourceCheck::Trigger::Typing); });
    QObject::connect(&editor(), &JavaEditor::fontSizeChanged, context, [this] {
        if (editor().hasFirstFontSize())
            m_userSettings.fontSize.reset();
        else
            m_userSettings.fontSize = editor().fontSize();
        rememberUserSettings();
    });
    if (windows == Windows::AllAtOnce) {
        makeOtherWindows();
    } else {
        new AfterFirstPaint(editor().viewport(), [this] {
            m_userSettingsWritable = true;
            rememberUserSettings();
            makeOtherWindows();
        });
    }
    // The checker starts once the window is up, not before (its JVM would delay the window on a
    // busy machine), so that the first Save finds it ready.
    new AfterFirstPaint(editor().viewport(), [this] { m_sourceCheck->warmUp(); });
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
    const QString argument = arguments.value(0);
    m_currentFile = absolutePathIn(m_paths.startFolder, argument);
    m_ioFolder = ioFolderFor(m_currentFile);
    // A missing start file leaves the editor empty, without a message: a later Save creates it.
    // One that is there but cannot be read (no read right, a FIFO, a device) is reported once
    // the window is up, and not taken as the current file, so that Save cannot overwrite it.
    try {
        EditorLines(editor()).clear();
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
            editor().completion().loadFile(keys);
        const QString classes = m_paths.besideExe(names::classKeyFolder) + u'/' + names::classList;
        if (QFileInfo::exists(classes))
            m_mainWindow->setClassEntries(readLineFile(classes));
        m_mainWindow->setVersionText(names::versionText);
    });
    editor().setModified(false);
    offerRecoveredText();
}

void Ide::offerRecoveredText() {
    OrphanedCopies orphans(recoveryFolder());
    for (const QString& path : orphans.paths()) {
        std::optional<RecoveryCopy> copy;
        try {
            copy = recoveryCopyFromBytes(readFileBytes(path));
        } catch (const CommandError&) {
        }
        if (!copy)
            continue;
        const QString name =
            copy->file.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(copy->file).fileName();
        const int answer = m_dialogs->ask(
            nullptr,
            QStringLiteral("Найден несохранённый текст «%1», оставшийся после сбоя или "
                           "аварийного завершения. Восстановить его?")
                .arg(name),
            {QStringLiteral("Восстановить"), QStringLiteral("Удалить")}, -1);
        if (answer == 1)
            orphans.remove(path);
        if (answer != 0)
            continue;
        editor().setTextBytes(copy->text);
        m_currentFile = copy->file;
        m_ioFolder = ioFolderFor(m_currentFile);
        m_diskWatch->know(m_currentFile, DiskWatch::digestOf(m_currentFile));
        setCaption(m_currentFile.isEmpty() ? QStringLiteral("Vesk-mini") : m_currentFile);
        // The text is this IDE's copy now; the old one goes only once the new one is written.
        m_recovery->writeNow();
        orphans.remove(path);
        // One text at a time: any other copy waits for the next start.
        break;
    }
}

void Ide::askToReload(const QString& path) {
    if (m_askingToReload || path != m_currentFile)
        return;
    m_askingToReload = true;
    const int answer =
        m_dialogs->ask(nullptr,
                       QStringLiteral("Файл «%1» изменён другой программой. Перезагрузить его?")
                           .arg(QFileInfo(path).fileName()),
                       {QStringLiteral("Перезагрузить"), QStringLiteral("Оставить моё")}, 1);
    m_askingToReload = false;
    if (answer == 0 && path == m_currentFile)
        run([this, path] { editor().loadFromFile(path); });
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
    return mayDropChanges(*this, editor(), *m_dialogs, m_documentDialogs);
}

bool Ide::mayClose() {
    bool mayGo = false;
    run([this, &mayGo] {
        mayGo = mayReplaceText();
        // "Не сохранять": the pupil dropped the text, so no copy of it is kept either.
        if (mayGo && editor().isModified())
            m_recovery->discard();
    });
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
    openPath(*this, editor(), path);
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
        m_templatesWindow = new TemplatesWindow(editor(), m_mainWindow.get());
        m_templatesWindow->setTextChangeCheck([this] {
            bool mayGo = false;
            run([this, &mayGo] { mayGo = mayReplaceText(); });
            return mayGo;
        });
    }
    return *m_templatesWindow;
}

void Ide::showModal(QDialog& window) {
    m_dialogs->showModal(&window);
}

void Ide::setCurrentFile(const QString& path) {
    m_currentFile = absolutePathIn(m_paths.startFolder, path);
}

QStringList Ide::sourceLines() const {
    return EditorLines(m_mainWindow->editor()).list();
}

bool Ide::sourceIsEmpty() const {
    return m_mainWindow->editor().text().isEmpty();
}

void Ide::saveSourceTo(const QString& path) {
    // A program that was never saved has no file to compile, run or pack yet.
    if (path.isEmpty())
        throw CommandError(QStringLiteral("Сначала сохраните файл"));
    // Another program (or a second IDE) wrote the file since it was read or saved here.
    if (path == m_diskWatch->path() && m_diskWatch->changedOnDisk() &&
        m_dialogs->ask(nullptr,
                       QStringLiteral("Файл «%1» изменён на диске другой программой. Записать "
                                      "текст редактора поверх него?")
                           .arg(QFileInfo(path).fileName()),
                       {QStringLiteral("Записать"), QStringLiteral("Отмена")}, 1) != 0)
        throw CommandCancelled();
    editor().saveToFile(path);
    m_sourceCheck->checkNow(SourceCheck::Trigger::Save);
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
    m_mainWindow->setWindowTitle(editor().isModified() ? m_caption + QStringLiteral(" *")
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
