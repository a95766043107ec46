/*
 * Defines every command of the IDE in one constant table and lays out the menus, the editor's
 * context menu, the toolbar and the input/output panel as lists of those commands. Each table
 * entry holds a Command, its action's object name, caption, icon name, shortcut, the function to
 * run with the Ide, and whether it is checkable. The public functions at the end hand out
 * read-only spans over these static arrays, so callers never copy or own them. commandEntry()
 * indexes the table by the enum's value, which is why a compile-time check requires the table to
 * list commands in the enum's order. Most commands forward to editor, document, compile or package
 * functions. Those that would replace the editor's text first ask mayReplaceText() and do nothing
 * when it refuses.
 */
#include "app/command_registry.h"

#include "app/about_window.h"
#include "app/author_window.h"
#include "app/cheat_sheet.h"
#include "app/ide.h"
#include "app/main_window.h"
#include "app/source_check.h"
#include "compile/direct_commands.h"
#include "compile/io_panel.h"
#include "compile/program_stop.h"
#include "compile/script_commands.h"
#include "core/process_runner.h"
#include "editor/document_commands.h"
#include "editor/edit_commands.h"
#include "editor/find_bar.h"
#include "editor/java_editor.h"
#include "editor/keyword_list_window.h"
#include "editor/problem_marks_view.h"
#include "editor/snippet_commands.h"
#include "package/deploy_commands.h"
#include "package/jar_commands.h"
#include "package/jar_plus_window.h"
#include "package/shortcut_command.h"
#include "settings/settings_window.h"
#include "templates/templates_window.h"

#include <QFileInfo>

#include <array>

