#include "support/ide_session.h"

#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Command)

namespace {
// A window's Motif hints as the window manager reads them from the X server: flags, functions,
// decorations, input mode, status.
QString motifHints(WId window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                          QStringLiteral("_MOTIF_WM_HINTS")});
    if (!xprop.waitForFinished(10000))
        return {};
    return QString::fromUtf8(xprop.readAllStandardOutput()).section(u'=', 1).trimmed();
}
} // namespace

// The title bars of the IDE's small windows, under a real X server with a window manager.
class SmallWindowsX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty());
    }

    void onlyCloseButton_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("expected");
        const QString fixed = QStringLiteral("0x3, 0x24, 0xa, 0x0, 0x0");
        QTest::newRow("About") << Command::ShowAbout << fixed;
        QTest::newRow("Author") << Command::ShowAuthor << fixed;
        // Resizable: move, resize and close; border, resize handles and title.
        QTest::newRow("Параметры")
            << Command::ShowSettings << QStringLiteral("0x3, 0x26, 0xe, 0x0, 0x0");
    }

    // Guards About, Author and the settings window asking the window manager for a title bar
    // with only the close button (move and close; border and title): no window menu, no
    // minimize or maximize button, and resize handles only where the window may be resized.
    void onlyCloseButton() {
        QFETCH(Command, command);
        QFETCH(QString, expected);
        QTemporaryDir ideFolder;
        IdeSession s(ideFolder.path());
        s.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window()));
        QString hints;
        s.dialogs().whileModal = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTRY_COMPARE(hints = motifHints(window->winId()), expected);
        };
        s.trigger(command);
        QCOMPARE(s.dialogs().shownWindows.size(), 1);
        QCOMPARE(hints, expected);
    }
};

QTEST_MAIN(SmallWindowsX11Test)
#include "small_windows_x11_test.moc"
