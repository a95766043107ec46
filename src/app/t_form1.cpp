/*
 * Builds the main window: a toolbar, a vertical splitter holding the editor, a hidden input/output
 * panel and a one-line output view, the menu bar and the editor's context menu. Every button, menu
 * entry and class-combo choice goes through run(), which passes a Command and the App to
 * runCommand. Menus are written as MenuRow tables, and the fill lambda in buildMenus turns each
 * table into actions, submenus, check items, default entries and shortcuts. FormCreate then fills
 * the shared state, loads the start file and loads the completion lists. showEvent sets the
 * splitter sizes once on the first show, and closeEvent hands over the clipboard before the window
 * closes.
 */
#include "t_form1.h"

#include "app/app_commands.h"
#include "app/baked_icons.h"
#include "app/clipboard_handover.h"
#include "app/command_error.h"
#include "app/line_file.h"
#include "app/run_command.h"
#include "app/startup.h"
#include "build/direct_commands.h"
#include "build/io_panel_commands.h"
#include "build/script_commands.h"
#include "editor/document_commands.h"
#include "editor/java_editor.h"
#include "editor/snippet_commands.h"
#include "editor/word_list_commands.h"
#include "package/deploy_commands.h"
#include "package/jar_commands.h"
#include "package/shortcut_commands.h"
#include "settings/settings_commands.h"
#include "templates/templates_commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are bit flags combined in MenuRow::flags. Separator, SubmenuBegin and SubmenuEnd mark rows
// that fill consumes without making an action. Check, Checked and Default apply to real entries,
// and Checked has an effect only together with Check.
enum RowFlag {
    Plain = 0,
    Separator = 1,
    SubmenuBegin = 2,
    SubmenuEnd = 4,
    Check = 8,
    Checked = 16,
    Default = 32,
};

// One row of a menu table. The caption is UTF-8. The command is null on marker rows. The icon
// names a baked icon or is null. A non-null name becomes the action's objectName. A shortcut equal
// to kNoKey means none.
struct MenuRow {
    const char* caption;
    Command command;
    const char* icon;
    int flags;
    const char* name;
    QKeyCombination shortcut;
};

// A default-constructed key combination that fill compares against to mean "no shortcut".
constexpr QKeyCombination kNoKey{};
// One shared separator row, reused wherever a table needs a dividing line.
const MenuRow kSeparator{"", nullptr, nullptr, Separator, nullptr, kNoKey};

QIcon icon(const char* name) {
    // A null name gives an empty icon, so rows and buttons without an icon name show none.
    return name ? bakedIcon(name) : QIcon();
}

QToolButton* makeButton(QWidget* parent, const char* name, const char* iconName,
                        const QString& hint, QSize iconSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon(iconName));
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    // An empty hint leaves the button without a tooltip; the input/output panel buttons always
    // pass an empty hint.
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

} // namespace

// The build order matters. buildToolbar fills Panel1 and buildPanels fills Splitter1, so both
// containers are created first. buildMenus must follow buildPanels, because it connects SynEdit1's
// context-menu signal.
TForm1::TForm1(App& app) : m_app(app) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vesk-mini"));
    resize(1568, 625);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(40);
    layout->addWidget(Panel1);
    buildToolbar();

    Splitter1 = new QSplitter(Qt::Vertical, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    // A stretch factor of 1 gives the splitter all the height left below the 40-pixel toolbar.
    layout->addWidget(Splitter1, 1);
    buildPanels();
    buildMenus();
    // The pupil types into the editor as soon as the window opens.
    SynEdit1->setFocus();
}

