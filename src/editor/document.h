#pragma once

#include "core/recovery_copy.h"
#include "core/source_document.h"
#include "widgets/dialogs.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>

class DiskWatch;
class JavaEditor;
class RecoveryKeeper;

// The pupil's text and its file, with one owner: the file's path, the folder of input.txt and
// output.txt, the saved point, reading and writing the file (asking through the dialogs), the
// watch for other programs' changes to it and the recovery copy of unsaved text. The text lives
// in the editor; whatever replaces or appends it as a whole goes through here.
class Document : public QObject, public SourceDocument {
    Q_OBJECT
public:
    // `startFolder` is where relative paths lead; `recoveryFolder` holds the recovery copies.
    Document(JavaEditor& editor, Dialogs& dialogs, const QString& startFolder,
             const QString& recoveryFolder, QObject* parent = nullptr);
    ~Document() override;

    JavaEditor& editor() const { return m_editor; }

    // SourceDocument
    QString filePath() const override { return m_path; }
    QString ioFolder() const override { return m_ioFolder; }
    QStringList lines() const override;
    bool isEmpty() const override;
    bool save() override;

    // Whether the text differs from its file. The saved point is where the text equals the file
    // on disk and nowhere else: a text restored without its file's text below it has none.
    bool isModified() const;
    // What the window's caption names the file by; empty: the window's own title.
    QString captionName() const { return m_captionName; }

    // Whether opening a file shows its path in the caption.
    enum class Caption { NamesFile, StaysAsItIs };
    // Reads a file into the editor; the new text starts a fresh history and is saved as it is,
    // and the input/output folder is the file's. Only regular files are read, and never by
    // waiting on them. A file that cannot be read leaves the text, its history, its marks, the
    // caret and the file as they were (CommandError).
    void open(const QString& path, Caption caption = Caption::NamesFile);
    // The file the IDE is started with, as given (relative to the start folder). A missing one
    // leaves the editor empty and is the file a Save creates; one that is there but cannot be
    // read is not taken (CommandError), so that no Save can overwrite it. A file the editor
    // handles badly (see heavyFileQuestion) is left alone and false returned: its question waits
    // for the window (openAskedAtStart).
    bool openAtStart(const QString& argument);
    // The start file that openAtStart left for its question: asks it and opens the file as
    // openAtStart would if the pupil says so (CommandCancelled otherwise, the editor untouched
    // and the file never the one a Save writes).
    void openAskedAtStart(const QString& argument);
    // The text belongs to `path` (absolute or relative to the start folder) from now on,
    // without reading or writing it.
    void setFilePath(const QString& path);
    void setIoFolder(const QString& folder) { m_ioFolder = folder; }

    // Asks for a name and writes the text there; false when the pupil cancelled. A name that
    // names another file that exists is only written over when the pupil agrees. For a text
    // without a file the dialog proposes the selected text, or else the class the text declares,
    // with ".java", in the folder of the file the text last belonged to; for a text with one, the
    // name last chosen in the dialog.
    bool saveAs();
    // Writes the text to `path`, which becomes the document's file. A file another program
    // changed since it was read or written here is only written over when the pupil agrees
    // (false otherwise). Lines typed on lose their trailing blanks, and every line is written
    // with "\n". CommandError when it cannot be written, with the file intact.
    bool saveTo(const QString& path);
    // The dialog of Save as; it keeps the name last chosen.
    FileDialog& saveDialog() { return m_saveDialog; }

    // Asked before the text is replaced or dropped: true to go on. "Сохранить" saves first
    // (through Save as without a file), "Не сохранять" goes on and drops the recovery copy,
    // "Отмена" and a cancelled Save as stop. No question when nothing changed.
    bool mayDropChanges();

    // Replaces the text by `bytes` as one undoable step that changes only the lines that differ;
    // nothing at all when no byte changes.
    void replaceText(const QByteArray& bytes);
    // A new program from a template, as one undoable step: its text belongs to no file yet, so
    // that the first Save asks for a name and the previous file is never written by it.
    void startFromTemplate(const QStringList& lines);
    // Lines added after the text as one undoable step (an example of "Шаблоны проектов").
    void appendLines(const QStringList& lines);

    // Another program changed the file: its new text replaces the editor's as one undoable step,
    // and is the saved point. The text it replaces stays in the recovery copy until a Save or a
    // deliberate discard.
    void reload();
    // Another program changed the file, and the editor's text stays: it no longer equals the
    // file anywhere in its history.
    void keepMine();

    // At start: offers the unsaved text a crashed or killed IDE left behind ("Восстановить" or
    // "Удалить"), one text at a time.
    void offerRecoveredText();
    // Puts a recovered text in the editor, unsaved: one undo step above its file's own text, or,
    // when the file cannot be read, with no saved point at all.
    void restore(const RecoveryCopy& copy);
    // The recovery copy of the pupil's unsaved text, written now rather than after the wait.
    void writeRecoveryCopyNow();
    QString recoveryCopyPath() const;

    // A file is read in slices of this size, never whole beside the editor's own copy.
    static constexpr qint64 LoadSlice = 1 << 20;

signals:
    // The text was read from `path` (absolute).
    void opened(const QString& path);
    // The text was written to `path` (absolute).
    void saved(const QString& path);
    // Another program changed the file; reported once for each new content.
    void changedOnDisk(const QString& path);
    void modificationChanged(bool modified);
    void captionNameChanged(const QString& name);
    // No recovery copy can be written; `text` says why and what to do.
    void recoveryOff(const QString& text);

private:
    // CommandCancelled unless the file is one the editor handles well or the pupil chose to open
    // it.
    void askBeforeHeavyFile(const QString& absolute);
    void takeStartFile(const QString& argument);
    void readFile(const QString& path);
    // Puts `bytes` in the editor as a fresh text, with no history.
    void takeBytes(const QByteArray& bytes);
    void setSavedPointLost(bool lost);
    void setCaptionName(const QString& name);
    void updateModified();
    std::optional<RecoveryCopy> unsavedCopy() const;
    // Notes what `path` is now (a link and its target, or a file) as the file last read or
    // written.
    void knowFile(const QString& path);

    JavaEditor& m_editor;
    Dialogs& m_dialogs;
    const QString m_startFolder;
    const QString m_recoveryFolder;
    QString m_path;
    QString m_ioFolder;
    QString m_captionName;
    // The folder of the file the text last belonged to, where Save as proposes a new name.
    QString m_lastFolder;
    FileDialog m_saveDialog;
    // The file as last read or written: its path and, when it was a symbolic link, the link's
    // target. A link put in its place later is never written through.
    QString m_knownPath;
    QString m_knownLinkTarget;
    // The restored text came from a copy older than its file: the first Save asks.
    bool m_copyOlderThanFile = false;
    bool m_modified = false;
    // The text's saved point no longer stands for the file's bytes.
    bool m_savedPointLost = false;
    std::unique_ptr<DiskWatch> m_diskWatch;
    std::unique_ptr<RecoveryKeeper> m_recovery;
};

// The question before unsaved changes are dropped, for a file (its name, or "Без имени" before
// the first save).
QString unsavedChangesQuestion(const QString& filePath);
