#include "editor/document.h"

#include "core/command_error.h"
#include "core/heavy_file.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/source_naming.h"
#include "editor/disk_watch.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/recovery_keeper.h"
#include "editor/typed_line_trimmer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <new>

namespace {

// The target of a symbolic link at `path`, or empty when `path` is no link.
QString linkTargetOf(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : QString();
}

QString outOfMemoryText(const QString& path) {
    return QStringLiteral("Не хватает памяти, чтобы открыть файл «%1»: он слишком большой.")
        .arg(QFileInfo(path).fileName());
}

} // namespace

Document::Document(JavaEditor& editor, Dialogs& dialogs, const QString& startFolder,
                   const QString& recoveryFolder, QObject* parent)
    : QObject(parent), m_editor(editor), m_dialogs(dialogs), m_startFolder(startFolder),
      m_recoveryFolder(recoveryFolder), m_ioFolder(ioFolderFor(QString())),
      m_diskWatch(std::make_unique<DiskWatch>()),
      m_recovery(
          std::make_unique<RecoveryKeeper>([this] { return unsavedCopy(); }, recoveryFolder)) {
    m_recovery->setWhenFailing([this](const QString& reason) {
        emit recoveryOff(QStringLiteral("Копия несохранённого текста не записана, и после сбоя "
                                        "его не восстановить: %1 Сохраняйте файл почаще (Ctrl+S).")
                             .arg(reason));
    });
    m_saveDialog.kind = FileDialog::Save;
    m_saveDialog.filter = QStringLiteral("Файлы java (*.java)");
    m_saveDialog.defaultSuffix = QStringLiteral("java");
    connect(&m_editor, &QsciScintilla::modificationChanged, this, [this] { updateModified(); });
    connect(&m_editor, &QsciScintilla::textChanged, this, [this] { m_recovery->textChanged(); });
    connect(m_diskWatch.get(), &DiskWatch::changed, this, [this](const QString& path) {
        if (path == m_path)
            emit changedOnDisk(path);
    });
}

Document::~Document() = default;

QStringList Document::lines() const {
    return EditorLines(m_editor).list();
}

bool Document::isEmpty() const {
    return m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == 0;
}

bool Document::isModified() const {
    return m_savedPointLost || m_editor.isModified();
}

void Document::setSavedPointLost(bool lost) {
    m_savedPointLost = lost;
    updateModified();
}

void Document::updateModified() {
    const bool modified = isModified();
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modificationChanged(modified);
}

void Document::setCaptionName(const QString& name) {
    m_captionName = name;
    emit captionNameChanged(name);
}

void Document::setFilePath(const QString& path) {
    m_path = absolutePathIn(m_startFolder, path);
}

void Document::readFile(const QString& path) {
    QFile file;
    // Only a regular file, opened without waiting: a pipe, a device or /proc/kmsg would otherwise
    // hold the IDE on its first read for good.
    if (!file.open(openRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw CommandError(cannotOpenText(path));
    // Kept only to put back if the file fails half-way through reading: the bytes exactly as
    // they are, the marks of every line, the selection and the view.
    const QByteArray previous = documentBytes(m_editor);
    QList<QPair<int, long>> previousMarks;
    for (int line = m_editor.markerFindNext(0, -1); line >= 0;
         line = m_editor.markerFindNext(line + 1, -1))
        previousMarks.append(
            {line, long(m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERGET, line))});
    const long previousCaret = m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long previousAnchor = m_editor.SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long previousTop = m_editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    {
        JavaEditor::Loading loading(m_editor);
        // A file read starts a fresh history: recording the read would keep a second copy of
        // it, and reserving the space at once spares the buffer's growth by doubling. The old
        // history stays until the file is in, so that a failure can keep it.
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
        m_editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        m_editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                               static_cast<unsigned long>(qMax<qint64>(0, file.size()) + 1));
        bool crEnded = false;
        bool failed = false;
        bool outOfMemory = false;
        try {
            while (!failed) {
                const QByteArray slice = file.read(LoadSlice);
                failed = file.error() != QFileDevice::NoError;
                if (slice.isEmpty() || failed)
                    break;
                digest.addData(slice);
                const QByteArray bytes = normalizeLineEnds(slice, crEnded);
                // APPENDTEXT takes a length, so NUL bytes survive.
                m_editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                                       static_cast<unsigned long>(bytes.size()), bytes.constData());
            }
        } catch (const std::bad_alloc&) {
            // A file larger than the memory left: the partial text goes, the old one comes back.
            failed = outOfMemory = true;
        }
        if (failed) {
            m_editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
            m_editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                                   static_cast<unsigned long>(previous.size()),
                                   previous.constData());
            for (const auto& [line, marks] : previousMarks)
                m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERADDSET, line, marks);
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, previousAnchor, previousCaret);
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, previousTop);
            if (outOfMemory)
                throw CommandError(outOfMemoryText(path));
            throw CommandError(cannotReadText(path));
        }
    }
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    m_editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
    m_diskWatch->know(path, digest.result());
    knowFile(path);
    setSavedPointLost(false);
}

