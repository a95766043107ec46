#include "app/source_check.h"
#include "editor/document.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Calls `reached` when a shortcut reaches `action`, before the action runs its command.
class ShortcutWatch : public QObject {
public:
    ShortcutWatch(QAction& action, std::function<void()> reached) : m_reached(std::move(reached)) {
        action.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Shortcut)
            m_reached();
        return false;
    }

private:
    std::function<void()> m_reached;
};

} // namespace

// The way of one Save through the IDE, as Ctrl+S starts it.
class SaveTraceTest : public QObject {
    Q_OBJECT
private slots:
    void saveRunsOneWay_data();
    void saveRunsOneWay();
};

void SaveTraceTest::saveRunsOneWay_data() {
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("fileDialogs");
    QTest::newRow("a file of its own") << true << 0;
    QTest::newRow("no file yet: through Save as") << false << 1;
}

// Guards the Save's single direction: the key reaches the command, the document writes the file
// and only then tells the rest (the saved point, the caption, the check through `saved`), each
// once; nothing climbs back into a second save, a re-read or a disk-change report of its write.
void SaveTraceTest::saveRunsOneWay() {
    QFETCH(bool, hasFile);
    QFETCH(int, fileDialogs);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Trace.java"));
    const QByteArray before = "public class Trace {\n}\n";
    if (hasFile)
        writeBytes(file, before);
    QTemporaryDir ideFolder;
    IdeSession s(ideFolder.path(), hasFile ? QStringList{file} : QStringList{});
    if (!hasFile) {
        EditorLines(s.editor()).set({QStringLiteral("public class Trace {"), QStringLiteral("}")});
        s.dialogs().answer(file);
    }
    EditorLines(s.editor()).append(QStringLiteral("// saved"));
    const QByteArray text = textBytes(s.editor());
    QVERIFY(text.endsWith("// saved\n"));

    // Up, and past the check of the text the window opens with.
    QSignalSpy startCheck(&s.ide.sourceCheck(), &SourceCheck::requested);
    s.window().show();
    s.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window()));
    QTRY_COMPARE(startCheck.count(), 1);

    // Each step with what the file held when it came.
    QStringList trace;
    const auto note = [&](const QString& step) {
        const QByteArray held = QFile::exists(file) ? readBytes(file) : QByteArray("(none)");
        trace << step + (held == text ? QStringLiteral(": written") : QStringLiteral(": old"));
    };
    Document& document = s.ide.document();
    ShortcutWatch command(*s.window().action(Command::SaveFile),
                          [&] { note(QStringLiteral("command")); });
    QObject::connect(&document, &Document::modificationChanged, &document, [&](bool modified) {
        note(modified ? QStringLiteral("modified") : QStringLiteral("saved point"));
    });
    QObject::connect(&document, &Document::saved, &document, [&](const QString& path) {
        QCOMPARE(path, file);
        note(QStringLiteral("saved"));
    });
    QObject::connect(&s.ide.sourceCheck(), &SourceCheck::requested, &document,
                     [&] { note(QStringLiteral("check requested")); });
    QSignalSpy opened(&document, &Document::opened);
    QSignalSpy changedOnDisk(&document, &Document::changedOnDisk);

    s.editor().setFocus();
    QTest::keyClick(&s.editor(), Qt::Key_S, Qt::ControlModifier);

    // The receivers of `saved` run in the order they were connected: the IDE's check first,
    // this test's note last.
    const QStringList expected{
        QStringLiteral("command: old"), QStringLiteral("saved point: written"),
        QStringLiteral("check requested: written"), QStringLiteral("saved: written")};
    QCOMPARE(trace, expected);
    QCOMPARE(readBytes(file), text);
    QCOMPARE(s.dialogs().shownDialogs.size(), fileDialogs);
    QVERIFY(!document.isModified());
    QVERIFY(!s.window().windowTitle().contains(u'*'));
    QVERIFY(s.window().windowTitle().contains(file));
    // Its own write is no other program's change, and nothing reads the file back.
    QTest::qWait(300);
    QCOMPARE(trace, expected);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(changedOnDisk.count(), 0);
    QCOMPARE(s.dialogs().messages, QStringList());
    // The check hangs on the saved signal, not inside the save: the signal alone asks for one.
    emit document.saved(file);
    const QStringList again{QStringLiteral("check requested: written"),
                            QStringLiteral("saved: written")};
    QCOMPARE(trace, expected + again);
}

QTEST_MAIN(SaveTraceTest)
#include "save_trace_test.moc"
