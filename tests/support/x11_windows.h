#pragma once

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Runs xdotool and gives its output; exitCode, when given, receives its exit status.
// A search walks every window of the screen, and a window that closes during the walk ends
// xdotool with an X error and an empty answer, as if no window matched; such a search is made
// again, so a search never reports a window missing that was there all along.
inline QString xdotool(const QStringList& arguments, int* exitCode = nullptr) {
    const bool search = arguments.value(0) == QLatin1String("search");
    for (int attempt = 0;; ++attempt) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(20000);
        const bool windowVanished =
            search && process.readAllStandardError().contains("X Error of failed request");
        if (windowVanished && attempt < 50)
            continue;
        if (exitCode)
            *exitCode = process.exitCode();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
}

// Notices the release of a mouse button anywhere in this process.
class ReleaseWatch : public QObject {
public:
    bool released = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            released = true;
        return false;
    }
};

// Clicks a point of a widget of this process with the real pointer, as a person would, and
// returns once the click has been handled.
inline void clickWidgetAt(QWidget* widget, QPoint point) {
    QVERIFY(widget->isVisible());
    const QPoint centre = widget->mapToGlobal(point);
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
             QString::number(widget->window()->winId())});
    // A second click on the same spot within the double-click time would be a double click
    // (selecting a word, or more with the press before it): each click stands alone.
    static QElapsedTimer lastClick;
    const int gap = QApplication::doubleClickInterval() + 100;
    if (lastClick.isValid() && lastClick.elapsed() < gap)
        QTest::qWait(int(gap - lastClick.elapsed()));
    ReleaseWatch watch;
    qApp->installEventFilter(&watch);
    // xdotool's synchronous move waits for the pointer to leave where it is, so a move to the
    // point it already rests on (the same button clicked again) would stall for 15 seconds.
    QStringList click{QStringLiteral("click"), QStringLiteral("1")};
    if (QCursor::pos() != centre)
        click = QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                            QString::number(centre.x()), QString::number(centre.y())} +
                click;
    xdotool(click);
    const bool released = QTest::qWaitFor([&watch] { return watch.released; }, 10000);
    qApp->removeEventFilter(&watch);
    lastClick.start();
    QVERIFY2(released, "the click never arrived");
    // The release is filtered before it is delivered; let its delivery finish.
    QCoreApplication::processEvents();
}

// Clicks the middle of a widget.
inline void clickWidget(QWidget* widget) {
    clickWidgetAt(widget, widget->rect().center());
}

// Sends keys to the focused window as a person types them (xdotool key names), and lets this
// process handle them.
inline void pressKeys(const QStringList& keys) {
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                          QStringLiteral("--delay"), QStringLiteral("40")};
    xdotool(arguments + keys);
}

// Types text into the focused window.
inline void typeText(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

// The xterm windows open now.
inline QSet<QString> xtermWindows() {
    const QStringList list = xdotool({QStringLiteral("search"), QStringLiteral("--classname"),
                                      QStringLiteral("^xterm$")})
                                 .split(u'\n', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

// The xterm window opened since `before` was taken; empty when none opens in time.
inline QString awaitNewXterm(const QSet<QString>& before, int timeoutMs = 30000) {
    QSet<QString> added;
    const auto opened = [&] {
        added = xtermWindows() - before;
        return !added.isEmpty();
    };
    return QTest::qWaitFor(opened, timeoutMs) ? *added.begin() : QString();
}

// Whether an X window is still there.
inline bool windowExists(const QString& window) {
    int code = 0;
    xdotool({QStringLiteral("getwindowname"), window}, &code);
    return code == 0;
}

// Sends keys to a window as a person does: focused first, as xterm ignores keys otherwise.
inline void keysToWindow(const QString& window, const QStringList& keys) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool(QStringList{QStringLiteral("key")} + keys);
}

// A test's own folder in which every xterm started meanwhile logs what it shows: xterm reads its
// resources from the file XENVIRONMENT names, which the test writes. Terminals a failed check
// left open are closed as a user would close them.
struct XtermSandbox {
    XtermSandbox() : resources(dir.filePath(QStringLiteral("xterm.resources"))) {
        qputenv("XENVIRONMENT", QFile::encodeName(resources));
    }
    ~XtermSandbox() { QDir::setCurrent(startDir); }
    XtermSandbox(const XtermSandbox&) = delete;
    XtermSandbox& operator=(const XtermSandbox&) = delete;

    void closeNewTerminals() const {
        for (const QString& window : xtermWindows() - terminalsBefore)
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
    }

    QTemporaryDir dir;
    const QString startDir = QDir::currentPath();
    const QString resources;
    const QSet<QString> terminalsBefore = xtermWindows();
};

// The first visible window whose title matches the pattern, once it is shown; empty when none is
// within the time, or when `process` (if given) ends first.
inline QString awaitWindowNamed(const QString& namePattern, const QProcess* process = nullptr,
                                int timeoutMs = 30000) {
    QString ids;
    const auto shownOrEnded = [&] {
        ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--name"), namePattern});
        return !ids.isEmpty() || (process && process->state() != QProcess::Running);
    };
    if (!QTest::qWaitFor(shownOrEnded, timeoutMs) || ids.isEmpty())
        return {};
    return ids.section(u'\n', 0, 0);
}

// Makes a window (of any process) the active one, as a click on it would, and types keys into it
// (xdotool key names).
inline void pressKeysIn(const QString& window, const QStringList& keys) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    // The keys go to the window once it is the active one.
    if (!QTest::qWaitFor([&] { return xdotool({QStringLiteral("getactivewindow")}) == window; },
                         10000))
        qWarning("the window %s did not become active", qPrintable(window));
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("120")} +
            keys);
}

// The keys that run an entry of the main window's menu bar, both counted from 0: Alt highlights
// the first menu, Right moves along the bar, the first Down opens the menu on its first entry
// (separators are skipped), Return runs the entry.
inline QStringList menuEntryKeys(int menu, int entry) {
    QStringList keys{QStringLiteral("alt")};
    for (int i = 0; i < menu; ++i)
        keys << QStringLiteral("Right");
    keys << QStringLiteral("Down");
    for (int i = 0; i < entry; ++i)
        keys << QStringLiteral("Down");
    return keys << QStringLiteral("Return");
}
