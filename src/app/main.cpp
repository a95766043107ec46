#include "app/application_setup.h"
#include "app/ide.h"
#include "app/main_window.h"
#include "core/command_line.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

namespace {

// What Qt says while it looks for a display, kept back: without one it ends the program
// (abort, exit 134) with English texts, and the pupil or teacher is told in Russian instead.
QList<std::pair<QtMsgType, QString>> g_startMessages;

bool displayMissing() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (const auto& [type, text] : std::as_const(g_startMessages))
        if (text.contains(QLatin1String("could not connect to display")))
            return true;
    return false;
}

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        g_startMessages.append({type, text});
        return;
    }
    if (displayMissing()) {
        std::fputs("Vesk-mini: нужен графический сеанс: не удаётся открыть окно на экране. "
                   "Запустите Vesk-mini на рабочем столе (переменная DISPLAY должна указывать на "
                   "экран).\n",
                   stderr);
    } else {
        // A display is there, but a piece of the installation is not (Qt's platform plugin):
        // Qt's own words name it for whoever repairs the installation.
        std::fputs("Vesk-mini: не удаётся открыть окно: установка повреждена, переустановите "
                   "Vesk-mini. Подробности:\n",
                   stderr);
        for (const auto& [held, said] : std::as_const(g_startMessages))
            std::fprintf(stderr, "%s\n", said.toLocal8Bit().constData());
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    ::_exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt gets no argument of the command line: a file named like one of its options
    // ("-reverse", "-style") is the file to open, not a change to the IDE.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    const QtMessageHandler previousHandler = qInstallMessageHandler(holdStartMessage);
    QApplication application(qtArgc, argv);
    qInstallMessageHandler(previousHandler);
    // With a display, what Qt said on the way is said as usual.
    for (const auto& [type, text] : std::as_const(g_startMessages))
        previousHandler ? previousHandler(type, QMessageLogContext(), text)
                        : qt_message_output(type, QMessageLogContext(), text);
    g_startMessages.clear();

    setUpApplication(application);
    const QString startFile = startFileArgument(arguments);
    Ide ide(std::make_unique<QtDialogs>(),
            startFile.isEmpty() ? QStringList() : QStringList{startFile}, QString(),
            Ide::Windows::RestAfterFirstPaint);
    ide.mainWindow().showMaximized();
    return QApplication::exec();
}