void Document::knowFile(const QString& path) {
    m_knownPath = path;
    m_knownLinkTarget = path.isEmpty() ? QString() : linkTargetOf(path);
}

void Document::takeBytes(const QByteArray& bytes) {
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    setTextBytes(m_editor, bytes);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    m_editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
}

void Document::replaceText(const QByteArray& raw) {
    const QByteArray bytes = normalizeLineEnds(raw);
    const QByteArray old = documentBytes(m_editor);
    if (bytes == old)
        return;
    // Whole lines from the first that differs to the last that differs: the lines around keep
    // their marks, and no cut falls inside a character.
    qsizetype start = 0;
    const qsizetype shorter = qMin(old.size(), bytes.size());
    while (start < shorter && old[start] == bytes[start])
        ++start;
    start = start > 0 ? old.lastIndexOf('\n', start - 1) + 1 : 0;
    qsizetype tail = 0;
    while (tail < shorter - start && old[old.size() - 1 - tail] == bytes[bytes.size() - 1 - tail])
        ++tail;
    const qsizetype oldEnd = old.size() - tail;
    const qsizetype lineEnd = old.indexOf('\n', oldEnd);
    const qsizetype end = lineEnd < 0 ? old.size() : lineEnd;
    const qsizetype newEnd = bytes.size() - (old.size() - end);
    const QByteArray middle = bytes.mid(start, newEnd - start);
    JavaEditor::ProgramEdit notTyped(m_editor);
    m_editor.beginUndoAction();
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start),
                           static_cast<long>(end));
    m_editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                           static_cast<unsigned long>(middle.size()), middle.constData());
    m_editor.endUndoAction();
}

void Document::askBeforeHeavyFile(const QString& absolute) {
    // A file the editor would take minutes over, or freeze on, is opened only if the pupil says so.
    const QString heavy = heavyFileQuestion(absolute);
    if (!heavy.isEmpty() &&
        m_dialogs.ask(nullptr, heavy, {QStringLiteral("Открыть"), QStringLiteral("Отмена")}, 1,
                      1) != 0)
        throw CommandCancelled();
}

void Document::open(const QString& path, Caption caption) {
    const QString absolute = absolutePathIn(m_startFolder, path);
    askBeforeHeavyFile(absolute);
    // An unreadable file stops here and leaves the text, the file and the caption alone.
    readFile(absolute);
    m_path = absolute;
    m_ioFolder = ioFolderFor(m_path);
    if (caption == Caption::NamesFile)
        setCaptionName(m_path);
    emit opened(m_path);
}

bool Document::openAtStart(const QString& argument) {
    if (!heavyFileQuestion(absolutePathIn(m_startFolder, argument)).isEmpty())
        return false;
    takeStartFile(argument);
    return true;
}

void Document::openAskedAtStart(const QString& argument) {
    askBeforeHeavyFile(absolutePathIn(m_startFolder, argument));
    takeStartFile(argument);
}

void Document::takeStartFile(const QString& argument) {
    m_path = absolutePathIn(m_startFolder, argument);
    m_ioFolder = ioFolderFor(m_path);
    try {
        readFile(m_path);
    } catch (const CommandError&) {
        if (QFileInfo(m_path).exists()) {
            m_path.clear();
            m_ioFolder = ioFolderFor(m_path);
            throw;
        }
        return;
    }
    // The caption names the file as it was given.
    setCaptionName(argument);
    emit opened(m_path);
}