namespace {

// A template gives each snippet id its own plain function, so the entry fits CommandFunction, a
// bare function pointer, while the id stays a compile-time constant.
template <SnippetId id> void insert(Ide& ide) {
    insertSnippet(ide.editor(), id);
}

// Nothing is replaced when mayReplaceText() refuses, which happens when unsaved changes may not be
// dropped; the command then ends silently.
template <TemplateId id> void newFrom(Ide& ide) {
    if (ide.mayReplaceText())
        newFromTemplate(ide.document(), id);
}

// The input/output template's program reads input.txt and writes output.txt: the panel that
// holds them is shown, as "Input Output" would, but without reloading its texts.
void newInputOutputProgram(Ide& ide) {
    // Returning here also keeps the panel hidden, so a refused replacement leaves the window
    // exactly as it was.
    if (!ide.mayReplaceText())
        return;
    newFromTemplate(ide.document(), TemplateId::InputOutput);
    // Shown after the template is in place, so the panel appears beside the new program's text.
    ide.mainWindow().showIoPanel();
}

// forward picks the direction: true for F8 (next), false for Shift+F8 (previous). When goTo()
// finds no mark to move to, the output panel says that no errors are marked.
void goToProblem(Ide& ide, bool forward) {
    if (!ide.editor().problemMarks().goTo(forward))
        ide.showOutput(QStringLiteral("Отмеченных ошибок нет."));
}

// fixAtCaret() works on the caret's line only; when it returns false, the output panel says that
// line has no error that can be fixed automatically.
void fixProblem(Ide& ide) {
    if (!ide.sourceCheck().fixAtCaret())
        ide.showOutput(QStringLiteral("На этой строке нет ошибки, которую можно исправить "
                                      "автоматически."));
}

// A run of the class file alone would start an older program: refused while the check marks
// errors in the text, and said when the class is older than the text (which the run saves).
void runClassFile(Ide& ide, const std::function<void()>& run) {
    // Any marked error stops the run before run() is called, so a stale class file is never
    // started while the text is known to be wrong.
    if (ide.editor().problemMarks().errorCount() > 0) {
        ide.showOutput(QStringLiteral("Программа не запущена: в тексте отмечены ошибки (F8 — к "
                                      "следующей). Исправьте их и скомпилируйте программу (F9)."));
        return;
    }
    // The class file's path comes from the current source context, so it follows whichever file
    // the editor holds.
    const SourceContext source = ide.sourceContext();
    const QFileInfo classFile(source.pathOf(source.classFilePath()));
    // Worked out before run(), because the run saves the text: afterwards isModified() would be
    // false and the source would look newer than it is. If the text was saved after the class was
    // compiled, or is still unsaved, older is true. A missing class file gives false, and no
    // notice follows.
    const bool older =
        classFile.isFile() && (ide.editor().isModified() ||
                               classFile.lastModified() < QFileInfo(source.file).lastModified());
    // Runs even when older is true; the notice below only tells that an earlier version was
    // started.
    run();
    // Added with appendOutput after the run has begun, so the notice sits after whatever the run
    // itself wrote to the output panel.
    if (older)
        ide.appendOutput(QStringLiteral("Файл %1 старше текста программы: запущена прежняя "
                                        "версия. Скомпилируйте программу (F9).")
                             .arg(classFile.fileName()));
}

// Run commands that do not save check the source all the same.
void checkFirst(Ide& ide) {
    // Uses the Save trigger although nothing is saved, so these runs get the same check a save
    // would start.
    ide.sourceCheck().checkNow(SourceCheck::Trigger::Save);
}

// Hiding the panel keeps its texts, unsaved input included; showing it again brings the
// program's output up to date.
void showIoPanel(Ide& ide) {
    // showIoPanelAsChecked() acts on the checkable action first; its checked state, read
    // afterwards, tells whether the panel is now visible.
    MainWindow& window = ide.mainWindow();
    window.showIoPanelAsChecked();
    // Only a showing refreshes the panel through ioPanelShown(); hiding it touches nothing, which
    // keeps its unsaved input.
    if (window.action(Command::ShowIoPanel)->isChecked())
        ioPanelShown(ide, window.ioPanel());
}

// The list shows once the check finds a problem; asked for while there is none, it says so.
void showProblemList(Ide& ide) {
    // The same pattern as showIoPanel: the action's state is read after it has been applied.
    MainWindow& window = ide.mainWindow();
    window.showProblemListAsChecked();
    // The message appears only when the list was just asked for and holds no rows; hiding the list
    // says nothing.
    if (window.action(Command::ShowProblemList)->isChecked() &&
        ide.sourceCheck().problemList().rowCount() == 0)
        ide.showOutput(QStringLiteral("Ошибок и предупреждений нет: список откроется, когда "
                                      "проверка их найдёт."));
}

// A default QKeyCombination means "no shortcut"; commandShortcuts() skips it, so entries with
// kNoKey get no table key.
constexpr QKeyCombination kNoKey{};
// The keypad modifier makes the combination match only the keypad's key, not the main keyboard's
// key of the same name.
constexpr QKeyCombination keypad(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key);
}
// Ctrl with a key of either keyboard, used for the ordinary shortcuts below.
constexpr QKeyCombination ctrl(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier, key);
}

