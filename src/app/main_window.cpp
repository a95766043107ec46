#include "app/main_window.h"

#include "app/baked_icons.h"
#include "app/clipboard_handover.h"
#include "app/ide.h"
#include "app/io_tabs.h"
#include "app/source_check.h"
#include "compile/problem_list.h"
#include "editor/completion_popup.h"
#include "editor/disk_change_bar.h"
#include "editor/find_bar.h"
#include "editor/java_editor.h"
#include "editor/word_lists.h"
#include "widgets/short_entries.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QToolButton* makeButton(QWidget* parent, QAction* action, QSize iconSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    return button;
}

// Room for four rows of problems when the list opens.
constexpr int kProblemListHeight = 110;

} // namespace

MainWindow::MainWindow(Ide& ide) : m_ide(ide) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Vesk-mini"));
    resize(1568, 625);
    makeActions();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    auto* toolbar = new QFrame(central);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setFrameShape(QFrame::StyledPanel);
    toolbar->setFixedHeight(40);
    layout->addWidget(toolbar);
    buildToolbar(toolbar);

    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setHandleWidth(5);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);
    buildPanels();
    buildMenus();
    // The pupil types into the editor as soon as the window opens.
    m_editor->setFocus();
    qApp->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on the output line opens the list of the problems it sums up.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_outputLine->viewport() &&
        !m_outputLine->textCursor().hasSelection() &&
        !action(Command::ShowProblemList)->isChecked() &&
        m_ide.sourceCheck().problemList().rowCount() > 0) {
        action(Command::ShowProblemList)->setChecked(true);
        showProblemListAsChecked();
    }
    // Ctrl with a keypad key runs the entry whose key it is (the font size's "-", "+" and "/"),
    // whatever has the focus: Qt's shortcut lookup under X11 misses keypad shortcuts or takes
    // them for the main keyboard's Ctrl+- and Ctrl++, which do the opposite. Caught before the
    // lookup (the shortcut override) and run once.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers();
        const bool keypadWithCtrl =
            (mods & (Qt::ControlModifier | Qt::KeypadModifier | Qt::ShiftModifier |
                     Qt::AltModifier | Qt::MetaModifier)) ==
            (Qt::ControlModifier | Qt::KeypadModifier);
        const QKeyCombination pressed(Qt::ControlModifier | Qt::KeypadModifier,
                                      Qt::Key(key->key()));
        for (const CommandEntry& entry : commandTable()) {
            if (!keypadWithCtrl || entry.shortcut != pressed)
                continue;
            if (type == QEvent::KeyPress)
                action(entry.id)->trigger();
            event->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::makeActions() {
    for (const CommandEntry& entry : commandTable()) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QLatin1String(entry.name));
        // The hint is the caption as written: QAction would trim its trailing blank.
        action->setToolTip(QString::fromUtf8(entry.caption));
        // Icons are read when a menu first shows them (see fillMenu), toolbar ones at once.
        action->setData(QVariant::fromValue(int(entry.id)));
        if (entry.checkable) {
            action->setCheckable(true);
            action->setChecked(checkedAtStart(entry.id));
        }
        if (const QList<QKeySequence> keys = commandShortcuts(entry.id); !keys.isEmpty()) {
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        const CommandFunction function = entry.function;
        connect(action, &QAction::triggered, this, [this, function] { m_ide.run(function); });
        m_actions[size_t(entry.id)] = action;
    }
}

void MainWindow::buildToolbar(QWidget* toolbar) {
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (Command id : toolbarCommands()) {
        QAction* a = action(id);
        a->setIcon(bakedIcon(commandEntry(id).icon));
        QToolButton* button = makeButton(toolbar, a, QSize(20, 20));
        button->setFixedSize(30, 30);
        row->addWidget(button);
    }
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Класс:  "), toolbar));
    m_classBox = new QComboBox(toolbar);
    m_classBox->setObjectName(QStringLiteral("classBox"));
    m_classBox->setFixedWidth(424);
    // The width is fixed: measuring every class name for a size hint would only slow the start.
    m_classBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_classBox->setEditable(true);
    m_classBox->setInsertPolicy(QComboBox::NoInsert);
    m_classBox->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_classBox->addItem(QString());
    // The chosen entry, not the text typed into the box's edit field.
    connect(m_classBox, &QComboBox::activated, this, [this](int index) {
        // A long entry carries its whole text beside the start it shows.
        const QVariant whole = m_classBox->itemData(index);
        const QString entry = whole.isValid() ? whole.toString() : m_classBox->itemText(index);
        m_ide.run([this, entry] {
            const QString list = classWordListToLoad(m_ide.paths(), entry);
            if (!list.isEmpty())
                m_editor->completion().loadFile(list);
        });
    });
    row->addWidget(m_classBox);
    row->addStretch(1);
    m_versionLabel = new QLabel(toolbar);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(m_versionLabel);
}