void Document::reload() {
    // The file on disk may since have become one the editor cannot hold (swapped for a huge one).
    askBeforeHeavyFile(m_path);
    // Read whole: the old text stays in the editor until the new one replaces it.
    QByteArray bytes;
    try {
        bytes = readFileBytes(m_path, std::numeric_limits<qint64>::max() / 2);
    } catch (const std::bad_alloc&) {
        throw CommandError(outOfMemoryText(m_path));
    }
    if (isModified())
        m_recovery->writeNow();
    replaceText(bytes);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_diskWatch->know(m_path, QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    knowFile(m_path);
    setSavedPointLost(false);
}

void Document::startFromTemplate(const QStringList& lines) {
    if (!m_path.isEmpty())
        m_lastFolder = sourceFolderOf(m_path);
    replaceText(joinLines(lines));
    m_editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
    m_path.clear();
    m_diskWatch->know(QString(), QByteArray());
    knowFile(QString());
    setCaptionName(QString());
    setSavedPointLost(true);
}

void Document::appendLines(const QStringList& lines) {
    EditorLines text(m_editor);
    m_editor.beginUndoAction();
    for (const QString& line : lines)
        text.append(line);
    m_editor.endUndoAction();
}

void Document::keepMine() {
    setSavedPointLost(true);
}

QString unsavedChangesQuestion(const QString& filePath) {
    const QString name =
        filePath.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(filePath).fileName();
    return QStringLiteral("Сохранить изменения в «%1»?").arg(name);
}

bool Document::mayDropChanges() {
    if (!isModified())
        return true;
    enum { Save, DontSave, Cancel };
    const int answer = m_dialogs.ask(
        nullptr, unsavedChangesQuestion(m_path),
        {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")},
        Cancel);
    if (answer == Save)
        return save();
    if (answer == DontSave) {
        // The pupil dropped the text, so no copy of it is kept either.
        m_recovery->discard();
        return true;
    }
    return false;
}

bool Document::save() {
    return m_path.isEmpty() ? saveAs() : saveTo(m_path);
}

bool Document::saveAs() {
    if (m_path.isEmpty()) {
        QString name = m_editor.selectedText();
        if (name.isEmpty())
            name = declaredClassName(lines());
        m_saveDialog.fileName = name.isEmpty() ? QString() : name + QStringLiteral(".java");
        m_saveDialog.initialDir = m_lastFolder;
    }
    const auto chosen = m_dialogs.chooseOne(nullptr, m_saveDialog);
    if (!chosen)
        return false;
    const QString path = absolutePathIn(m_startFolder, *chosen);
    if (path != m_path && QFileInfo::exists(path)) {
        const QString question =
            QStringLiteral("Файл «%1» уже существует. Заменить?").arg(QFileInfo(path).fileName());
        if (m_dialogs.ask(nullptr, question, {QStringLiteral("Заменить"), QStringLiteral("Отмена")},
                          1) != 0)
            return false;
    }
    return saveTo(path);
}

bool Document::saveTo(const QString& path) {
    const QString target = absolutePathIn(m_startFolder, path);
    // The file is the document's from here on, also when writing it fails; the caption names
    // the file a Save writes.
    if (target != m_path) {
        m_path = target;
        setCaptionName(m_path);
    }
    // The file swapped for a symbolic link since it was read or saved here (or its link turned
    // elsewhere): a Save never writes through it, wherever it points.
    if (target == m_knownPath) {
        const QString linkTarget = linkTargetOf(target);
        if (!linkTarget.isEmpty() && linkTarget != m_knownLinkTarget) {
            const int answer = m_dialogs.ask(
                nullptr,
                QStringLiteral("Файл «%1» заменён символьной ссылкой на «%2». Через такую ссылку "
                               "Vesk-mini не пишет: сохраните текст под другим именем.")
                    .arg(QFileInfo(target).fileName(), linkTarget),
                {QStringLiteral("Сохранить как"), QStringLiteral("Отмена")}, 1);
            return answer == 0 && saveAs();
        }
    }
    // A text restored from a copy older than its file would write over the newer work.
    if (m_copyOlderThanFile && target == m_knownPath &&
        m_dialogs.ask(nullptr,
                      QStringLiteral("Файл «%1» изменён уже после того, как была сделана "
                                     "восстановленная копия. Записать восстановленный текст поверх "
                                     "него?")
                          .arg(QFileInfo(target).fileName()),
                      {QStringLiteral("Записать"), QStringLiteral("Отмена")}, 1, 1) != 0)
        return false;
    // Another program (or a second IDE) wrote the file since it was read or saved here. Telling
    // so reads no more of the file than the text's own size: a bigger one is never read here.
    const qint64 textSize = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (target == m_diskWatch->path() && m_diskWatch->changedOnDisk(textSize) &&
        m_dialogs.ask(nullptr,
                      QStringLiteral("Файл «%1» изменён на диске другой программой. Записать "
                                     "текст редактора поверх него?")
                          .arg(QFileInfo(target).fileName()),
                      {QStringLiteral("Записать"), QStringLiteral("Отмена")}, 1, 1) != 0)
        return false;
    m_editor.lineTrimmer().trimAll();
    const QByteArray bytes = textBytes(m_editor);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    // A file that holds these very bytes is left alone: rewriting it would only make it look
    // newer than the class compiled from it.
    if (!m_diskWatch->holds(target, digest) || linkTargetOf(target) != m_knownLinkTarget)
        writeFileSafely(target, bytes);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_diskWatch->know(target, digest);
    knowFile(target);
    m_copyOlderThanFile = false;
    setSavedPointLost(false);
    m_recovery->discard();
    emit saved(target);
    return true;
}

std::optional<RecoveryCopy> Document::unsavedCopy() const {
    if (!isModified())
        return std::nullopt;
    return RecoveryCopy{m_path, documentBytes(m_editor)};
}

void Document::writeRecoveryCopyNow() {
    m_recovery->writeNow();
}

QString Document::recoveryCopyPath() const {
    return m_recovery->copyPath();
}

void Document::offerRecoveredText() {
    OrphanedCopies orphans(m_recoveryFolder);
    for (const QString& path : orphans.paths()) {
        std::optional<RecoveryCopy> copy;
        try {
            // Our own file, whatever its size: a text over the usual file limit is offered too.
            copy =
                recoveryCopyFromBytes(readFileBytes(path, std::numeric_limits<qint64>::max() / 2));
        } catch (const CommandError&) {
        }
        if (!copy)
            continue;
        const QString name =
            copy->file.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(copy->file).fileName();
        // The file was saved (by another IDE, say) after the copy was made.
        const bool older = !copy->file.isEmpty() && QFileInfo(copy->file).isFile() &&
                           QFileInfo(copy->file).lastModified() > QFileInfo(path).lastModified();
        const QString olderText =
            older ? QStringLiteral(" Файл «%1» изменён уже после того, как была сделана эта копия: "
                                   "восстановленный текст старше файла.")
                        .arg(name)
                  : QString();
        const int answer = m_dialogs.ask(
            nullptr,
            QStringLiteral("Найден несохранённый текст «%1», оставшийся после сбоя или "
                           "аварийного завершения.%2 Восстановить его?")
                .arg(name, olderText),
            {QStringLiteral("Восстановить"), QStringLiteral("Удалить")}, -1);
        if (answer == 1)
            orphans.remove(path);
        if (answer != 0)
            continue;
        restore(*copy);
        m_copyOlderThanFile = older;
        // The text is this IDE's copy now; the old one goes only once the new one is written.
        m_recovery->writeNow();
        orphans.remove(path);
        // One text at a time: any other copy waits for the next start.
        break;
    }
}

void Document::restore(const RecoveryCopy& copy) {
    bool fileRead = false;
    if (!copy.file.isEmpty()) {
        try {
            open(copy.file);
            fileRead = true;
        } catch (const CommandError&) {
            // Gone or unreadable: the copy is all there is of the text.
        }
    }
    if (fileRead) {
        // One Ctrl+Z gives the file's own text, and Ctrl+Y the recovered one again.
        replaceText(copy.text);
        return;
    }
    takeBytes(copy.text);
    m_path = copy.file;
    m_ioFolder = ioFolderFor(m_path);
    // Whatever the file holds now (unreadable here, or too big for the editor) is known by its
    // size and time: it is never read whole just to watch it.
    m_diskWatch->know(m_path, QByteArray());
    setCaptionName(m_path);
    setSavedPointLost(true);
}