// clang-format off
constexpr std::array<CommandEntry, size_t(Command::Count)> kCommands{{
    {Command::InsertSumProgram, "insertSumProgram", "Шаблон (Сумма двух целых чисел)", "template", kNoKey, insert<SnippetId::SumProgram>},
    {Command::NewConsoleProgram, "newConsoleProgram", "Шаблон консольного приложения", "template", kNoKey, newFrom<TemplateId::Console>},
    {Command::NewWindowProgram, "newWindowProgram", "Шаблон оконного приложения", "template", kNoKey, newFrom<TemplateId::Window>},
    {Command::NewFxProgram, "newFxProgram", "Шаблон приложения FX", "template", kNoKey, newFrom<TemplateId::Fx>},
    {Command::NewInputOutputProgram, "newInputOutputProgram", "Шаблон приложения input/output", "template", kNoKey, newInputOutputProgram},
    {Command::NewAppletProgram, "newAppletProgram", "Шаблон приложения Applet", "template", kNoKey, newFrom<TemplateId::Applet>},
    {Command::ShowTemplates, "showTemplates", "Шаблоны проектов", "examples", kNoKey, [](Ide& ide) { ide.showModal(ide.templatesWindow()); }},
    {Command::OpenFile, "openFile", "Открыть", "open", kNoKey, [](Ide& ide) { if (ide.mayReplaceText()) openFile(ide.document(), ide.dialogs(), ide.documentDialogs()); }},
    {Command::SaveFile, "saveFile", "Сохранить", "save", kNoKey, [](Ide& ide) { saveFile(ide.document()); }},
    {Command::SaveFileAs, "saveFileAs", "Сохранить как", "saveas", kNoKey, [](Ide& ide) { saveFileAs(ide.document()); }},
    {Command::CloseWindow, "closeWindow", "Закрыть", "close", kNoKey, [](Ide& ide) { ide.mainWindow().close(); }},

    {Command::Undo, "undo", "Отменить", "undo", kNoKey, [](Ide& ide) { ide.editor().undo(); }},
    {Command::Redo, "redo", "Вернуть", "redo", kNoKey, [](Ide& ide) { ide.editor().redo(); }},
    {Command::RedoInContextMenu, "redoInContextMenu", "Повторить", "redo", kNoKey, [](Ide& ide) { ide.editor().redo(); }},
    {Command::Cut, "cut", "Вырезать", "cut", kNoKey, [](Ide& ide) { cutSelection(ide.editor()); }},
    {Command::Copy, "copy", "Копировать", "copy", kNoKey, [](Ide& ide) { copySelection(ide.editor()); }},
    {Command::Paste, "paste", "Вставить", "paste", kNoKey, [](Ide& ide) { pasteClipboard(ide.editor()); }},
    {Command::DeleteSelection, "deleteSelection", "Удалить", "delete", kNoKey, [](Ide& ide) { deleteSelection(ide.editor()); }},
    {Command::SelectAll, "selectAll", "Выделить все", "selectall", kNoKey, [](Ide& ide) { ide.editor().selectAll(); }},

    {Command::InsertMultilineComment, "insertMultilineComment", "(/* ... */) Многострочный комментарий", "snippet", kNoKey, insert<SnippetId::MultilineComment>},
    {Command::InsertImportScanner, "insertImportScanner", "import java.util.Scanner;", "snippet", kNoKey, insert<SnippetId::ImportScanner>},
    {Command::InsertImportArrayList, "insertImportArrayList", "import java.util.ArrayList;", "snippet", kNoKey, insert<SnippetId::ImportArrayList>},
    {Command::InsertClass, "insertClass", "class{}", "snippet", kNoKey, insert<SnippetId::Class>},
    {Command::InsertMain, "insertMain", "main()", "snippet", kNoKey, insert<SnippetId::Main>},
    {Command::InsertScanner, "insertScanner", "Scanner s = new Scanner(System.in);", "snippet", kNoKey, insert<SnippetId::ScannerIn>},
    {Command::InsertPrintln, "insertPrintln", "System.out.println(\"", "snippet", kNoKey, insert<SnippetId::Println>},
    {Command::InsertIf, "insertIf", "if", "snippet", kNoKey, insert<SnippetId::If>},
    {Command::InsertIfElse, "insertIfElse", "if/else", "snippet", kNoKey, insert<SnippetId::IfElse>},
    {Command::InsertIfElseIf, "insertIfElseIf", "if/elseif", "snippet", kNoKey, insert<SnippetId::IfElseIf>},
    {Command::InsertSwitch, "insertSwitch", "switch/case", "snippet", kNoKey, insert<SnippetId::Switch>},
    {Command::InsertFor, "insertFor", "for", "snippet", kNoKey, insert<SnippetId::For>},
    {Command::InsertWhile, "insertWhile", "while", "snippet", kNoKey, insert<SnippetId::While>},
    {Command::InsertDoWhile, "insertDoWhile", "do...while", "snippet", kNoKey, insert<SnippetId::DoWhile>},
    {Command::InsertArray, "insertArray", "int[] nums2 = new int[5];", "snippet", kNoKey, insert<SnippetId::Array>},
    {Command::InsertArrayWithValues, "insertArrayWithValues", "int[] nums = new int[] { 1, 2, 3, 5 };", "snippet", kNoKey, insert<SnippetId::ArrayInit>},
    {Command::InsertArray3d, "insertArray3d", "int[][][] nums3 = new int[2][3][4];", "snippet", kNoKey, insert<SnippetId::Array3d>},
    {Command::InsertArrayList, "insertArrayList", "ArrayList<String> people = new ArrayList...", "snippet", kNoKey, insert<SnippetId::ArrayList>},
    {Command::InsertStringBuffer, "insertStringBuffer", "StringBuffer strBuffer = new StringBuffer...", "snippet", kNoKey, insert<SnippetId::StringBuffer>},

    {Command::ShowOutputPanel, "showOutputPanel", "Окно вывода", "output", kNoKey, [](Ide& ide) { ide.mainWindow().showOutputPanelAsChecked(); }, true},
    {Command::ShowIoPanel, "showIoPanel", "Input Output", "iopanel", kNoKey, showIoPanel, true},
    {Command::ShowProblemList, "showProblemList", "Список ошибок", "next", kNoKey, showProblemList, true},

    {Command::CompileAndRunFromScriptMenu, "compileAndRunFromScriptMenu", "Компилировать с помощью скриптового файла", "compile", kNoKey, [](Ide& ide) { compileAndRunWithScript(ide); }},
    {Command::CompileAndRunWithScript, "compileAndRunWithScript", "Компилировать sh - скриптом", "compile", kNoKey, [](Ide& ide) { compileAndRunWithScript(ide); }},
    {Command::RunWithScriptFromRunMenu, "runWithScriptFromRunMenu", "Запуск java - class - а (sh - скриптом) ", "run", kNoKey, [](Ide& ide) { runClassFile(ide, [&ide] { runWithScript(ide); }); }},
    {Command::RunWithScript, "runWithScript", "Запуск java - class с (sh - скриптом) ", "run", kNoKey, [](Ide& ide) { runClassFile(ide, [&ide] { runWithScript(ide); }); }},
    {Command::RunJar, "runJar", "Запуск jar файла", "runjar", kNoKey, [](Ide& ide) { checkFirst(ide); runJar(ide); }},
    {Command::RunApplet, "runApplet", "Запуск java Applet-а (только для java8)", "applet", kNoKey, [](Ide& ide) { checkFirst(ide); runApplet(ide); }},
    {Command::KeepConsoleOpen, "keepConsoleOpen", "Остановить программу при закрытии", "console", kNoKey, [](Ide& ide) { keepConsoleOpen(ide.editor()); }},

    {Command::BuildJar, "buildJar", "Собрать jar файл", "jar", kNoKey, [](Ide& ide) { buildJar(ide, ide.jarPlusList()); }},
    {Command::ShowJarPlus, "showJarPlus", "Добавить в jar архив", "jarplus", kNoKey, [](Ide& ide) { ide.showModal(ide.jarPlusWindow()); }},
    {Command::ShowJarPlusFromToolbar, "showJarPlusFromToolbar", "Добавить в jar файл", "jarplus", kNoKey, [](Ide& ide) { ide.showModal(ide.jarPlusWindow()); }},
    {Command::WriteManifest, "writeManifest", "Создать Манифест", "manifest", kNoKey, [](Ide& ide) { writeManifest(ide); }},
    {Command::WriteLauncherIni, "writeLauncherIni", "Cоздать файл настроек (init.ini) для запуска", "init", kNoKey, [](Ide& ide) { writeLauncherIni(ide); }},
    {Command::WriteFxLauncherIni, "writeFxLauncherIni", "Cоздать файл настроек (init.ini) для запуска javafx", "init", kNoKey, [](Ide& ide) { writeFxLauncherIni(ide); }},
    {Command::DeployLauncher, "deployLauncher", "Скопировать файл (Запуск) в папку с программой", "launcher", kNoKey, [](Ide& ide) { deployLauncher(ide); }},
    {Command::DeployFxLauncher, "deployFxLauncher", "Скопировать файл (Запускfx) в папку с программой", "launcher", kNoKey, [](Ide& ide) { deployFxLauncher(ide); }},
    {Command::ListModulesWithJdeps, "listModulesWithJdeps", "Узнать необходимые модули (jdeps)", "jdeps", kNoKey, [](Ide& ide) { listModulesWithJdeps(ide); }},

    {Command::ExportHtml, "exportHtml", "Экспорт в html", "html", kNoKey, [](Ide& ide) { exportHtml(ide.editor(), ide.dialogs(), ide.documentDialogs()); }},
    {Command::ConvertCp1251ToUtf8, "convertCp1251ToUtf8", "Преобразовать cp1251  в  utf8 ", "convert", kNoKey, [](Ide& ide) { convertCp1251ToUtf8(ide.document()); }},
    // The keypad minus enlarges and the keypad plus shrinks, as the menu has always had it.
    {Command::EnlargeFont, "enlargeFont", "Увеличить шрифт", "fontup", keypad(Qt::Key_Minus), [](Ide& ide) { enlargeFont(ide.editor()); }},
    {Command::ShrinkFont, "shrinkFont", "Уменьшить шрифт", "fontdown", keypad(Qt::Key_Plus), [](Ide& ide) { shrinkFont(ide.editor()); }},
    {Command::StartJshell, "startJshell", "JSHELL", "jshell", kNoKey, [](Ide& ide) { startJshell(ide); }},

    {Command::ShowSettings, "showSettings", "Параметры", "settings", kNoKey, [](Ide& ide) { ide.showModal(ide.settingsWindow()); }},
    {Command::WriteDesktopShortcut, "writeDesktopShortcut", "Создать ярлык для запуска", "shortcut", kNoKey, [](Ide& ide) { writeDesktopShortcut(ide); }},
    {Command::ShowKeywordList, "showKeywordList", "Список ключевых слов", "keywords", kNoKey, [](Ide& ide) { ide.showModal(ide.keywordListWindow()); }},

    {Command::OpenCheatSheet, "openCheatSheet", "Шпаргалка по базовой Java-технологии", "cheatsheet", kNoKey, [](Ide& ide) { openCheatSheet(ide); }},
    {Command::ShowAbout, "showAbout", "О программе Vesk", "about", kNoKey, [](Ide& ide) { ide.showModal(ide.aboutWindow()); }},
    {Command::ShowAuthor, "showAuthor", "Автор", "author", kNoKey, [](Ide& ide) { ide.showModal(ide.authorWindow()); }},

    {Command::NextProblem, "nextProblem", "Следующая ошибка", "next", QKeyCombination(Qt::Key_F8), [](Ide& ide) { goToProblem(ide, true); }},
    {Command::PreviousProblem, "previousProblem", "Предыдущая ошибка", "previous", QKeyCombination(Qt::ShiftModifier, Qt::Key_F8), [](Ide& ide) { goToProblem(ide, false); }},
    {Command::FixProblem, "fixProblem", "Исправить ошибку", "fix", QKeyCombination(Qt::AltModifier, Qt::Key_Return), fixProblem},

    {Command::NewFirstJava, "newFirstJava", "Открыть или создать first.java", "new", kNoKey, [](Ide& ide) { if (ide.mayReplaceText()) newFirstJava(ide, ide.document()); }},

    {Command::IoCompile, "ioCompile", "", "io_compile", kNoKey, [](Ide& ide) { ioCompile(ide); }},
    {Command::IoRun, "ioRun", "", "io_run", kNoKey, [](Ide& ide) { checkFirst(ide); runClassFile(ide, [&ide] { ioRun(ide, ide.mainWindow().ioPanel()); }); }},
    {Command::IoSaveInput, "ioSaveInput", "", "io_save", kNoKey, [](Ide& ide) { ioSaveInput(ide, ide.mainWindow().ioPanel()); }},
    {Command::IoReload, "ioReload", "", "io_reload", kNoKey, [](Ide& ide) { ioReload(ide, ide.mainWindow().ioPanel()); }},

    {Command::Find, "find", "Найти", "more", ctrl(Qt::Key_F), [](Ide& ide) { ide.mainWindow().findBar().showFind(); }},
    {Command::Replace, "replace", "Заменить", "more", ctrl(Qt::Key_H), [](Ide& ide) { ide.mainWindow().findBar().showReplace(); }},
    {Command::FindNext, "findNext", "Найти далее", "more", QKeyCombination(Qt::Key_F3), [](Ide& ide) { ide.mainWindow().findBar().findNext(); }},
    {Command::FindPrevious, "findPrevious", "Найти ранее", "more", QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), [](Ide& ide) { ide.mainWindow().findBar().findPrevious(); }},
    // Ctrl+G is "find next" on GNOME.
    {Command::GoToLine, "goToLine", "Перейти к строке", "more", ctrl(Qt::Key_L), [](Ide& ide) { ide.mainWindow().findBar().showGoToLine(); }},
    // Ctrl with the keypad's "/" beside its "-" and "+"; Ctrl+0 jumps to bookmark 0.
    {Command::ResetFontSize, "resetFontSize", "Обычный размер шрифта", "fontdown", keypad(Qt::Key_Slash), [](Ide& ide) { resetFont(ide.editor()); }},
    // Ctrl+F2 is bound to nothing in Qt's standard keys or the editor's own.
    {Command::StopProgram, "stopProgram", "Прервать программу", "stop", ctrl(Qt::Key_F2), [](Ide& ide) { stopProgram(ide); }},
}};