void TForm1::buildToolbar() {
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const QSize iconSize(20, 20);
    // The field member holds the address of the window's member pointer, so after the loop each
    // SpeedButton or BitBtn member points to its new button.
    struct Button {
        QToolButton** field;
        const char* name;
        const char* icon;
        const char* hint;
        Command command;
    };
    const Button buttons[] = {
        {&SpeedButton17, "SpeedButton17", "new", "Открыть", SpeedButton17Click},
        {&SpeedButton4, "SpeedButton4", "open", "Открыть", SpeedButton4Click},
        {&SpeedButton7, "SpeedButton7", "save", "Сохранить", SpeedButton7Click},
        {&BitBtn5, "BitBtn5", "saveas", "Сохранить как", BitBtn5Click},
        {&SpeedButton8, "SpeedButton8", "settings", "Параметры", SpeedButton8Click},
        {&BitBtn2, "BitBtn2", "compile", "Компилировать sh - скриптом", BitBtn2Click},
        {&SpeedButton15, "SpeedButton15", "run", "Запуск java - class с (sh - скриптом) ",
         SpeedButton15Click},
        {&SpeedButton3, "SpeedButton3", "jar", "Собрать jar файл", SpeedButton3Click},
        {&SpeedButton18, "SpeedButton18", "jarplus", "Добавить в jar файл", SpeedButton18Click},
        {&SpeedButton19, "SpeedButton19", "manifest", "Создать Манифест", SpeedButton19Click},
    };
    for (const Button& b : buttons) {
        QToolButton* button =
            makeButton(Panel1, b.name, b.icon, QString::fromUtf8(b.hint), iconSize);
        // The button is fixed at 30 by 30 pixels around its 20 by 20 icon.
        button->setFixedSize(30, 30);
        // The command is copied into a local and captured by value. Capturing b itself would leave
        // each slot pointing into a local array that no longer exists once this function returns.
        const Command command = b.command;
        connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
        *b.field = button;
        row->addWidget(button);
    }
    row->addSpacing(8);
    Label2 = new QLabel(QStringLiteral("Класс:  "), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    row->addWidget(Label2);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(424);
    ComboBox1->setEditable(true);
    // With NoInsert, text typed into the editable combo is never added as a new item.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // A single empty item makes the combo start blank. FormCreate replaces it only when main.ini
    // exists.
    ComboBox1->addItem(QString());
    // activated fires only when the user chooses an item, not when the index is changed in code,
    // so ComboBox1Select runs only on the user's choice.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { run(ComboBox1Select); });
    row->addWidget(ComboBox1);
    // The stretch pushes Label1 to the right edge; FormCreate later writes the version text into
    // it.
    row->addStretch(1);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    row->addWidget(Label1);
}

void TForm1::buildPanels() {
    Panel3 = new QWidget(Splitter1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* editorLayout = new QVBoxLayout(Panel3);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    SynEdit1 = new JavaEditor(Panel3);
    SynEdit1->setObjectName(QStringLiteral("SynEdit1"));
    editorLayout->addWidget(SynEdit1);
    Splitter1->addWidget(Panel3);

    Panel4 = new QWidget(Splitter1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* ioLayout = new QHBoxLayout(Panel4);
    ioLayout->setContentsMargins(0, 0, 0, 0);
    ioLayout->setSpacing(0);
    Panel5 = new QFrame(Panel4);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedWidth(110);
    // Without autoFillBackground the Window colour set below would not be painted behind the
    // buttons.
    Panel5->setAutoFillBackground(true);
    QPalette yellow = Panel5->palette();
    // The panel takes the window's tooltip-base colour as its background.
    yellow.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    Panel5->setPalette(yellow);
    auto* grid = new QGridLayout(Panel5);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    struct Button {
        QToolButton** field;
        const char* name;
        const char* icon;
        Command command;
    };
    const Button buttons[] = {
        {&SpeedButton9, "SpeedButton9", "io_compile", SpeedButton9Click},
        {&SpeedButton10, "SpeedButton10", "io_run", SpeedButton10Click},
        {&SpeedButton11, "SpeedButton11", "io_save", SpeedButton11Click},
        {&SpeedButton12, "SpeedButton12", "io_reload", SpeedButton12Click},
    };
    int index = 0;
    for (const Button& b : buttons) {
        QToolButton* button = makeButton(Panel5, b.name, b.icon, QString(), QSize(40, 30));
        const Command command = b.command;
        connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
        *b.field = button;
        // The buttons fill a two-column grid: index 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and 3
        // to (1,1).
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    }
    ioLayout->addWidget(Panel5);
    PageControl1 = new QTabWidget(Panel4);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memo2 = new QPlainTextEdit(PageControl1);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo3 = new QPlainTextEdit(PageControl1);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    PageControl1->addTab(Memo2, QStringLiteral("input"));
    PageControl1->addTab(Memo3, QStringLiteral("output"));
    // The output tab is shown first.
    PageControl1->setCurrentIndex(1);
    ioLayout->addWidget(PageControl1, 1);
    Splitter1->addWidget(Panel4);
    // The input/output panel starts hidden, like its "Input Output" check entry in the view menu,
    // which starts unchecked.
    Panel4->hide();

    Panel2 = new QFrame(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* outLayout = new QVBoxLayout(Panel2);
    outLayout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // A one-line display: a text view's own minimum would make the bar twice as tall.
    Memo1->setMinimumHeight(24);
    outLayout->addWidget(Memo1);
    Splitter1->addWidget(Panel2);

    // Only the editor pane grows or shrinks when the window is resized. These sizes are first
    // guesses; showEvent sets the real ones once the splitter has a height.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setStretchFactor(2, 0);
    Splitter1->setSizes({485, 100, 40});
}

QAction* TForm1::addEntry(QMenu* menu, const QString& caption, Command command,
                          const char* iconName) {
    QAction* action = menu->addAction(caption);
    // Icons are read when their menu first opens: parsing them all would slow the start.
    if (iconName) {
        // Only the icon's name is stored on the action; the icon itself is built later by the
        // aboutToShow handler.
        action->setProperty("iconName", QLatin1String(iconName));
        // The lazyIcons property shows that the menu already has its aboutToShow handler, so each
        // menu gets exactly one handler however many entries have icons.
        if (!menu->property("lazyIcons").toBool()) {
            menu->setProperty("lazyIcons", true);
            connect(menu, &QMenu::aboutToShow, menu, [menu] {
                for (QAction* a : menu->actions())
                    if (a->icon().isNull() && a->property("iconName").isValid())
                        a->setIcon(icon(a->property("iconName").toByteArray().constData()));
            });
        }
    }
    if (command) {
        // Tests compare each entry's handler with the command map.
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(command)));
        // Entries with a null command get no triggered handler.
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
    }
    return action;
}

void TForm1::buildMenus() {
    // target is the menu that rows currently go into. A SubmenuBegin row creates a submenu on the
    // top menu and sends the following rows there until SubmenuEnd switches back. Because submenus
    // are always made on the top menu, a second SubmenuBegin before SubmenuEnd makes a sibling
    // submenu, not a nested one.
    auto fill = [this](QMenu* menu, std::initializer_list<MenuRow> rows) {
        QMenu* target = menu;
        for (const MenuRow& row : rows) {
            // The marker bits are tested in this order, so a row carrying several of them acts
            // only as the first one that matches.
            if (row.flags & Separator) {
                target->addSeparator();
                continue;
            }
            if (row.flags & SubmenuBegin) {
                // The caption of the SubmenuBegin row becomes the submenu's title.
                target = menu->addMenu(QString::fromUtf8(row.caption));
                continue;
            }
            if (row.flags & SubmenuEnd) {
                target = menu;
                continue;
            }
            QAction* action =
                addEntry(target, QString::fromUtf8(row.caption), row.command, row.icon);
            if (row.name)
                action->setObjectName(QLatin1String(row.name));
            if (row.flags & Check) {
                action->setCheckable(true);
                // row.flags & Checked yields 16 or 0, which converts to true or false.
                action->setChecked(row.flags & Checked);
            }
            if (row.flags & Default) {
                // A menu has one default action, so a later Default row in the same menu replaces
                // an earlier one. The bold font marks the default entry.
                target->setDefaultAction(action);
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
            }
            if (row.shortcut != kNoKey) {
                action->setShortcut(QKeySequence(row.shortcut));
                // WindowShortcut makes the key work anywhere in the main window, not only while
                // the menu is open.
                action->setShortcutContext(Qt::WindowShortcut);
            }
        }
    };
    QMenuBar* bar = menuBar();
    const auto keypad = [](Qt::Key key) {
        // With KeypadModifier the combination matches the numeric keypad's key, not the same key
        // on the main keyboard.
        return QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key);
    };

    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    // MenuItem4Click runs each time the File menu is about to open, before its entries appear.
    connect(file, &QMenu::aboutToShow, this, [this] { run(MenuItem4Click); });
    fill(
        file,
        {
            {"Создать", nullptr, nullptr, SubmenuBegin, nullptr, kNoKey},
            {"Шаблон (Сумма двух целых чисел)", MenuItem84Click, "template", 0, "MenuItem84",
             kNoKey},
            {"Шаблон консольного приложения", MenuItem10Click, "template", 0, "MenuItem10", kNoKey},
            {"Шаблон оконного приложения", MenuItem11Click, "template", 0, "MenuItem11", kNoKey},
            {"Шаблон приложения FX", MenuItem45Click, "template", 0, "MenuItem45", kNoKey},
            {"Шаблон приложения input/output", MenuItem46Click, "template", 0, "MenuItem46",
             kNoKey},
            {"Шаблон приложения Applet", MenuItem47Click, "template", 0, "MenuItem47", kNoKey},
            {"Шаблоны проектов", MenuItem63Click, "examples", 0, nullptr, kNoKey},
            {"", nullptr, nullptr, SubmenuEnd, nullptr, kNoKey},
            {"Шаблоны проектов", MenuItem63Click, "examples", 0, "MenuItem63", kNoKey},
            {"Открыть", SpeedButton4Click, "open", 0, nullptr, kNoKey},
            {"Сохранить", SpeedButton7Click, "save", 0, nullptr, kNoKey},
            {"Сохранить как", BitBtn5Click, "saveas", 0, nullptr, kNoKey},
            {"Закрыть", MenuItem9Click, "close", 0, "MenuItem9", kNoKey},
        });

    QMenu* edit = bar->addMenu(QStringLiteral("Правка"));
    fill(edit, {
                   {"Отменить", MenuItem51Click, "undo", 0, "MenuItem51", kNoKey},
                   {"Вернуть", MenuItem52Click, "redo", 0, "MenuItem52", kNoKey},
                   {"Вырезать", MenuItem1Click, "cut", 0, "MenuItem1", kNoKey},
                   {"Копировать", MenuItem2Click, "copy", 0, "MenuItem2", kNoKey},
                   {"Вставить", MenuItem3Click, "paste", 0, "MenuItem3", kNoKey},
                   {"Удалить", MenuItem61Click, "delete", 0, "MenuItem61", kNoKey},
                   {"Выделить все", MenuItem62Click, "selectall", 0, "MenuItem62", kNoKey},
               });

    QMenu* insert = bar->addMenu(QStringLiteral("Вставить"));
    fill(insert,
         {
             {"(/* ... */) Многострочный комментарий", MenuItem99Click, "snippet", 0, "MenuItem99",
              kNoKey},
             {"import java.util.Scanner;", MenuItem80Click, "snippet", 0, "MenuItem80", kNoKey},
             {"import java.util.ArrayList;", MenuItem95Click, "snippet", 0, "MenuItem95", kNoKey},
             kSeparator,
             {"class{}", MenuItem82Click, "snippet", 0, "MenuItem82", kNoKey},
             kSeparator,
             {"main()", MenuItem79Click, "snippet", 0, "MenuItem79", kNoKey},
             kSeparator,
             {"Scanner s = new Scanner(System.in);", MenuItem81Click, "snippet", 0, "MenuItem81",
              kNoKey},
             {"System.out.println(\"", MenuItem83Click, "snippet", 0, "MenuItem83", kNoKey},
             kSeparator,
             {"if", MenuItem85Click, "snippet", 0, "MenuItem85", kNoKey},
             {"if/else", MenuItem86Click, "snippet", 0, "MenuItem86", kNoKey},
             {"if/elseif", MenuItem87Click, "snippet", 0, "MenuItem87", kNoKey},
             {"switch/case", MenuItem88Click, "snippet", 0, "MenuItem88", kNoKey},
             kSeparator,
             {"for", MenuItem89Click, "snippet", 0, "MenuItem89", kNoKey},
             {"while", MenuItem90Click, "snippet", 0, "MenuItem90", kNoKey},
             {"do...while", MenuItem91Click, "snippet", 0, "MenuItem91", kNoKey},
             kSeparator,
             {"int[] nums2 = new int[5];", MenuItem92Click, "snippet", 0, "MenuItem92", kNoKey},
             {"int[] nums = new int[] { 1, 2, 3, 5 };", MenuItem93Click, "snippet", 0, "MenuItem93",
              kNoKey},
             {"int[][][] nums3 = new int[2][3][4];", MenuItem94Click, "snippet", 0, "MenuItem94",
              kNoKey},
             kSeparator,
             {"ArrayList<String> people = new ArrayList...", MenuItem96Click, "snippet", 0,
              "MenuItem96", kNoKey},
             kSeparator,
             {"StringBuffer strBuffer = new StringBuffer...", MenuItem97Click, "snippet", 0,
              "MenuItem97", kNoKey},
         });

    QMenu* view = bar->addMenu(QStringLiteral("Вид"));
    fill(view, {
                   {"Окно вывода", MenuItem43Click, "output", Check | Checked | Default,
                    "MenuItem43", kNoKey},
                   {"Input Output", MenuItem44Click, "iopanel", Check, "MenuItem44", kNoKey},
               });
    // These indices rely on the view menu holding exactly these two rows in this order; inserting
    // a row ahead of them would shift both.
    MenuItem43 = view->actions().at(0);
    MenuItem44 = view->actions().at(1);

    QMenu* script = bar->addMenu(QStringLiteral("Cкрипт"));
    fill(script, {
                     {"Компилировать с помощью скриптового файла", BitBtn2Click, "compile", 0,
                      "MenuItem33", kNoKey},
                 });

    QMenu* launch = bar->addMenu(QStringLiteral("Запуск"));
    fill(launch, {
                     {"Запуск java - class - а (sh - скриптом) ", SpeedButton15Click, "run", 0,
                      "MenuItem72", kNoKey},
                     {"Запуск jar файла", SpeedButton5Click, "runjar", 0, nullptr, kNoKey},
                     {"Запуск java Applet-а (только для java8)", SpeedButton13Click, "applet", 0,
                      nullptr, kNoKey},
                 });

    QMenu* assemble = bar->addMenu(QStringLiteral("Сборка"));
    fill(assemble, {
                       {"Собрать jar файл", SpeedButton3Click, "jar", 0, nullptr, kNoKey},
                       {"Добавить в jar архив", BitBtn1Click, "jarplus", 0, nullptr, kNoKey},
                       kSeparator,
                       {"Создать Манифест", SpeedButton19Click, "manifest", 0, nullptr, kNoKey},
                       {"Cоздать файл настроек (init.ini) для запуска", MenuItem77Click, "init", 0,
                        "MenuItem77", kNoKey},
                       {"Cоздать файл настроек (init.ini) для запуска javafx", MenuItem101Click,
                        "init", 0, "MenuItem101", kNoKey},
                       {"Скопировать файл (Запуск) в папку с программой", MenuItem78Click,
                        "launcher", 0, "MenuItem78", kNoKey},
                       {"Скопировать файл (Запускfx) в папку с программой", MenuItem102Click,
                        "launcher", 0, "MenuItem102", kNoKey},
                       kSeparator,
                       {"Узнать необходимые модули (jdeps)", MenuItem100Click, "jdeps", 0,
                        "MenuItem100", kNoKey},
                   });

    QMenu* tools = bar->addMenu(QStringLiteral("Утилиты"));
    fill(tools, {
                    {"Экспорт в html", MenuItem75Click, "html", 0, "MenuItem75", kNoKey},
                    {"Преобразовать cp1251  в  utf8 ", MenuItem30Click, "convert", 0, "MenuItem30",
                     kNoKey},
                    {"Увеличить шрифт", Button2Click, "fontup", 0, nullptr, keypad(Qt::Key_Minus)},
                    {"Уменьшить шрифт", Button3Click, "fontdown", 0, nullptr, keypad(Qt::Key_Plus)},
                    {"JSHELL", MenuItem50Click, "jshell", 0, "MenuItem50", kNoKey},
                });

    QMenu* setup = bar->addMenu(QStringLiteral("Настройка"));
    fill(setup, {
                    {"Параметры", SpeedButton8Click, "settings", 0, nullptr, kNoKey},
                    {"Создать ярлык для запуска", MenuItem74Click, "shortcut", Default,
                     "MenuItem74", kNoKey},
                    {"Список ключевых слов", MenuItem41Click, "keywords", 0, "MenuItem41", kNoKey},
                });

    QMenu* about = bar->addMenu(QStringLiteral("О программе"));
    fill(about, {
                    {"Шпаргалка по базовой Java-технологии", MenuItem98Click, "cheatsheet", 0,
                     "MenuItem98", kNoKey},
                    kSeparator,
                    {"О программе Vesk", MenuItem26Click, "about", 0, "MenuItem26", kNoKey},
                    {"Автор", MenuItem27Click, "author", 0, "MenuItem27", kNoKey},
                });

    // The context menu is owned by the window and is not on the menu bar; it is opened only from
    // the editor's signal below.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    fill(
        PopupMenu1,
        {
            {"Вырезать", MenuItem1Click, "cut", 0, nullptr, kNoKey},
            {"Копировать", MenuItem2Click, "copy", 0, nullptr, kNoKey},
            {"Вставить", MenuItem3Click, "paste", 0, nullptr, kNoKey},
            {"Удалить", MenuItem61Click, "delete", 0, nullptr, kNoKey},
            {"Выделить все", MenuItem62Click, "selectall", 0, nullptr, kNoKey},
            kSeparator,
            {"Повторить", MenuItem52Click, "redo", 0, nullptr, kNoKey},
            {"Отменить", MenuItem51Click, "undo", 0, nullptr, kNoKey},
            kSeparator,
            {"Компилировать sh - скриптом", BitBtn2Click, "compile", 0, "MenuItem70", kNoKey},
            {"Запуск java - class с (sh - скриптом) ", SpeedButton15Click, "run", 0, "MenuItem71",
             kNoKey},
            kSeparator,
            {"Преобразовать cp1251  в  utf8 ", MenuItem19Click, "convert", 0, "MenuItem19", kNoKey},
            {"Остановить программу при закрытии", MenuItem29Click, "console", 0, "MenuItem29",
             kNoKey},
            kSeparator,
            {"Увеличить шрифт", Button2Click, "fontup", 0, nullptr, kNoKey},
            {"Уменьшить шрифт", Button3Click, "fontdown", 0, nullptr, kNoKey},
        });
    // CustomContextMenu makes the editor emit customContextMenuRequested instead of showing its
    // own menu. pos is in editor coordinates, so it is mapped to global coordinates before popup.
    SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SynEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(SynEdit1->mapToGlobal(pos)); });
}

