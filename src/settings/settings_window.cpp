/*
 * Settings dialog for the JDK folder, the terminal, the java and javac options and two version
 * switches. It edits a Settings object by reference and saves it to jdk.ini. Each text field has a
 * combo box under it, and copyChoices copies a chosen entry into the field. Every show and
 * reactivation calls showSettings, which copies m_settings into the widgets; m_shown remembers
 * what was last shown, so a reactivation leaves edited fields alone. save checks the terminal,
 * copies the fields into m_settings, writes the file and accepts the dialog.
 */
#include "settings/settings_window.h"

#include "core/command_error.h"
#include "core/javafx_options.h"
#include "core/jdk_folder.h"
#include "core/process_runner.h"
#include "core/terminals.h"
#include "widgets/close_button_only.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {

// Lists offered when java_par.ini or javac_par.ini is missing.
const QStringList kJavaOptions = {QString(),
                                  QStringLiteral("--enable-native-access=javafx.graphics"),
                                  QStringLiteral("--enable-preview"), QStringLiteral("--version")};
// Like the java list, this one starts with an empty entry; choosing that entry clears the field
// above it through copyChoices.
const QStringList kJavacOptions = {QString(), QStringLiteral("--enable-preview"),
                                   QStringLiteral("--help"), QStringLiteral("--version"),
                                   QStringLiteral("--target 8")};

// A long option (the JavaFX entry) shows its start, where it says what it is; a line edit would
// otherwise show its end.
void showFromStart(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}