// Keys of existing entries besides their table shortcut: what pupils know from other programs.
// The main keyboard's = and + enlarge and its - shrinks, while the keypad keeps the menu's own
// (swapped) pair; a keypad key finds its exact shortcut first.
struct ExtraKeys {
    // The command that receives the extra keys; it must also have its own entry in kCommands.
    Command id;
    // Up to two extra keys. Unused slots stay default-constructed and are skipped, so SaveFile,
    // which lists one key, yields exactly one extra sequence.
    QKeyCombination keys[2];
};
// Every row naming a command is used, in listed order. EnlargeFont, for example, ends with three
// keys: the table's keypad minus, then Ctrl+= and Ctrl++.
const ExtraKeys kExtraKeys[] = {
    {Command::OpenFile, {ctrl(Qt::Key_O)}},
    {Command::SaveFile, {ctrl(Qt::Key_S)}},
    {Command::SaveFileAs, {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S)}},
    {Command::NewFirstJava, {ctrl(Qt::Key_N)}},
    {Command::CompileAndRunFromScriptMenu, {QKeyCombination(Qt::Key_F9)}},
    {Command::RunWithScriptFromRunMenu, {ctrl(Qt::Key_F9)}},
    {Command::EnlargeFont, {ctrl(Qt::Key_Equal), ctrl(Qt::Key_Plus)}},
    {Command::ShrinkFont, {ctrl(Qt::Key_Minus)}},
};

