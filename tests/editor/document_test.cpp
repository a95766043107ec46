// The pupil's text and its file: reading, writing, the saved point, the watch for other
// programs' changes and the recovery copy, without an IDE around the editor.
#include "core/command_error.h"
#include "core/heavy_file.h"
#include "core/line_file.h"
#include "core/recovery_copy.h"
#include "editor/disk_watch.h"
#include "editor/document.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/markers.h"
#include "editor/snippet_texts.h"
#include "support/editor_document.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {
// Writes `bytes` at `offset` of a file without truncating it, and gives the file `time`.
void rewriteInPlace(const QString& path, qint64 offset, const QByteArray& bytes,
                    const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}
} // namespace

class DocumentTest : public QObject {
    Q_OBJECT
private slots:
    // Guards load and save: any line end splits, bytes stay, save writes every line + LF.
    void loadSave_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("empty") << QByteArray() << QStringList{} << QByteArray();
        QTest::newRow("one empty line") << QByteArray("\n") << QStringList{""} << QByteArray("\n");
        QTest::newRow("no final break") << QByteArray("a") << QStringList{"a"} << QByteArray("a\n");
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"}
                            << QByteArray("a\nb\n");
        QTest::newRow("crlf") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"}
                              << QByteArray("a\n\nb\n");
        QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{"a", "b"}
                            << QByteArray("a\nb\n");
        QTest::newRow("trailing blanks kept")
            << QByteArray("x  \n\t\n") << QStringList{"x  ", "\t"} << QByteArray("x  \n\t\n");
        QTest::newRow("cp1251 bytes and NUL kept")
            << QByteArray("\xcf\xf0\xe8\x00\xe2\xe5\xf2\r\n", 9)
            << QStringList{QString::fromUtf8(QByteArray("\xcf\xf0\xe8\x00\xe2\xe5\xf2", 7))}
            << QByteArray("\xcf\xf0\xe8\x00\xe2\xe5\xf2\n", 8);
        // Big files are read in slices; a line end must not change where a slice ends.
        const QByteArray full(Document::LoadSlice - 1, 'a');
        QTest::newRow("crlf split between slices")
            << full + "\r\nb\r" << QStringList{full, "b"} << full + "\nb\n";
        QTest::newRow("cr ending a slice")
            << full + "\rb" << QStringList{full, "b"} << full + "\nb\n";
        QTest::newRow("lf starting a slice")
            << full + "a\nb" << QStringList{full + "a", "b"} << full + "a\nb\n";
        // A data file or minified text opened by mistake: one line of 5 MB over many slices.
        QByteArray longLine;
        while (longLine.size() < 5 * 1024 * 1024)
            longLine += QByteArray("int a = 1; String s = \"строка\"; // \t");
        QTest::newRow("one line of 5 MB")
            << longLine + "\n"
            << QStringList{QString::fromUtf8(longLine)} << longLine + "\n";
    }
    void loadSave() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        writeBytes(dir.filePath("in.java"), file);
        EditorDocument d;
        JavaEditor& editor = d.editor;
        EditorLines(editor).set({"old"});
        // The 5 MB line is opened after its question, answered "Открыть".
        d.dialogs.askAnswers << 0;
        d.document.open(dir.filePath("in.java"));
        QVERIFY(!d.document.isModified());
        QCOMPARE(EditorLines(editor).count(), lines.size());
        QCOMPARE(EditorLines(editor).list(), lines);
        QCOMPARE(textBytes(editor), saved);
        QCOMPARE(EditorLines(editor).caretLine(), 1);
        QVERIFY(d.document.saveTo(dir.filePath("out.java")));
        QCOMPARE(readBytes(dir.filePath("out.java")), saved);
    }

    // Guards the editor against a file it would freeze on: a line too long is opened only
    // after a question, whose "Отмена" leaves the text, the file and the caption alone.
    void heavyFileAsksFirst() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data.txt");
        writeBytes(data, QByteArray(kHeavyLineBytes, 'x'));
        EditorDocument d;
        EditorLines(d.editor).set({"keep"});
        d.document.setFilePath(dir.filePath("Main.java"));
        QVERIFY_THROWS_EXCEPTION(CommandCancelled, d.document.open(data));
        QCOMPARE(d.dialogs.questions.size(), 1);
        QVERIFY(d.dialogs.questions[0].text.contains("«data.txt»"));
        QCOMPARE(d.dialogs.questions[0].buttons, (QStringList{"Открыть", "Отмена"}));
        QCOMPARE(d.dialogs.questions[0].preferred, 1); // Enter keeps the editor as it is
        QCOMPARE(EditorLines(d.editor).list(), QStringList{"keep"});
        QCOMPARE(d.document.filePath(), dir.filePath("Main.java"));
        d.dialogs.askAnswers << 0;
        d.document.open(data);
        QCOMPARE(textBytes(d.editor).size(), kHeavyLineBytes + 1);
        QCOMPARE(d.document.filePath(), data);
    }

    // Guards «Перезагрузить» after the open file was replaced by a huge one: it read the whole
    // file on the window's thread without the question Open asks, so the window froze or the
    // IDE ran out of memory.
    void reloadOfHeavyFileAsksFirst() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Main.java");
        writeBytes(file, "class Main {}\n");
        EditorDocument d;
        d.document.open(file);
        EditorLines(d.editor).set({"class Main { int typed; }"});
        writeBytes(file, QByteArray(kHeavyLineBytes, 'x'));
        QVERIFY_THROWS_EXCEPTION(CommandCancelled, d.document.reload());
        QCOMPARE(d.dialogs.questions.size(), 1);
        QVERIFY(d.dialogs.questions[0].text.contains("«Main.java»"));
        QCOMPARE(d.dialogs.questions[0].preferred, 1);
        QCOMPARE(EditorLines(d.editor).list(), QStringList{"class Main { int typed; }"});
        d.dialogs.askAnswers << 0;
        d.document.reload();
        QCOMPARE(textBytes(d.editor).size(), kHeavyLineBytes + 1);
        QVERIFY(textBytes(d.editor).startsWith(QByteArray(kHeavyLineBytes, 'x')));
    }

    // Guards a file swapped for a symbolic link while it is open (a pupil's Main.java made a
    // link into the teacher's home): Save used to write through it, creating a missing target
    // or overwriting an existing one. It now says where the link points and offers Save as; a
    // link that was there when the file was opened is written through as before.
    void swappedLinkNeverWrittenThrough_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file not there yet") << false;
        QTest::newRow("link to an existing file") << true;
    }
    void swappedLinkNeverWrittenThrough() {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString file = dir.filePath("Main.java");
        const QString target = dir.filePath("home/.bashrc");
        QVERIFY(QDir().mkpath(dir.filePath("home")));
        if (targetExists)
            writeBytes(target, "alias ls='ls -l'\n");
        writeBytes(file, "class Main {}\n");
        EditorDocument d;
        d.document.open(file);
        EditorLines(d.editor).set({"class Main { int x; }"});
        QVERIFY(QFile::remove(file) && QFile::link(target, file));

        QVERIFY(!d.document.save()); // Отмена
        QCOMPARE(d.dialogs.questions.size(), 1);
        QVERIFY2(d.dialogs.questions[0].text.contains(
                     "«Main.java» заменён символьной ссылкой на «" + target + "»"),
                 qPrintable(d.dialogs.questions[0].text));
        QCOMPARE(d.dialogs.questions[0].buttons, (QStringList{"Сохранить как", "Отмена"}));
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists)
            QCOMPARE(readBytes(target), QByteArray("alias ls='ls -l'\n"));

        // "Сохранить как": the text goes to the file the pupil names.
        d.dialogs.askAnswers << 0;
        d.dialogs.answer(dir.filePath("Saved.java"));
        QVERIFY(d.document.save());
        QCOMPARE(readBytes(dir.filePath("Saved.java")), QByteArray("class Main { int x; }\n"));
        QCOMPARE(QFileInfo::exists(target), targetExists);

        // A link there when the file was opened stays the file: written through.
        if (targetExists) {
            EditorDocument opened;
            opened.document.open(file);
            EditorLines(opened.editor).set({"class Main {}"});
            QVERIFY(opened.document.save());
            QCOMPARE(readBytes(target), QByteArray("class Main {}\n"));
            QVERIFY(opened.dialogs.questions.isEmpty());
        }
    }

    // Guards the window against the watch on the open file: swapped for a link to /proc/kmsg it
    // hung an IDE run as root for good, to a 4 GB file it was read whole on the GUI thread. A
    // file of another size is changed without a read; only a regular file is ever read, without
    // waiting.
    void diskWatchNeverWaits_data() {
        QTest::addColumn<QString>("swappedFor"); // "big": a sparse 4 GB file
        QTest::addColumn<bool>("changed");
        QTest::newRow("link to a 4 GB file") << "big" << true;
        QTest::newRow("link to the kernel log") << "/proc/kmsg" << true;
        QTest::newRow("link to an endless device") << "/dev/zero" << false;
    }
    void diskWatchNeverWaits() {
        QFETCH(QString, swappedFor);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString file = dir.filePath("Main.java");
        writeBytes(file, "class Main {}\n");
        DiskWatch watch;
        watch.know(file, DiskWatch::digestOf(file));
        QVERIFY(!watch.changedOnDisk());
        if (swappedFor == "big") {
            swappedFor = dir.filePath("big.bin");
            writeBytes(swappedFor, "x");
            QVERIFY(QFile::resize(swappedFor, qint64(4) << 30));
        }
        if (!QFileInfo(swappedFor).isReadable())
            QSKIP("not readable here (the kernel log needs root)");
        QVERIFY(QFile::remove(file) && QFile::link(swappedFor, file));
        QCOMPARE(watch.changedOnDisk(), changed);
    }

    // Guards the watch's look at a file of the size it knows but of another time, now hashed
    // off the window's thread: another program's bytes still bring the change (and the Save's
    // question), while a file only touched is neither reported nor rewritten by a Save.
    void sameSizeChangeFound_data() {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("changed");
        QTest::newRow("other bytes of the same size") << QByteArray("class Mian {}\n") << true;
        QTest::newRow("the same bytes, touched") << QByteArray("class Main {}\n") << false;
    }
    void sameSizeChangeFound() {
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, changed);
        EditorDocument d;
        const QString file = d.folder.filePath("Main.java");
        writeBytes(file, "class Main {}\n");
        d.document.open(file);
        QSignalSpy reported(&d.document, &Document::changedOnDisk);
        const QDateTime later = QDateTime::currentDateTime().addSecs(60);
        rewriteInPlace(file, 0, onDisk, later);
        if (changed)
            QTRY_COMPARE(reported.count(), 1);
        else
            QTest::qWait(1500);
        QCOMPARE(reported.count(), changed ? 1 : 0);
        d.dialogs.askAnswers << 1; // Отмена
        QVERIFY(d.document.save() != changed);
        QCOMPARE(d.dialogs.questions.size(), changed ? 1 : 0);
        if (changed)
            QVERIFY(d.dialogs.questions[0].text.startsWith("Файл «Main.java» изменён на диске"));
        QCOMPARE(readBytes(file), onDisk);
        QCOMPARE(QFileInfo(file).lastModified(), later);
    }

    // Guards the window against a big file of the known size with another time: its bytes were
    // hashed on the GUI thread (a 4 GB file held the window 22 s). The hash runs while the event
    // loop goes on, and a change made meanwhile drops the hash under way for a fresh one, so
    // that bytes changed back to the known ones are never reported.
    void diskWatchHashesInBackground_data() {
        QTest::addColumn<bool>("changedBack");
        QTest::newRow("one byte changed") << false;
        QTest::newRow("changed back while hashed") << true;
    }
    void diskWatchHashesInBackground() {
        QFETCH(bool, changedBack);
        QTemporaryDir dir;
        const QString file = dir.filePath("Main.java");
        writeBytes(file, "x");
        QVERIFY(QFile::resize(file, qint64(512) << 20));
        DiskWatch watch;
        watch.know(file, DiskWatch::digestOf(file));
        QSignalSpy reported(&watch, &DiskWatch::changed);
        int ticksWhileChecking = 0;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, this, [&] { ticksWhileChecking += watch.checking(); });
        ticker.start();
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 middle = qint64(256) << 20;
        rewriteInPlace(file, middle, "y", now.addSecs(60));
        QTRY_VERIFY(watch.checking());
        if (changedBack) {
            rewriteInPlace(file, middle, QByteArray(1, '\0'), now.addSecs(120));
            QTRY_VERIFY_WITH_TIMEOUT(!watch.changedOnDisk(), 60000);
            QVERIFY(!watch.checking());
            QCOMPARE(reported.count(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, 60000);
            QVERIFY(watch.changedOnDisk());
        }
        QVERIFY(ticksWhileChecking > 0);
    }

    // Guards the recovery of work: a copy older than its file (saved since by a second IDE) was
    // restored and saved over the newer file without a word; a copy of a text over 16 MB was
    // written but never offered back.
    void recoveryOffersEveryCopySafely_data() {
        QTest::addColumn<bool>("fileNewer");
        QTest::addColumn<int>("size"); // of the copied text
        QTest::newRow("copy older than its file") << true << 100;
        QTest::newRow("copy of a text over 16 MB") << false << 17 * 1024 * 1024;
    }
    void recoveryOffersEveryCopySafely() {
        QFETCH(bool, fileNewer);
        QFETCH(int, size);
        EditorDocument d;
        const QString file = d.folder.filePath("Main.java");
        writeBytes(file, "class Main { /* saved later */ }\n");
        const QByteArray text = "class Main {} //" + QByteArray(size, 'x') + "\n";
        {
            // An IDE that ended without saving (as a crash would) left its copy.
            RecoverySlot ended(d.folder.filePath("recovery"));
            ended.write({file, text});
            const QDateTime copied = QFileInfo(ended.path()).lastModified();
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadWrite));
            QVERIFY(saved.setFileTime(fileNewer ? copied.addSecs(60) : copied.addSecs(-60),
                                      QFileDevice::FileModificationTime));
        }
        d.dialogs.askAnswers << 0; // Восстановить
        d.document.offerRecoveredText();
        QCOMPARE(d.dialogs.questions.size(), 1);
        QCOMPARE(d.dialogs.questions[0].text.contains("изменён уже после того, как была сделана "
                                                      "эта копия"),
                 fileNewer);
        QCOMPARE(textBytes(d.editor), text);
        QVERIFY(d.document.isModified());

        // The first Save asks before writing the older text over the newer file; Enter keeps it.
        const bool saved = d.document.save();
        QCOMPARE(saved, !fileNewer);
        QCOMPARE(readBytes(file),
                 fileNewer ? QByteArray("class Main { /* saved later */ }\n") : text);
        QCOMPARE(d.dialogs.questions.size(), fileNewer ? 2 : 1);
        if (fileNewer) {
            QVERIFY(d.dialogs.questions[1].text.contains("Записать восстановленный текст"));
            QCOMPARE(d.dialogs.questions[1].preferred, 1);
        }
    }

    // Guards a recovery that cannot work (the data folder not writable): it used to be off
    // without a word; it is said once, not at every copy.
    void recoveryOffSaidOnce() {
        EditorDocument d;
        writeBytes(d.folder.filePath("recovery"), "a file where the folder should be\n");
        QSignalSpy off(&d.document, &Document::recoveryOff);
        EditorLines(d.editor).set({"class A {}"});
        d.document.writeRecoveryCopyNow();
        EditorLines(d.editor).set({"class A { int x; }"});
        d.document.writeRecoveryCopyNow();
        QCOMPARE(off.size(), 1);
        QVERIFY(off[0][0].toString().startsWith("Копия несохранённого текста не записана"));
    }

    // Guards that a failed load leaves the editor as it was and raises an error.
    void loadFailure() {
        EditorDocument d;
        EditorLines(d.editor).set({"keep"});
        d.document.setFilePath("/kept/Keep.java");
        QVERIFY_THROWS_EXCEPTION(CommandError, d.document.open("/no/such/file.java"));
        QVERIFY_THROWS_EXCEPTION(CommandError, d.document.open(QString()));
        QCOMPARE(EditorLines(d.editor).list(), QStringList{"keep"});
        // Opens, then fails on reading: what was read so far is dropped again.
        QVERIFY_THROWS_EXCEPTION(CommandError, d.document.open("/proc/self/mem"));
        QCOMPARE(EditorLines(d.editor).list(), QStringList{"keep"});
        QCOMPARE(d.document.filePath(), QString("/kept/Keep.java"));
    }

    // Guards a failed read: the text keeps its exact bytes (no final break added), its marks,
    // its caret and its history.
    void loadFailureKeepsEverything() {
        EditorDocument d;
        JavaEditor& editor = d.editor;
        editor.show();
        QTest::keyClicks(&editor, "abc");
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "de");
        editor.markerAdd(0, 3);
        editor.setCursorPosition(0, 1);
        QVERIFY_THROWS_EXCEPTION(CommandError, d.document.open("/proc/self/mem"));
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 6);
        QCOMPARE(textBytes(editor), QByteArray("abc\nde\n"));
        QCOMPARE(editor.markerFindNext(0, 1 << 3), 0);
        QCOMPARE(editor.markerFindNext(0, 1 << markers::Unsaved), 0);
        int line = -1, index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        QCOMPARE(index, 1);
        QVERIFY(editor.isModified());
        // The history still fits the text: undo and redo step over the typing.
        editor.undo();
        QCOMPARE(textBytes(editor), QByteArray());
        editor.redo();
        QCOMPARE(textBytes(editor), QByteArray("abc\nde\n"));
    }

    // Guards against a special file holding the IDE for good: pipes and devices are refused at
    // once, and a /proc file that blocks on reading fails instead of waiting.
    void loadNeverWaits_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("pipe without writer") << "fifo";
        QTest::newRow("endless device") << "/dev/zero";
        QTest::newRow("kernel log") << "/proc/kmsg";
    }
    void loadNeverWaits() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        if (path == "fifo") {
            path = dir.filePath("pipe.java");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        if (!QFileInfo::exists(path))
            QSKIP("not on this machine");
        EditorDocument d;
        EditorLines(d.editor).set({"keep"});
        try {
            d.document.open(path);
        } catch (const CommandError&) {
        }
        // /proc/kmsg may hold a few lines to read at once; it never ends in a wait.
        if (path != "/proc/kmsg")
            QCOMPARE(EditorLines(d.editor).list(), QStringList{"keep"});
    }

    // Guards the signals the IDE keeps its recent files with, and that the document's own
    // reads and writes are never taken for another program's change to the file.
    void readsAndWritesReportTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("A.java");
        writeBytes(path, "a\r\nb");
        EditorDocument d;
        QSignalSpy opened(&d.document, &Document::opened);
        QSignalSpy saved(&d.document, &Document::saved);
        QSignalSpy changed(&d.document, &Document::changedOnDisk);
        d.document.open(path);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened[0][0].toString(), path);
        QVERIFY(!d.document.isModified());
        EditorLines(d.editor).append("c");
        QVERIFY(d.document.saveTo(path));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved[0][0].toString(), path);
        QCOMPARE(readBytes(path), QByteArray("a\nb\nc\n"));
        QVERIFY_THROWS_EXCEPTION(CommandError, d.document.open(dir.filePath("none")));
        QCOMPARE(opened.count(), 1);
        // Another program's write is reported once; the document's own never.
        writeBytes(path, "other\n");
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toString(), path);
        QTest::qWait(500);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(saved.count(), 1);
    }

    // Guards a refused save: the read-only file keeps its content.
    void saveRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Main.java");
        writeBytes(path, "old\n");
        QFile::setPermissions(path, QFile::ReadOwner);
        EditorDocument d;
        EditorLines(d.editor).set({"new"});
        QVERIFY_THROWS_EXCEPTION(CommandError, d.document.saveTo(path));
        QCOMPARE(readBytes(path), QByteArray("old\n"));
        QVERIFY(d.document.isModified());
    }

    // Guards a recovered text: unsaved above its file's text (one undo gives the file's text at
    // the saved point, redo the recovered one); with its file gone, or none, it has no saved
    // point at all and undo never empties the editor.
    void restore_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("file below") << "A.java" << true;
        QTest::newRow("file gone") << "A.java" << false;
        QTest::newRow("no file") << "" << false;
    }
    void restore() {
        QFETCH(QString, file);
        QFETCH(bool, fileThere);
        EditorDocument d;
        const QString path = file.isEmpty() ? QString() : d.folder.filePath(file);
        const QByteArray own = "class A {\n}\n";
        // Trailing blanks are the text's own, not typed ones to trim.
        const QByteArray recovered = "class A {\n  int x;   \n}\n// ещё\n";
        if (fileThere)
            writeBytes(path, own);
        EditorLines(d.editor).set({"before"});
        d.editor.show();
        d.document.restore({path, recovered});
        for (int line : {1, 2, 0}) {
            d.editor.setCursorPosition(line, 0);
            QTest::qWait(50);
        }
        QCOMPARE(documentBytes(d.editor), recovered);
        QCOMPARE(d.document.filePath(), path);
        QVERIFY(d.document.isModified());
        d.editor.undo();
        QCOMPARE(documentBytes(d.editor), fileThere ? own : recovered);
        QCOMPARE(d.document.isModified(), !fileThere);
        d.editor.redo();
        QCOMPARE(documentBytes(d.editor), recovered);
        QVERIFY(d.document.isModified());
    }

    // Guards a template over a saved file: the whole text is the template's (nothing kept or
    // merged) in one undoable step, it belongs to no file and is unsaved; Save asks for a name,
    // proposing the template's class in the old file's folder, and the old file is never written.
    void templateBelongsToNoFile() {
        EditorDocument d;
        const QString hello = d.folder.filePath("Hello.java");
        writeBytes(hello, "public class Hello {}\n");
        d.document.open(hello);
        d.document.startFromTemplate(templateLines(TemplateId::Console));
        QCOMPARE(textBytes(d.editor), joinLines(templateLines(TemplateId::Console)));
        QVERIFY(d.document.filePath().isEmpty());
        QVERIFY(d.document.isModified());
        QVERIFY(!d.document.save()); // the dialog is cancelled
        QCOMPARE(d.dialogs.shownDialogs.size(), 1);
        QCOMPARE(d.dialogs.shownDialogs[0].initialDir, d.folder.path());
        QCOMPARE(d.dialogs.shownDialogs[0].fileName, QString("Shablon.java"));
        QCOMPARE(readBytes(hello), QByteArray("public class Hello {}\n"));
        d.editor.undo();
        QCOMPARE(textBytes(d.editor), QByteArray("public class Hello {}\n"));
        QVERIFY(d.document.isModified());
    }
};

QTEST_MAIN(DocumentTest)
#include "document_test.moc"