void TForm1::run(Command command) {
    runCommand(m_app, this, command);
}

void TForm1::setOutput(const QString& text) {
    Memo1->setPlainText(text);
}

void TForm1::FormCreate(const QStringList& arguments, const QString& exePath) {
    SharedState& st = m_app.st;
    // The constants and defaults are set outside the protected block, so they are in place even if
    // that block ends early.
    setConstants(st);
    setDefaultSettings(st);
    // Protected block: a start file that is missing or unreadable ends it silently.
    try {
        // An empty exePath falls back to the canonical target of /proc/self/exe, which is the
        // running executable on Linux.
        const QString exe = exePath.isEmpty()
                                ? QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()
                                : exePath;
        // setPaths runs before loadSettings because loadSettings looks for jdk.ini under AppDir.
        setPaths(st, exe, arguments, QDir::currentPath());
        loadSettings(st);
        SynEdit1->clearLines();
        SynEdit1->loadFromFile(st.CurrentFile);
        // If loading the start file throws CommandError, this line is skipped and the title stays
        // "Vesk-mini".
        setWindowTitle(st.CurrentFile);
    } catch (const CommandError&) {
    }
    // Not protected: an unreadable word list is reported and ends the start-up here.
    runCommand(m_app, this, [this, &st] {
        const QString keys = st.AppDir + QStringLiteral("class_key/key_java.ini");
        if (QFileInfo::exists(keys))
            SynEdit1->loadCompletionFile(keys);
        const QString classes = st.AppDir + QStringLiteral("class_key/main.ini");
        if (QFileInfo::exists(classes)) {
            const QStringList items = readLineFile(classes);
            ComboBox1->clear();
            ComboBox1->addItems(items);
        }
        // Only the second runner gets the terminal program here.
        ProcessUTF8_2.TerminalProgram = st.TerminalProgram;
        // VersionText is kept in the shared state because the about dialog reads it for its
        // version tab.
        st.VersionText = QStringLiteral("Версия: 2.0.03.exp");
        Label1->setText(st.VersionText);
    });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent fires on every show, for example after restoring from minimized. The guard sets
    // the sizes only once, so later adjustments by the user are kept.
    if (m_shown)
        return;
    m_shown = true;
    // The bottom panels get their designed heights once the maximized window has its size.
    const int total = Splitter1->height();
    // Subtracting 140 leaves 100 pixels for the input/output panel and 40 for the output line. A
    // height of 900 gives {760, 100, 40}. qMax keeps the editor's size from going negative when
    // the splitter is under 140 pixels tall.
    Splitter1->setSizes({qMax(0, total - 140), 100, 40});
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The clipboard is handed over while the window still exists, before the close is accepted.
    handClipboardToManager();
    event->accept();
}