// commandEntry() looks an entry up by its place.
constexpr bool inCommandOrder() {
    // Each entry's id must equal its index in the table.
    for (size_t i = 0; i < kCommands.size(); ++i)
        if (size_t(kCommands[i].id) != i)
            return false;
    // Holds only if every slot matched; the loop stops at the first mismatch.
    return true;
}
// Fails the build if an entry is moved or left out. A missing entry leaves a value-initialized
// slot at the end whose id is the first enumerator, which cannot equal that slot's nonzero index.
static_assert(inCommandOrder(), "the command table follows the order of Command");

using R = MenuRow;
// A separator needs only its kind; command keeps Command::Count.
constexpr R sep{R::Separator};
// The common row: an ordinary menu entry for one command's action.
constexpr R entry(Command id) { return {R::Entry, id}; }

// Rows between SubmenuBegin and SubmenuEnd form the "Создать" submenu. ShowTemplates appears both
// inside it and after it, and both rows share one action. The RecentFiles row carries only its
// caption.
const R kFileMenu[] = {
    {R::SubmenuBegin, Command::Count, "Создать"},
    entry(Command::InsertSumProgram),
    entry(Command::NewConsoleProgram),
    entry(Command::NewWindowProgram),
    entry(Command::NewFxProgram),
    entry(Command::NewInputOutputProgram),
    entry(Command::NewAppletProgram),
    entry(Command::ShowTemplates),
    {R::SubmenuEnd},
    entry(Command::ShowTemplates),
    entry(Command::OpenFile),
    entry(Command::SaveFile),
    entry(Command::SaveFileAs),
    entry(Command::CloseWindow),
    {R::RecentFiles, Command::Count, "Недавние файлы"},
};
// Find and the rows after it follow the first seven entries here, though their Command values come
// last in the enum.
const R kEditMenu[] = {
    entry(Command::Undo), entry(Command::Redo), entry(Command::Cut), entry(Command::Copy),
    entry(Command::Paste), entry(Command::DeleteSelection), entry(Command::SelectAll),
    entry(Command::Find), entry(Command::Replace), entry(Command::FindNext), entry(Command::FindPrevious),
    entry(Command::GoToLine), sep, entry(Command::NextProblem), entry(Command::PreviousProblem),
};
// Separators split the snippets into groups; every row inserts text at the caret through insert<>.
const R kInsertMenu[] = {
    entry(Command::InsertMultilineComment), entry(Command::InsertImportScanner), entry(Command::InsertImportArrayList), sep,
    entry(Command::InsertClass), sep,
    entry(Command::InsertMain), sep,
    entry(Command::InsertScanner), entry(Command::InsertPrintln), sep,
    entry(Command::InsertIf), entry(Command::InsertIfElse), entry(Command::InsertIfElseIf), entry(Command::InsertSwitch), sep,
    entry(Command::InsertFor), entry(Command::InsertWhile), entry(Command::InsertDoWhile), sep,
    entry(Command::InsertArray), entry(Command::InsertArrayWithValues), entry(Command::InsertArray3d), sep,
    entry(Command::InsertArrayList), sep,
    entry(Command::InsertStringBuffer),
};
// The three checkable panel commands; ShowOutputPanel is the row marked DefaultEntry.
const R kViewMenu[] = {{R::DefaultEntry, Command::ShowOutputPanel}, entry(Command::ShowIoPanel), entry(Command::ShowProblemList)};
// The script menu holds a single row, F9's compile-and-run.
const R kScriptMenu[] = {entry(Command::CompileAndRunFromScriptMenu)};
// StopProgram is kept apart from the three run commands by a separator.
const R kRunMenu[] = {entry(Command::RunWithScriptFromRunMenu), entry(Command::RunJar), entry(Command::RunApplet), sep, entry(Command::StopProgram)};
// Jar building, launcher files and the jdeps query, in three separated groups.
const R kAssembleMenu[] = {
    entry(Command::BuildJar), entry(Command::ShowJarPlus), sep,
    entry(Command::WriteManifest), entry(Command::WriteLauncherIni), entry(Command::WriteFxLauncherIni),
    entry(Command::DeployLauncher), entry(Command::DeployFxLauncher), sep,
    entry(Command::ListModulesWithJdeps),
};
// ResetFontSize comes last, though it works beside the two font size commands.
const R kToolsMenu[] = {
    entry(Command::ExportHtml), entry(Command::ConvertCp1251ToUtf8), entry(Command::EnlargeFont),
    entry(Command::ShrinkFont), entry(Command::StartJshell), entry(Command::ResetFontSize),
};
// Here the DefaultEntry kind falls on the desktop shortcut, the middle row.
const R kSetupMenu[] = {entry(Command::ShowSettings), {R::DefaultEntry, Command::WriteDesktopShortcut}, entry(Command::ShowKeywordList)};
// The cheat sheet stands apart from the two information windows.
const R kAboutMenu[] = {entry(Command::OpenCheatSheet), sep, entry(Command::ShowAbout), entry(Command::ShowAuthor)};