void MainWindow::buildPanels() {
    auto* editorPanel = new QWidget(m_splitter);
    auto* editorLayout = new QVBoxLayout(editorPanel);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_diskChangeBar = new DiskChangeBar(editorPanel);
    editorLayout->addWidget(m_diskChangeBar);
    m_editor = new JavaEditor(editorPanel);
    m_editor->setObjectName(QStringLiteral("editor"));
    editorLayout->addWidget(m_editor);
    m_editorPanel = editorPanel;
    m_splitter->addWidget(editorPanel);

    // Hidden at start: its contents are made once needed (see buildIoPanel).
    m_ioPanel = new QWidget(m_splitter);
    m_ioPanel->setObjectName(QStringLiteral("ioPanel"));
    m_splitter->addWidget(m_ioPanel);
    m_ioPanel->hide();

    m_outputPanel = new QFrame(m_splitter);
    m_outputPanel->setObjectName(QStringLiteral("outputPanel"));
    static_cast<QFrame*>(m_outputPanel)->setFrameShape(QFrame::StyledPanel);
    auto* outLayout = new QVBoxLayout(m_outputPanel);
    outLayout->setContentsMargins(0, 0, 0, 0);
    m_outputLine = new QPlainTextEdit(m_outputPanel);
    m_outputLine->setObjectName(QStringLiteral("outputLine"));
    m_outputLine->setReadOnly(true);
    // A one-line display: a text view's own minimum would make the bar twice as tall.
    m_outputLine->setMinimumHeight(24);
    outLayout->addWidget(m_outputLine);
    m_splitter->addWidget(m_outputPanel);

    // Below the output line, so that every other part keeps its place; made when first shown.
    m_problemPanel = new QWidget(m_splitter);
    m_problemPanel->setObjectName(QStringLiteral("problemPanel"));
    m_splitter->addWidget(m_problemPanel);
    m_problemPanel->hide();

    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setStretchFactor(2, 0);
    m_splitter->setStretchFactor(3, 0);
    m_splitter->setSizes({485, 100, 40, kProblemListHeight});
}