// The item is enabled and selectable but not editable, so a cell can be picked for the context
// menu but never typed into.
QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// Builds all widgets, then fills the option lists from their files. The settings values themselves
// go into the widgets only when the window is shown.
SettingsWindow::SettingsWindow(const IdePaths& paths, Settings& settings, Dialogs& dialogs,
                               QWidget* parent)
    : QDialog(parent), m_paths(paths), m_settings(settings), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Параметры"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(533, 509);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* top = new QHBoxLayout;
    auto* radios = new QVBoxLayout;
    m_defaultJdkButton = new QRadioButton(QStringLiteral("JDK по умолчанию"), this);
    m_defaultJdkButton->setObjectName(QStringLiteral("defaultJdkButton"));
    m_chosenJdkButton = new QRadioButton(QStringLiteral("Выбрать"), this);
    m_chosenJdkButton->setObjectName(QStringLiteral("chosenJdkButton"));
    // Chosen is only the starting state; showSettings sets the real one from jdkPath on each show.
    m_chosenJdkButton->setChecked(true);
    radios->addWidget(m_defaultJdkButton);
    radios->addWidget(m_chosenJdkButton);
    auto* checks = new QVBoxLayout;
    m_showJdkVersionBox = new QCheckBox(QStringLiteral("Показывать версию jdk"), this);
    m_showJdkVersionBox->setObjectName(QStringLiteral("showJdkVersionBox"));
    m_showJavaVersionBox = new QCheckBox(QStringLiteral("Показывать версию java"), this);
    m_showJavaVersionBox->setObjectName(QStringLiteral("showJavaVersionBox"));
    checks->addWidget(m_showJdkVersionBox);
    checks->addWidget(m_showJavaVersionBox);
    top->addLayout(radios);
    top->addSpacing(40);
    top->addLayout(checks);
    top->addStretch(1);
    layout->addLayout(top);

    // One row: the JDK label and its value. The real setting lives in the value item's UserRole
    // data, and its text is only for display.
    m_jdkGrid = new QTableWidget(1, 2, this);
    m_jdkGrid->setObjectName(QStringLiteral("jdkGrid"));
    m_jdkGrid->setFixedSize(517, 112);
    m_jdkGrid->setHorizontalHeaderLabels({QStringLiteral("Параметр"), QStringLiteral("Значение")});
    m_jdkGrid->verticalHeader()->hide();
    m_jdkGrid->setColumnWidth(0, 80);
    m_jdkGrid->setColumnWidth(1, 435);
    // No edit triggers: the JDK changes only through the context menu's folder chooser or the
    // default radio button.
    m_jdkGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_jdkGrid->setItem(0, 0, fixedItem(QStringLiteral("JDK")));
    m_jdkGrid->setItem(0, 1, fixedItem(QStringLiteral("jdk")));
    layout->addWidget(m_jdkGrid);

    m_jdkMenu = new QMenu(this);
    m_jdkMenu->setObjectName(QStringLiteral("jdkMenu"));
    QAction* change = m_jdkMenu->addAction(QStringLiteral("Изменить JDK"));
    change->setObjectName(QStringLiteral("changeJdkAction"));
    connect(change, &QAction::triggered, this, [this] { run(&SettingsWindow::changeJdk); });
    QAction* saveEntry = m_jdkMenu->addAction(QStringLiteral("Сохранить"));
    saveEntry->setObjectName(QStringLiteral("saveAction"));
    connect(saveEntry, &QAction::triggered, this, [this] { run(&SettingsWindow::save); });
    m_jdkGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu position arrives in viewport coordinates, so it is mapped from the viewport rather
    // than from the table, which has a header above the viewport.
    connect(m_jdkGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        m_jdkMenu->popup(m_jdkGrid->viewport()->mapToGlobal(pos));
    });

    auto* fields = new QGridLayout;
    const auto addField = [this, fields](int row, const QString& caption, const char* name,
                                         QLineEdit*& edit, QComboBox*& list) {
        auto* label = new QLabel(caption, this);
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name) + QStringLiteral("Field"));
        // A value from jdk.ini may be longer than a field's usual limit; cut, the next Save
        // would lose the rest.
        edit->setMaxLength(std::numeric_limits<int>::max());
        list = new QComboBox(this);
        // Sized by the layout, not by measuring every entry: a megabyte line of an option list
        // file would hold up the window's opening.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setObjectName(QLatin1String(name) + QStringLiteral("List"));
        // Each field takes two grid rows: the label and line edit on row*2, and the list under the
        // edit on row*2+1. So row 1 fills grid rows 2 and 3.
        fields->addWidget(label, row * 2, 0);
        fields->addWidget(edit, row * 2, 1);
        fields->addWidget(list, row * 2 + 1, 1);
    };
    addField(0, QStringLiteral("Терминал: "), "terminal", m_terminalField, m_terminalList);
    addField(1, QStringLiteral("Параметры для java: "), "javaOptions", m_javaOptionsField,
             m_javaOptionsList);
    addField(2, QStringLiteral("Параметры  для javac: "), "javacOptions", m_javacOptionsField,
             m_javacOptionsList);
    layout->addLayout(fields);

    // Only the two option lists are editable; the terminal list is a plain choice.
    for (QComboBox* list : {m_javaOptionsList, m_javacOptionsList}) {
        list->setEditable(true);
        // Typed text is no entry of its own; only choosing an entry fills the field above.
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    m_javaOptionsList->addItems(kJavaOptions);
    m_javacOptionsList->addItems(kJavacOptions);
    // copyChoices is called after setEditable, because it installs its own line edit only on a
    // list that is already editable.
    copyChoices(m_terminalList, m_terminalField);
    copyChoices(m_javaOptionsList, m_javaOptionsField);
    copyChoices(m_javacOptionsList, m_javacOptionsField);
    connect(m_defaultJdkButton, &QRadioButton::clicked, this,
            [this] { run(&SettingsWindow::useDefaultJdk); });

    layout->addStretch(1);
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("settingsFileLabel"));
    m_fileLabel->setWordWrap(true);
    m_fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_fileLabel);
    // The label built from this tells whether defaults or a file are shown; an empty value gives
    // the defaults sentence. save later points it at the file written.
    m_settingsFile = jdkIniToRead(m_paths);
    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("Сохранить"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto* closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Enter in a field must not close the window as a default button would.
    for (QPushButton* button : {saveButton, closeButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, [this] { run(&SettingsWindow::save); });
    // Close only rejects. Field values reach m_settings only in save, while the JDK choice was
    // already written there by useDefaultJdk or changeJdk.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_jdkFolderDialog.kind = FileDialog::Folder;

    // Goes through run, so a failed read of a list file shows an error instead of escaping the
    // constructor. Because optionList throws before clear, the built-in entries added above then
    // stay.
    run(&SettingsWindow::loadOptionLists);
}

// Display text of the terminal entry whose data is empty. save also names it in its warnings as
// the way out.
QString SettingsWindow::automaticTerminalEntry() {
    return QStringLiteral("(автоматически)");
}

// Both sentences always appear, on two lines. For example, an empty shownFile gives the no-file
// sentence, followed by the line naming saveFile.
QString SettingsWindow::settingsFileText(const QString& shownFile, const QString& saveFile) {
    const QString shown =
        shownFile.isEmpty() ? QStringLiteral("Показаны настройки по умолчанию: файла настроек нет.")
                            : QStringLiteral("Показаны настройки из файла «%1».").arg(shownFile);
    return shown + u'\n' + QStringLiteral("«Сохранить» записывает их в файл «%1».").arg(saveFile);
}

void SettingsWindow::copyChoices(QComboBox* list, QLineEdit* field) {
    // An editable list takes the entry that matches the typed text when typing ends (Return,
    // Tab, a click on "Сохранить") and reports it as chosen. The line edit's own signals mark
    // that moment: connected before the list connects its own, and again after.
    auto typingEnds = std::make_shared<bool>(false);
    // The shared flag is set by the first pair of connections and cleared by the second. It is
    // therefore true only while the list's own slots on returnPressed or editingFinished run,
    // which is when the list reports an activation made from typed text.
    if (list->isEditable()) {
        auto* edit = new QLineEdit(list);
        const auto mark = [typingEnds] { *typingEnds = true; };
        const auto unmark = [typingEnds] { *typingEnds = false; };
        connect(edit, &QLineEdit::returnPressed, this, mark);
        connect(edit, &QLineEdit::editingFinished, this, mark);
        // setLineEdit sits between the two pairs, so the list's own connections on this edit fall
        // between mark and unmark; Qt calls slots in connection order.
        list->setLineEdit(edit);
        connect(edit, &QLineEdit::returnPressed, this, unmark);
        connect(edit, &QLineEdit::editingFinished, this, unmark);
    }
    // activated fires only for user choices, so filling a list in code never overwrites a field.
    connect(list, &QComboBox::activated, this, [list, field, typingEnds](int index) {
        // Ignored while typing ends, so text typed into the list is not copied into the field
        // above.
        if (*typingEnds)
            return;
        // The terminal list keeps the setting apart from the text it shows.
        const QVariant value = list->itemData(index);
        // Terminal entries carry data. The automatic entry holds an empty string, which is still a
        // valid QVariant, so choosing it clears the field. The option lists have no data and copy
        // the shown text.
        showFromStart(field, value.isValid() ? value.toString() : list->itemText(index));
    });
}

void SettingsWindow::run(void (SettingsWindow::*handler)()) {
    try {
        (this->*handler)();
    } catch (const CommandError& error) {
        m_dialogs.error(this, error.text());
    }
}

QString SettingsWindow::jdkValue() const {
    // The setting is the UserRole data, not the shown text, which for the default JDK is a
    // description.
    return m_jdkGrid->item(0, 1)->data(Qt::UserRole).toString();
}

// Stores the value as UserRole data. An empty value shows the default JDK's folder, or a not-found
// note, instead of the value itself.
void SettingsWindow::setJdkValue(const QString& value) {
    QTableWidgetItem* item = m_jdkGrid->item(0, 1);
    item->setData(Qt::UserRole, value);
    // The default JDK is named, so that the teacher sees which one the pupils' programs use.
    if (!value.isEmpty()) {
        item->setText(value);
    } else {
        // systemJdkFolder is asked on every call, so the text follows the current state each time
        // the grid is refreshed.
        const QString system = systemJdkFolder();
        item->setText(system.isEmpty() ? QStringLiteral("по умолчанию: JDK не найден")
                                       : QStringLiteral("по умолчанию: %1").arg(system));
    }
}

void SettingsWindow::loadOptionLists() {
    // The JDK text is set here too, so the grid is filled before the first show.
    setJdkValue(m_settings.jdkPath);
    // optionList returns the built-in list when its file is missing. A read failure throws before
    // clear, so the list keeps its entries.
    const QStringList javaOptions = optionList(m_paths, names::javaOptionList, kJavaOptions);
    m_javaOptionsList->clear();
    m_javaOptionsList->addItems(javaOptions);
    const QStringList javacOptions = optionList(m_paths, names::javacOptionList, kJavacOptions);
    m_javacOptionsList->clear();
    m_javacOptionsList->addItems(javacOptions);
}

// With keepEdits false, every widget takes the setting. With true, only widgets still showing what
// was last put there are updated.
void SettingsWindow::showSettings(bool keepEdits) {
    if (m_settings.jdkPath.isEmpty())
        m_defaultJdkButton->setChecked(true);
    else
        m_chosenJdkButton->setChecked(true);
    setJdkValue(m_settings.jdkPath);
    // For example, with -Xmx1g shown and -Xmx2g now set, an untouched field becomes -Xmx2g, while
    // a field the user changed to -ea stays -ea under keepEdits.
    const auto refresh = [keepEdits](QLineEdit* field, const QString& shown, const QString& value) {
        if (field->text() != value && (!keepEdits || field->text() == shown))
            showFromStart(field, value);
    };
    refresh(m_terminalField, m_shown.terminalProgram, m_settings.terminalProgram);
    refresh(m_javaOptionsField, m_shown.javaOptions, m_settings.javaOptions);
    refresh(m_javacOptionsField, m_shown.javacOptions, m_settings.javacOptions);
    // A box is ticked to the setting unless keepEdits is set and the user has changed it since the
    // last show.
    const auto tick = [keepEdits](QCheckBox* box, bool shown, bool value) {
        if (!keepEdits || box->isChecked() == shown)
            box->setChecked(value);
    };
    tick(m_showJdkVersionBox, m_shown.showJdkVersion, m_settings.showJdkVersion);
    tick(m_showJavaVersionBox, m_shown.showJavaVersion, m_settings.showJavaVersion);
    // Recorded after both refreshes, so the comparisons above used the values from the previous
    // call.
    m_shown = m_settings;
    m_fileLabel->setText(settingsFileText(m_settingsFile, jdkIniToWrite(m_paths)));
    // The terminal list is rebuilt after the field is set, because it is keyed on the field's
    // current text.
    fillTerminalList();
    offerJavaFx();
}

void SettingsWindow::fillTerminalList() {
    // The terminals found on this machine, the automatic choice, and what the field holds.
    const QString current = m_terminalField->text();
    m_terminalList->clear();
    // The automatic entry always comes first, with empty data.
    m_terminalList->addItem(automaticTerminalEntry(), QString());
    // The predicate keeps only names for which locateExecutable finds a path.
    const QStringList installed =
        installedTerminals([](const QString& name) { return !locateExecutable(name).isEmpty(); });
    for (const QString& name : installed)
        m_terminalList->addItem(name, name);
    // Matched on data, so an empty field selects the automatic entry.
    int index = m_terminalList->findData(current);
    // A value not in the list gets its own entry, marked when it cannot be located. For example, a
    // missing xterm-x shows as "xterm-x (не установлен)" with data xterm-x.
    if (index < 0) {
        const QString shown = locateExecutable(current).isEmpty()
                                  ? QStringLiteral("%1 (не установлен)").arg(current)
                                  : current;
        m_terminalList->addItem(shown, current);
        index = m_terminalList->count() - 1;
    }
    m_terminalList->setCurrentIndex(index);
}

void SettingsWindow::offerJavaFx() {
    // When javaFxLibFolder gives an empty path, the entry is empty and nothing new is offered.
    const QString lib = javaFxLibFolder(m_settings.jdkPath);
    const QString entry = lib.isEmpty() ? QString() : javaFxOptions(lib);
    // m_javaFxEntry holds the entry that this window last offered; if it is unchanged, both lists
    // are already right.
    if (entry == m_javaFxEntry)
        return;
    for (QComboBox* list : {m_javaOptionsList, m_javacOptionsList}) {
        const int last = list->count() - 1;
        // The previous entry is removed only when it is the last item, where the step below
        // appends entries.
        if (!m_javaFxEntry.isEmpty() && last >= 0 && list->itemText(last) == m_javaFxEntry)
            list->removeItem(last);
        // Added only when missing, so a list file that already holds the entry gets no duplicate.
        if (!entry.isEmpty() && list->findText(entry) < 0)
            list->addItem(entry);
    }
    m_javaFxEntry = entry;
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // Settings are copied in before the base show, so the window appears already filled.
    showSettings();
    QDialog::showEvent(event);
    // A settings window has nothing to minimize or maximize, as About has not.
    offerOnlyCloseButton(this, WindowSize::Resizable);
}

void SettingsWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Back from the folder chooser (or another window): what changed meanwhile, such as the
    // JDK, is shown; what the pupil typed here stays.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        showSettings(true);
}