// The captions "Cкрипт" and two of "Сборка" begin with a Latin capital C.
const MenuLayout kMainMenus[] = {
    {"Файл", kFileMenu},
    {"Правка", kEditMenu},
    {"Вставить", kInsertMenu},
    {"Вид", kViewMenu},
    {"Cкрипт", kScriptMenu},
    {"Запуск", kRunMenu},
    {"Сборка", kAssembleMenu},
    {"Утилиты", kToolsMenu},
    {"Настройка", kSetupMenu},
    {"О программе", kAboutMenu},
};

// Redo stands above undo here, unlike in "Правка".
const R kEditorContextMenu[] = {
    entry(Command::Cut), entry(Command::Copy), entry(Command::Paste), entry(Command::DeleteSelection), entry(Command::SelectAll), sep,
    entry(Command::RedoInContextMenu), entry(Command::Undo), sep,
    entry(Command::CompileAndRunWithScript), entry(Command::RunWithScript), sep,
    entry(Command::ConvertCp1251ToUtf8), entry(Command::KeepConsoleOpen), sep,
    entry(Command::EnlargeFont), entry(Command::ShrinkFont), sep,
    entry(Command::FixProblem),
};

// The toolbar has no separators; ShowJarPlusFromToolbar has its own action because its caption
// differs from the menu's.
const Command kToolbar[] = {
    Command::NewFirstJava, Command::OpenFile, Command::SaveFile, Command::SaveFileAs,
    Command::ShowSettings, Command::CompileAndRunWithScript, Command::RunWithScript,
    Command::BuildJar, Command::ShowJarPlusFromToolbar, Command::WriteManifest,
    Command::StopProgram,
};