void MainWindow::buildProblemList() {
    if (m_problemView)
        return;
    auto* layout = new QVBoxLayout(m_problemPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_problemView = new QTreeView(m_problemPanel);
    m_problemView->setObjectName(QStringLiteral("problemList"));
    m_problemView->setAccessibleName(
        QString::fromUtf8(commandEntry(Command::ShowProblemList).caption));
    m_problemView->setRootIsDecorated(false);
    m_problemView->setUniformRowHeights(true);
    m_problemView->setAllColumnsShowFocus(true);
    m_problemView->setModel(&m_ide.sourceCheck().problemList());
    // The Russian text takes the room; the line number and javac's text follow it.
    m_problemView->header()->setStretchLastSection(true);
    m_problemView->setColumnWidth(ProblemList::TextColumn, 700);
    m_problemView->setColumnWidth(ProblemList::PlaceColumn, 110);
    layout->addWidget(m_problemView);
    // A click shows the place and leaves the list to the arrows; Enter (or a double click) goes
    // there to type.
    connect(m_problemView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { goToProblem(index.row(), false); });
    connect(m_problemView, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { goToProblem(index.row(), true); });
    connect(&m_ide.sourceCheck().problemList(), &QAbstractItemModel::modelReset, this,
            &MainWindow::showProblemListAsChecked);
}

void MainWindow::goToProblem(int row, bool toType) {
    m_ide.run([this, row, toType] {
        if (m_ide.sourceCheck().goToProblem(row) && toType)
            m_editor->setFocus(Qt::OtherFocusReason);
    });
}

void MainWindow::showProblemListAsChecked() {
    const bool wanted = action(Command::ShowProblemList)->isChecked();
    if (wanted)
        buildProblemList();
    const bool shown = wanted && m_problemView->model()->rowCount() > 0;
    if (shown == m_problemPanel->isVisible())
        return;
    // Hidden with the focus inside, it would pass the focus to the toolbar: the editor takes it.
    const bool focusInside = m_problemPanel->isAncestorOf(focusWidget());
    m_problemPanel->setVisible(shown);
    if (!shown && focusInside)
        m_editor->setFocus(Qt::OtherFocusReason);
}

FindBar& MainWindow::findBar() {
    // Made when first asked for: most lessons never search, and the start-up stays lean.
    if (!m_findBar) {
        m_findBar = new FindBar(*m_editor, m_editorPanel);
        static_cast<QVBoxLayout*>(m_editorPanel->layout())->addWidget(m_findBar);
    }
    return *m_findBar;
}

void MainWindow::buildIoPanel() {
    if (m_ioTabs)
        return;
    auto* ioLayout = new QHBoxLayout(m_ioPanel);
    ioLayout->setContentsMargins(0, 0, 0, 0);
    ioLayout->setSpacing(0);
    auto* buttons = new QFrame(m_ioPanel);
    buttons->setFixedWidth(110);
    buttons->setAutoFillBackground(true);
    QPalette yellow = buttons->palette();
    yellow.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    buttons->setPalette(yellow);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    int index = 0;
    for (Command id : ioPanelCommands()) {
        QAction* a = action(id);
        a->setIcon(bakedIcon(commandEntry(id).icon));
        grid->addWidget(makeButton(buttons, a, QSize(40, 30)), index / 2, index % 2);
        ++index;
    }
    ioLayout->addWidget(buttons);
    m_ioTabs = new IoTabs(m_ide.dialogs(), m_ioPanel);
    ioLayout->addWidget(m_ioTabs, 1);
}

void MainWindow::fillMenu(QMenu* menu, std::span<const MenuRow> rows) {
    QMenu* target = menu;
    for (const MenuRow& row : rows) {
        switch (row.kind) {
        case MenuRow::Separator:
            target->addSeparator();
            break;
        case MenuRow::SubmenuBegin:
            target = menu->addMenu(QString::fromUtf8(row.caption));
            break;
        case MenuRow::SubmenuEnd:
            target = menu;
            break;
        case MenuRow::RecentFiles: {
            QMenu* recent = menu->addMenu(QString::fromUtf8(row.caption));
            recent->setObjectName(QStringLiteral("recentFilesMenu"));
            connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentFiles(recent); });
            fillRecentFiles(recent);
            break;
        }
        case MenuRow::Entry:
        case MenuRow::DefaultEntry: {
            QAction* a = action(row.command);
            target->addAction(a);
            if (row.kind == MenuRow::DefaultEntry) {
                target->setDefaultAction(a);
                QFont bold = a->font();
                bold.setBold(true);
                a->setFont(bold);
            }
            break;
        }
        }
        // Icons are drawn when their menu first opens: drawing them all would slow the start.
        if (!m_lazyIconMenus.contains(target)) {
            m_lazyIconMenus.insert(target);
            connect(target, &QMenu::aboutToShow, target, [target] {
                // A checkable entry keeps no icon: with one, its check shows only as a faint
                // frame around the icon.
                for (QAction* a : target->actions())
                    if (a->icon().isNull() && !a->isSeparator() && !a->menu() && !a->isCheckable())
                        a->setIcon(bakedIcon(commandEntry(Command(a->data().toInt())).icon));
            });
        }
    }
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const MenuLayout& menu : mainMenus()) {
        QMenu* barMenu = bar->addMenu(QString::fromUtf8(menu.caption));
        connect(barMenu, &QMenu::aboutToShow, this, &MainWindow::fillMenus);
        m_barMenus << barMenu;
    }
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        fillMenus();
        m_editorContextMenu->popup(m_editor->mapToGlobal(pos));
    });
}

void MainWindow::fillMenus() {
    if (m_editorContextMenu)
        return;
    const std::span<const MenuLayout> menus = mainMenus();
    for (size_t i = 0; i < menus.size(); ++i)
        fillMenu(m_barMenus[qsizetype(i)], menus[i].rows);
    m_editorContextMenu = new QMenu(this);
    m_editorContextMenu->setObjectName(QStringLiteral("editorContextMenu"));
    fillMenu(m_editorContextMenu, editorContextMenu());
    // A hidden menu's keys are dead: the window carries them, so that a key such as the quick
    // fix's Alt+Return works without opening the menu.
    for (QAction* a : m_editorContextMenu->actions())
        if (!a->shortcuts().isEmpty())
            addAction(a);
    // The quick fix names what it would do on the caret's line.
    connect(m_editorContextMenu, &QMenu::aboutToShow, this, [this] {
        const QString fix = m_ide.sourceCheck().fixCaption();
        QAction* a = action(Command::FixProblem);
        a->setText(fix.isEmpty() ? QString::fromUtf8(commandEntry(Command::FixProblem).caption)
                                 : fix);
        a->setEnabled(!fix.isEmpty());
    });
    connect(m_editorContextMenu, &QMenu::aboutToHide, this,
            [this] { action(Command::FixProblem)->setEnabled(true); });
}