void SettingsWindow::useDefaultJdk() {
    // Cleared in m_settings at once, not only at save; an empty jdkPath makes showSettings pick
    // the default button.
    m_settings.jdkPath.clear();
    setJdkValue(QString());
}

void SettingsWindow::changeJdk() {
    // Always starts in the IDE's folder, not in the folder chosen last time.
    m_jdkFolderDialog.initialDir = m_paths.appDir;
    m_jdkFolderDialog.fileName.clear();
    if (const auto folder = m_dialogs.chooseOne(this, m_jdkFolderDialog)) {
        QString chosen = *folder;
        // Trailing slashes are stripped but a lone / is kept, so /opt/jdk// becomes /opt/jdk.
        while (chosen.size() > 1 && chosen.endsWith(u'/'))
            chosen.chop(1);
        // Checked now: a folder without a compiler would fail only at the pupil's first run,
        // and there as an error in the pupil's program.
        if (const QString problem = jdkFolderProblem(chosen); !problem.isEmpty()) {
            // On a problem, the old JDK stays in both the grid and m_settings.
            m_dialogs.message(this, problem + QStringLiteral(" Папка JDK не изменена."),
                              MessageKind::Warning);
            return;
        }
        setJdkValue(chosen);
        // m_settings takes its value back from the grid data, so both hold the same string.
        m_settings.jdkPath = jdkValue();
    }
    // The grid is repainted whether or not a folder was chosen.
    m_jdkGrid->viewport()->update();
}

