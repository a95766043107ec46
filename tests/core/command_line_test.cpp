/*
 * Table-driven checks of the core command-line helpers: splitting a command line into words,
 * choosing a terminal from the desktop session and the programs found, listing the installed
 * terminals, building the words a terminal is started with, picking the terminal for each kind of
 * command, and finding the file among the IDE's own arguments. Each `_data` slot fills rows that
 * Qt Test feeds, one by one, to the slot of the same name without the suffix. The detection checks
 * pass a lookup over a fixed set in place of a search of PATH, so each result depends only on the
 * row.
 */
#include "core/command_line.h"
#include "core/terminals.h"

#include <QHash>
#include <QSet>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the runner's word splitting: quotes, blanks and the outer-quote rule.
    void split_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks only") << " \t\r\n " << QStringList{};
        QTest::newRow("plain words")
            << "chmod 777 0_compile_run.sh" << QStringList{"chmod", "777", "0_compile_run.sh"};
        QTest::newRow("runs of separators") << "  a\t\tb\r\nc  " << QStringList{"a", "b", "c"};
        QTest::newRow("double-quoted word loses its quotes")
            << "\"/bin/java\" -jar \"My App.jar\""
            << QStringList{"/bin/java", "-jar", "My App.jar"};
        QTest::newRow("single quotes") << "echo 'a b' c" << QStringList{"echo", "a b", "c"};
        // The closing quote stands inside the word, so the outer-quote rule does not strip it: the
        // word keeps both quotes, and the blank between them does not split it.
        QTest::newRow("quoted folder then name stays one word with its quotes")
            << "\"/home/pupil/my java\"/0_compile_run.sh"
            << QStringList{"\"/home/pupil/my java\"/0_compile_run.sh"};
        // Quotes in the middle of a word are kept as they are, and the blank inside them joins
        // "a\"b" and "c\"d" into one word.
        QTest::newRow("quote inside a word") << "a\"b c\"d e" << QStringList{"a\"b c\"d", "e"};
        QTest::newRow("other quote kind inside") << "\"it's\" x" << QStringList{"it's", "x"};
        QTest::newRow("empty quotes dropped") << "a \"\" b" << QStringList{"a", "b"};
        // An opening quote with no partner keeps its mark and takes the rest of the line, blanks
        // included, as one word.
        QTest::newRow("unterminated quote runs to the end")
            << "a \"b c" << QStringList{"a", "\"b c"};
        // A word that opens with a double quote and ends with a single one is not unquoted.
        QTest::newRow("mismatched outer quotes kept") << "\"a'" << QStringList{"\"a'"};
        QTest::newRow("cyrillic") << "chmod 777 Запуск" << QStringList{"chmod", "777", "Запуск"};
    }
    void split() {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QCOMPARE(splitCommandLine(line), words);
    }

    // Guards the terminal choice: desktop first, then the fixed order, only what is on PATH.
    void detect_data() {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("terminal");
        // Every candidate is on PATH in most rows, so the session alone decides which one wins.
        const QStringList all{"konsole",        "gnome-terminal",      "aterm", "wterm",
                              "xfce4-terminal", "x-terminal-emulator", "xterm", "rxvt"};
        QTest::newRow("kde") << "KDE-Plasma" << all << "konsole";
        QTest::newRow("gnome") << "gnome" << all << "gnome-terminal";
        QTest::newRow("ubuntu-gnome mixed case") << "Ubuntu-GNOME" << all << "gnome-terminal";
        QTest::newRow("windowmaker with aterm") << "WindowMaker" << all << "aterm";
        QTest::newRow("windowmaker without aterm")
            << "windowmaker" << QStringList{"wterm", "xterm"} << "wterm";
        QTest::newRow("xfce") << "xfce" << all << "xfce4-terminal";
        QTest::newRow("kde without konsole falls back to the list")
            << "kde" << QStringList{"xterm"} << "xterm";
        // With no session, x-terminal-emulator wins over konsole, although konsole comes first in
        // `all`.
        QTest::newRow("no session: first of the list") << "" << all << "x-terminal-emulator";
        QTest::newRow("unknown session") << "lxde" << QStringList{"rxvt", "wterm"} << "wterm";
        // Without an xfce session, rxvt is chosen over xfce4-terminal, which is found as well.
        QTest::newRow("list order") << "" << QStringList{"xfce4-terminal", "rxvt"} << "rxvt";
        // No match gives an empty name, not a guess.
        QTest::newRow("nothing found") << "gnome" << QStringList{} << "";
    }
    void detect() {
        QFETCH(QString, session);
        QFETCH(QStringList, onPath);
        QFETCH(QString, terminal);
        // The lambda answers true only for the row's names; it stands where detectTerminal would
        // ask whether a program is on PATH.
        const QSet<QString> found(onPath.begin(), onPath.end());
        QCOMPARE(detectTerminal(session, [&](const QString& name) { return found.contains(name); }),
                 terminal);
    }

    // Guards the settings window's terminal list: only what is installed, x-terminal-emulator
    // first, the rest in a fixed order.
    void installed_data() {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QStringList>("listed");
        // uxterm is found but not listed, and x-terminal-emulator comes before xterm even though
        // the row names xterm first.
        QTest::newRow("only xterm") << QStringList{"xterm", "x-terminal-emulator", "uxterm"}
                                    << QStringList{"x-terminal-emulator", "xterm"};
        QTest::newRow("desktops' own") << QStringList{"lxterminal", "konsole", "xfce4-terminal",
                                                      "gnome-terminal", "mate-terminal"}
                                       << QStringList{"gnome-terminal", "konsole", "xfce4-terminal",
                                                      "mate-terminal", "lxterminal"};
        // aterm is found yet the list stays empty, so the settings list can leave out a terminal
        // that detectTerminal is able to pick.
        QTest::newRow("none") << QStringList{"aterm"} << QStringList{};
    }
    void installed() {
        QFETCH(QStringList, onPath);
        QFETCH(QStringList, listed);
        const QSet<QString> found(onPath.begin(), onPath.end());
        QCOMPARE(installedTerminals([&](const QString& name) { return found.contains(name); }),
                 listed);
    }

    // Guards how each terminal gets the command: program and arguments as separate words after
    // the option that takes them so (a terminal whose "-e" takes one command line would run the
    // compiler's options as its own), and a readable font for xterm and the scripts around it.
    void terminalWords_data() {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QStringList>("before");
        // The font words come before "-e" and are shared by xterm and the terminals that resolve
        // to it.
        const QStringList xtermFont{"-fa", "Monospace", "-fs", "14", "-e"};
        QTest::newRow("xterm") << "xterm"
                               << "/usr/bin/xterm" << xtermFont;
        QTest::newRow("x-terminal-emulator as lxterm") << "x-terminal-emulator"
                                                       << "/usr/bin/lxterm" << xtermFont;
        // The resolved executable decides, not the name: x-terminal-emulator pointing at lxterm
        // gets the xterm font words, while pointing at a wrapper it gets "-e" alone.
        QTest::newRow("x-terminal-emulator as a wrapper")
            << "x-terminal-emulator"
            << "/usr/bin/gnome-terminal.wrapper" << QStringList{"-e"};
        QTest::newRow("konsole") << "konsole"
                                 << "/usr/bin/konsole" << QStringList{"-e"};
        QTest::newRow("gnome-terminal") << "gnome-terminal"
                                        << "/usr/bin/gnome-terminal" << QStringList{"--"};
        QTest::newRow("xfce4-terminal") << "xfce4-terminal"
                                        << "/usr/bin/xfce4-terminal" << QStringList{"-x"};
        QTest::newRow("mate-terminal by path") << "/usr/bin/mate-terminal"
                                               << "/usr/bin/mate-terminal" << QStringList{"-x"};
        QTest::newRow("terminator") << "terminator"
                                    << "/usr/bin/terminator" << QStringList{"-x"};
    }
    void terminalWords() {
        QFETCH(QString, terminal);
        QFETCH(QString, executable);
        QFETCH(QStringList, before);
        // One argument holds a blank and others are options, so a terminal that joined them or
        // read "-encoding" as its own option would fail the compare.
        const QStringList argv{"/opt/jdk/bin/javac", "-encoding", "utf8", "My Main.java"};
        // The expected result is the terminal name, then its option words, then argv unchanged,
        // each argument still a word of its own.
        QCOMPARE(terminalCommand(terminal, executable, argv),
                 QStringList{terminal} + before + argv);
    }

    // Guards every row of the terminal table: the words a sample script is started with (a row
    // added without its expected words fails here).
    void terminalTableRows_data() {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QStringList>("before");
        const QStringList xtermFont{"-fa", "Monospace", "-fs", "14", "-e"};
        const QHash<QString, QStringList> expected{{"x-terminal-emulator", {"-e"}},
                                                   {"xterm", xtermFont},
                                                   {"aterm", {"-e"}},
                                                   {"wterm", {"-e"}},
                                                   {"rxvt", {"-e"}},
                                                   {"gnome-terminal", {"--"}},
                                                   {"konsole", {"-e"}},
                                                   {"xfce4-terminal", {"-x"}},
                                                   {"mate-terminal", {"-x"}},
                                                   {"lxterminal", {"-e"}},
                                                   {"terminator", {"-x"}},
                                                   {"uxterm", xtermFont},
                                                   {"lxterm", xtermFont},
                                                   {"koi8rxterm", xtermFont}};
        // The rows come from terminalTable() itself, so a table entry that `expected` does not
        // cover fails here in the data slot before any row runs.
        for (const Terminal& row : terminalTable()) {
            const QString name = QLatin1String(row.name);
            if (!expected.contains(name))
                QFAIL(qPrintable("no expected command words for the terminal " + name));
            // The row's name serves as the data tag and, converted from Latin-1, as the terminal
            // to start.
            QTest::newRow(row.name) << name << expected.value(name);
        }
    }
    void terminalTableRows() {
        QFETCH(QString, terminal);
        QFETCH(QStringList, before);
        const QStringList script{"/home/pupil/my java/0_compile_run.sh"};
        // The executable is built as "/usr/bin/" plus the name, so x-terminal-emulator resolves to
        // itself here and its row expects "-e" alone.
        QCOMPARE(terminalCommand(terminal, "/usr/bin/" + terminal, script),
                 QStringList{terminal} + before + script);
    }

    // Guards which commands open the terminal set in the settings and which the detected one.
    void terminalUsers_data() {
        QTest::addColumn<TerminalUser>("user");
        QTest::addColumn<QString>("program");
        // Only script runs, console JARs and JSHELL take the terminal from the settings; the three
        // rows below get an empty name.
        QTest::newRow("scripts") << TerminalUser::ScriptRun << "konsole";
        QTest::newRow("console jar") << TerminalUser::ConsoleJar << "konsole";
        QTest::newRow("jshell") << TerminalUser::Jshell << "konsole";
        QTest::newRow("compile") << TerminalUser::Compile << "";
        QTest::newRow("class run") << TerminalUser::ClassRun << "";
        QTest::newRow("jar build") << TerminalUser::JarBuild << "";
    }
    void terminalUsers() {
        QFETCH(TerminalUser, user);
        QFETCH(QString, program);
        // Only terminalProgram differs from a default Settings, so the result shows whether the
        // setting is used at all.
        Settings settings;
        settings.terminalProgram = QStringLiteral("konsole");
        QCOMPARE(terminalProgramFor(user, settings), program);
    }

    // Guards the IDE's own command line: every argument is a file, also one named like a Qt
    // option, and a first "--" is no file.
    void startFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("a file") << QStringList{"Main.java", "more"} << "Main.java";
        // A name that Qt would read as an option is still returned as the file.
        QTest::newRow("named like a Qt option") << QStringList{"-reverse"} << "-reverse";
        // A leading "--" is skipped and the argument after it is the file.
        QTest::newRow("after --") << QStringList{"--", "-style"} << "-style";
        QTest::newRow("only --") << QStringList{"--"} << "";
        // A "--" that does not come first is not looked at; the first argument is taken.
        QTest::newRow("-- as the second") << QStringList{"a.java", "--"} << "a.java";
    }
    void startFile() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QCOMPARE(startFileArgument(arguments), file);
    }
};

// The helpers take plain data, so the tests run without a QApplication.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