void MainWindow::fillRecentFiles(QMenu* menu) {
    menu->clear();
    for (const QString& path : m_ide.recentFiles()) {
        // A "&" of a folder name would be taken for the mark of an access key and vanish.
        QAction* a = menu->addAction(QString(path).replace(u'&', QStringLiteral("&&")));
        connect(a, &QAction::triggered, this,
                [this, path] { m_ide.run([this, path] { m_ide.openRecentFile(path); }); });
    }
}

void MainWindow::showOutput(const QString& text) {
    m_outputLine->setPlainText(text);
}

void MainWindow::appendOutput(const QString& text) {
    if (m_outputLine->toPlainText().isEmpty())
        m_outputLine->setPlainText(text);
    else
        m_outputLine->appendPlainText(text);
}

QString MainWindow::outputLineText() const {
    return m_outputLine->toPlainText();
}

void MainWindow::showCheckSummary(const QString& summary) {
    QString text = m_outputLine->toPlainText();
    if (!m_checkSummary.isEmpty() && text.endsWith(m_checkSummary)) {
        text.chop(m_checkSummary.size());
        if (text.endsWith(u'\n'))
            text.chop(1);
    }
    m_checkSummary = summary;
    const int start = text.isEmpty() ? 0 : int(text.size()) + 1;
    m_outputLine->setPlainText(text.isEmpty() ? summary : text + u'\n' + summary);
    // A long summary wraps: the one line in view is its start, not the end of its last line.
    // From the end, the view scrolls up until the summary's first line is its top one.
    m_outputLine->moveCursor(QTextCursor::End);
    QTextCursor cursor(m_outputLine->document());
    cursor.setPosition(start);
    m_outputLine->setTextCursor(cursor);
    m_outputLine->ensureCursorVisible();
}

IoPanel& MainWindow::ioPanel() {
    buildIoPanel();
    return *m_ioTabs;
}

void MainWindow::setClassEntries(const QStringList& entries) {
    m_classBox->clear();
    // An entry of megabytes (a damaged main.ini) would freeze the window for a minute when the
    // list opens and again when it lands in the edit field: it shows its start only.
    QStringList shown;
    shown.reserve(entries.size());
    for (const QString& entry : entries)
        shown << entry.left(ShortEntriesDelegate::kDrawnCharacters);
    // Added at one go: one by one, each entry would notify the box's model on its own.
    m_classBox->addItems(shown);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].size() > ShortEntriesDelegate::kDrawnCharacters)
            m_classBox->setItemData(int(i), entries[i]);
}

void MainWindow::setVersionText(const QString& text) {
    m_versionLabel->setText(text);
}

void MainWindow::showOutputPanelAsChecked() {
    m_outputPanel->setVisible(action(Command::ShowOutputPanel)->isChecked());
}

void MainWindow::showIoPanelAsChecked() {
    const bool shown = action(Command::ShowIoPanel)->isChecked();
    if (shown)
        buildIoPanel();
    // Hidden with the focus inside, the panel would hand the focus on to the toolbar's first
    // button, and the pupil's next Space would run its command: the focus goes to the editor.
    const bool focusInside = m_ioPanel->isAncestorOf(focusWidget());
    m_ioPanel->setVisible(shown);
    if (!shown && focusInside)
        m_editor->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showIoPanel() {
    buildIoPanel();
    m_ioPanel->show();
    action(Command::ShowIoPanel)->setChecked(true);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The bottom panels get their designed heights once the maximized window has its size.
    const int total = m_splitter->height();
    m_splitter->setSizes({qMax(0, total - 140), 100, 40, kProblemListHeight});
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved text is asked about first; "Отмена" keeps the window open.
    if (!m_ide.mayClose()) {
        event->ignore();
        return;
    }
    handClipboardToManager();
    event->accept();
}
