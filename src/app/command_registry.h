#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <span>

class Ide;

// A command of the IDE: what a menu entry, a context-menu entry or a toolbar button does.
using CommandFunction = void (*)(Ide&);

// Every action of the main window. Entries of several menus share one action where their
// captions agree; a function reached under different captions has one action per caption.
enum class Command {
    // "Файл" and its "Создать" submenu
    InsertSumProgram,
    NewConsoleProgram,
    NewWindowProgram,
    NewFxProgram,
    NewInputOutputProgram,
    NewAppletProgram,
    ShowTemplates,
    OpenFile,
    SaveFile,
    SaveFileAs,
    CloseWindow,
    // "Правка" and the editor's context menu
    Undo,
    Redo,
    RedoInContextMenu,
    Cut,
    Copy,
    Paste,
    DeleteSelection,
    SelectAll,
    // "Вставить"
    InsertMultilineComment,
    InsertImportScanner,
    InsertImportArrayList,
    InsertClass,
    InsertMain,
    InsertScanner,
    InsertPrintln,
    InsertIf,
    InsertIfElse,
    InsertIfElseIf,
    InsertSwitch,
    InsertFor,
    InsertWhile,
    InsertDoWhile,
    InsertArray,
    InsertArrayWithValues,
    InsertArray3d,
    InsertArrayList,
    InsertStringBuffer,
    // "Вид"
    ShowOutputPanel,
    ShowIoPanel,
    ShowProblemList,
    // "Cкрипт", "Запуск" and the context menu
    CompileAndRunFromScriptMenu,
    CompileAndRunWithScript,
    RunWithScriptFromRunMenu,
    RunWithScript,
    RunJar,
    RunApplet,
    KeepConsoleOpen,
    // "Сборка"
    BuildJar,
    ShowJarPlus,
    ShowJarPlusFromToolbar,
    WriteManifest,
    WriteLauncherIni,
    WriteFxLauncherIni,
    DeployLauncher,
    DeployFxLauncher,
    ListModulesWithJdeps,
    // "Утилиты"
    ExportHtml,
    ConvertCp1251ToUtf8,
    EnlargeFont,
    ShrinkFont,
    StartJshell,
    // "Настройка"
    ShowSettings,
    WriteDesktopShortcut,
    ShowKeywordList,
    // "О программе"
    OpenCheatSheet,
    ShowAbout,
    ShowAuthor,
    // Compiler problems: "Правка" and the context menu
    NextProblem,
    PreviousProblem,
    FixProblem,
    // Toolbar only
    NewFirstJava,
    // The input/output panel's buttons
    IoCompile,
    IoRun,
    IoSaveInput,
    IoReload,
    // "Правка", after its first entries
    Find,
    Replace,
    FindNext,
    FindPrevious,
    GoToLine,
    // "Утилиты", after its first entries
    ResetFontSize,
    // "Запуск", after its first entries, and the toolbar's last button
    StopProgram,
    Count
};

struct CommandEntry {
    Command id;
    const char* name;    // the action's object name
    const char* caption; // the menu text; also the toolbar hint
    const char* icon;    // a baked icon's name
    QKeyCombination shortcut;
    CommandFunction function;
    bool checkable = false;
};

// The whole table, in the order of Command.
std::span<const CommandEntry> commandTable();
const CommandEntry& commandEntry(Command id);

// Every key of a command: the table's shortcut first, then the keys pupils know from other
// programs.
QList<QKeySequence> commandShortcuts(Command id);

// One row of a menu. RecentFiles is the submenu of recent files, filled when it opens.
struct MenuRow {
    enum Kind { Entry, DefaultEntry, Separator, SubmenuBegin, SubmenuEnd, RecentFiles };
    Kind kind;
    Command command = Command::Count;
    const char* caption = nullptr; // for SubmenuBegin
};

struct MenuLayout {
    const char* caption;
    std::span<const MenuRow> rows;
};

// The menu bar from left to right, the editor's context menu, the toolbar's buttons from left
// to right and the input/output panel's buttons (top row, then bottom row).
std::span<const MenuLayout> mainMenus();
std::span<const MenuRow> editorContextMenu();
std::span<const Command> toolbarCommands();
std::span<const Command> ioPanelCommands();

// Actions checked when the window opens.
bool checkedAtStart(Command id);
