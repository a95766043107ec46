/*
 * Checks each command's shortcuts against the keys desktops give to standard actions. Each data
 * row pairs one QKeySequence::StandardKey with extra key texts and the commands allowed to hold
 * those keys. The test merges Qt's bindings for that standard key with the texts. It then collects
 * every command in commandTable that holds one of these keys without being an owner. A row with no
 * owners forbids the keys to every command.
 */
#include "app/command_registry.h"

#include <QKeySequence>
#include <QTest>

// Declared so QTest columns can carry these types and QFETCH can read them back.
Q_DECLARE_METATYPE(QKeySequence::StandardKey)
Q_DECLARE_METATYPE(QList<Command>)

// The keys of the command table against the keys every program gives one meaning.
class CommandKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Guards against a command's shortcut taking a standard key: pressed for its usual meaning,
    // the key would run another command. A row names the standard key, the keys Linux desktops
    // give it (Qt's X11, KDE and GNOME schemes; the running desktop's own are added) and the
    // commands that may hold them.
    void noCommandShadowsAStandardKey_data() {
        QTest::addColumn<QKeySequence::StandardKey>("standard");
        QTest::addColumn<QStringList>("desktopKeys");
        QTest::addColumn<QList<Command>>("owners");
        using C = QList<Command>;
        // Adds one data row named by name, so each standard key fits on one line.
        const auto row = [](const char* name, QKeySequence::StandardKey standard,
                            const QStringList& keys,
                            const C& owners) { QTest::newRow(name) << standard << keys << owners; };
        row("copy", QKeySequence::Copy, {"Ctrl+C", "Ctrl+Ins", "F16"}, C{Command::Copy});
        row("paste", QKeySequence::Paste, {"Ctrl+V", "Shift+Ins", "Ctrl+Shift+Ins", "F18"},
            C{Command::Paste});
        row("cut", QKeySequence::Cut, {"Ctrl+X", "Shift+Del", "F20"}, C{Command::Cut});
        row("undo", QKeySequence::Undo, {"Ctrl+Z", "F14"}, C{Command::Undo});
        // Both redo commands may hold Ctrl+Shift+Z and Ctrl+Y.
        row("redo", QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"},
            C{Command::Redo, Command::RedoInContextMenu});
        row("select all", QKeySequence::SelectAll, {"Ctrl+A"}, C{Command::SelectAll});
        row("delete", QKeySequence::Delete, {"Del"}, C{Command::DeleteSelection});
        row("find", QKeySequence::Find, {"Ctrl+F"}, C{Command::Find});
        row("find next", QKeySequence::FindNext, {"F3", "Ctrl+G"}, C{Command::FindNext});
        row("find previous", QKeySequence::FindPrevious, {"Shift+F3", "Ctrl+Shift+G"},
            C{Command::FindPrevious});
        row("replace", QKeySequence::Replace, {"Ctrl+H", "Ctrl+R"}, C{Command::Replace});
        row("save", QKeySequence::Save, {"Ctrl+S"}, C{Command::SaveFile});
        row("save as", QKeySequence::SaveAs, {"Ctrl+Shift+S"}, C{Command::SaveFileAs});
        row("open", QKeySequence::Open, {"Ctrl+O"}, C{Command::OpenFile});
        row("new", QKeySequence::New, {"Ctrl+N"}, C{Command::NewFirstJava});
        // Close and Quit both belong to CloseWindow, so it may hold Ctrl+W, Ctrl+F4 and Ctrl+Q.
        row("close", QKeySequence::Close, {"Ctrl+W", "Ctrl+F4"}, C{Command::CloseWindow});
        row("quit", QKeySequence::Quit, {"Ctrl+Q"}, C{Command::CloseWindow});
        // Empty owner lists, from here to the end, mean no command may use these keys at all.
        row("print", QKeySequence::Print, {"Ctrl+P"}, C{});
        row("zoom in", QKeySequence::ZoomIn, {"Ctrl++"}, C{Command::EnlargeFont});
        row("zoom out", QKeySequence::ZoomOut, {"Ctrl+-"}, C{Command::ShrinkFont});
        row("help", QKeySequence::HelpContents, {"F1"}, C{});
        row("refresh", QKeySequence::Refresh, {"F5"}, C{});
        row("cancel", QKeySequence::Cancel, {"Esc"}, C{});
        row("delete word before", QKeySequence::DeleteStartOfWord, {"Ctrl+Backspace"}, C{});
        row("delete word after", QKeySequence::DeleteEndOfWord, {"Ctrl+Del"}, C{});
        row("start of text", QKeySequence::MoveToStartOfDocument, {"Ctrl+Home"}, C{});
        row("end of text", QKeySequence::MoveToEndOfDocument, {"Ctrl+End"}, C{});
        row("next word", QKeySequence::MoveToNextWord, {"Ctrl+Right"}, C{});
        row("previous word", QKeySequence::MoveToPreviousWord, {"Ctrl+Left"}, C{});
        row("select next word", QKeySequence::SelectNextWord, {"Ctrl+Shift+Right"}, C{});
        row("select previous word", QKeySequence::SelectPreviousWord, {"Ctrl+Shift+Left"}, C{});
        row("select to start of text", QKeySequence::SelectStartOfDocument, {"Ctrl+Shift+Home"},
            C{});
        row("select to end of text", QKeySequence::SelectEndOfDocument, {"Ctrl+Shift+End"}, C{});
    }
    void noCommandShadowsAStandardKey() {
        QFETCH(QKeySequence::StandardKey, standard);
        QFETCH(QStringList, desktopKeys);
        QFETCH(QList<Command>, owners);
        // Qt's bindings for the running platform join the typed keys, so a desktop scheme not
        // written in the row is covered too.
        QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
        for (const QString& key : desktopKeys)
            keys << QKeySequence::fromString(key, QKeySequence::PortableText);
        QStringList shadowing;
        // Every shortcut of a command is checked, not only its first one.
        for (const CommandEntry& entry : commandTable())
            for (const QKeySequence& key : commandShortcuts(entry.id))
                if (keys.contains(key) && !owners.contains(entry.id))
                    shadowing << QString::fromUtf8(entry.caption) + u'=' + key.toString();
        // Every offender appears in one failure message, as caption=key pairs joined by commas.
        QVERIFY2(shadowing.isEmpty(), qPrintable(shadowing.join(QStringLiteral(", "))));
    }
};

// QTEST_MAIN builds a full GUI application, which keyBindings needs to reach the platform's key
// scheme.
QTEST_MAIN(CommandKeysTest)
#include "command_keys_test.moc"