// IoRun checks the source first and then goes through runClassFile, like the run commands in the
// menus.
const Command kIoPanel[] = {Command::IoCompile, Command::IoRun, Command::IoSaveInput, Command::IoReload};
// clang-format on

} // namespace

// The span views a static array, so it stays valid for the whole run of the program.
std::span<const CommandEntry> commandTable() {
    return kCommands;
}

// Direct indexing relies on the static_assert above; Command::Count is not a valid argument and
// would read past the table's end.
const CommandEntry& commandEntry(Command id) {
    return kCommands[size_t(id)];
}

// Builds a fresh list each call: the table's shortcut first, if any, then each extra key in
// kExtraKeys order.
QList<QKeySequence> commandShortcuts(Command id) {
    QList<QKeySequence> keys;
    // Compares with an empty combination, the same value as kNoKey, so commands without a table
    // key add nothing here.
    if (commandEntry(id).shortcut != QKeyCombination())
        keys << QKeySequence(commandEntry(id).shortcut);
    // Scans all rows, not only the first match, so a command listed twice would collect the keys
    // of both.
    for (const ExtraKeys& extra : kExtraKeys)
        if (extra.id == id)
            for (QKeyCombination key : extra.keys)
                if (key != QKeyCombination())
                    keys << QKeySequence(key);
    // The list may be empty; most commands have no key at all.
    return keys;
}

// Menus from left to right; each layout's rows view a static array, so nothing dangles.
std::span<const MenuLayout> mainMenus() {
    return kMainMenus;
}

// The context menu's rows, including separators, for the caller to build in this order.
std::span<const MenuRow> editorContextMenu() {
    return kEditorContextMenu;
}

// Toolbar commands from left to right.
std::span<const Command> toolbarCommands() {
    return kToolbar;
}

// The input/output panel's four buttons, in the order of kIoPanel.
std::span<const Command> ioPanelCommands() {
    return kIoPanel;
}

// Only the output panel starts checked; every other checkable action starts unchecked.
bool checkedAtStart(Command id) {
    return id == Command::ShowOutputPanel;
}