void SettingsWindow::save() {
    const QString terminal = m_terminalField->text();
    // A terminal that is not there would fail only at the pupil's first compile.
    const QString located = locateExecutable(terminal);
    // Checked in two steps: first a name that resolves to a file that cannot be run, then a name
    // that resolves to nothing. An empty field means the automatic choice and skips both checks.
    if (!terminal.isEmpty() && !located.isEmpty() && !QFileInfo(located).isExecutable()) {
        m_dialogs.message(this,
                          QStringLiteral("Файл «%1» нельзя запустить: это не программа. Выберите "
                                         "терминал из списка под полем «Терминал» или выберите "
                                         "«%2».")
                              .arg(terminal, automaticTerminalEntry()),
                          MessageKind::Warning);
        return;
    }
    if (!terminal.isEmpty() && located.isEmpty()) {
        m_dialogs.message(this,
                          QStringLiteral("Терминал «%1» не установлен. Выберите терминал из списка "
                                         "под полем «Терминал» или выберите «%2».")
                              .arg(terminal, automaticTerminalEntry()),
                          MessageKind::Warning);
        return;
    }
    // Fields reach m_settings only after the checks pass, so a refused save changes nothing here.
    m_settings.terminalProgram = terminal;
    m_settings.javaOptions = m_javaOptionsField->text();
    m_settings.showJdkVersion = m_showJdkVersionBox->isChecked();
    m_settings.showJavaVersion = m_showJavaVersionBox->isChecked();
    m_settings.javacOptions = m_javacOptionsField->text();
    // A failed write leaves the window open and the old file whole.
    saveJdkIni(m_paths, jdkIniLines(jdkValue(), m_settings));
    // After the write, the label names the written file as the source of the values shown.
    m_settingsFile = jdkIniToWrite(m_paths);
    m_fileLabel->setText(settingsFileText(m_settingsFile, jdkIniToWrite(m_paths)));
    // Reached only when saveJdkIni has not thrown; otherwise run shows the error and the dialog
    // stays open.
    accept();
}
