#include "settings/settings_window.h"

#include "core/command_error.h"

#include <QCheckBox>
#include <QComboBox>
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

namespace {

// Lists offered when java_par.ini or javac_par.ini is missing.
const QStringList kJavaOptions = {QString(),
                                  QStringLiteral("--enable-native-access=javafx.graphics"),
                                  QStringLiteral("--enable-preview"), QStringLiteral("--version")};
const QStringList kJavacOptions = {QString(), QStringLiteral("--enable-preview"),
                                   QStringLiteral("--help"), QStringLiteral("--version"),
                                   QStringLiteral("--target 8")};
const QStringList kTerminals = {QString(),
                                QStringLiteral("mate-terminal"),
                                QStringLiteral("xterm"),
                                QStringLiteral("konsole"),
                                QStringLiteral("terminator"),
                                QStringLiteral("gnome-terminal")};

QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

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

    m_jdkGrid = new QTableWidget(1, 2, this);
    m_jdkGrid->setObjectName(QStringLiteral("jdkGrid"));
    m_jdkGrid->setFixedSize(517, 112);
    m_jdkGrid->setHorizontalHeaderLabels({QStringLiteral("Параметр"), QStringLiteral("Значение")});
    m_jdkGrid->verticalHeader()->hide();
    m_jdkGrid->setColumnWidth(0, 80);
    m_jdkGrid->setColumnWidth(1, 435);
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

    m_terminalField->setText(QStringLiteral("mate-terminal"));
    m_terminalList->addItems(kTerminals);
    m_terminalList->setCurrentIndex(1);
    for (QComboBox* list : {m_javaOptionsList, m_javacOptionsList}) {
        list->setEditable(true);
        // Typed text is no entry of its own; only choosing an entry fills the field above.
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    m_javaOptionsList->addItems(kJavaOptions);
    m_javacOptionsList->addItems(kJavacOptions);
    // Choosing an entry of a list puts it into the field above it.
    const auto copyChoice = [this](QComboBox* list, QLineEdit* field) {
        connect(list, &QComboBox::activated, this,
                [list, field](int index) { field->setText(list->itemText(index)); });
    };
    copyChoice(m_terminalList, m_terminalField);
    copyChoice(m_javaOptionsList, m_javaOptionsField);
    copyChoice(m_javacOptionsList, m_javacOptionsField);
    connect(m_defaultJdkButton, &QRadioButton::clicked, this,
            [this] { run(&SettingsWindow::useDefaultJdk); });

    layout->addStretch(1);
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
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_jdkFolderDialog.kind = FileDialog::Folder;

    run(&SettingsWindow::loadOptionLists);
}

void SettingsWindow::run(void (SettingsWindow::*handler)()) {
    try {
        (this->*handler)();
    } catch (const CommandError& error) {
        m_dialogs.error(this, error.text());
    }
}

QString SettingsWindow::jdkValue() const {
    return m_jdkGrid->item(0, 1)->text();
}

void SettingsWindow::setJdkValue(const QString& value) {
    m_jdkGrid->item(0, 1)->setText(value);
}

void SettingsWindow::loadOptionLists() {
    setJdkValue(m_settings.jdkPath);
    const QStringList javaOptions = optionList(m_paths, names::javaOptionList, kJavaOptions);
    m_javaOptionsList->clear();
    m_javaOptionsList->addItems(javaOptions);
    const QStringList javacOptions = optionList(m_paths, names::javacOptionList, kJavacOptions);
    m_javacOptionsList->clear();
    m_javacOptionsList->addItems(javacOptions);
}

void SettingsWindow::showSettings() {
    if (m_settings.jdkPath.isEmpty())
        m_defaultJdkButton->setChecked(true);
    else
        m_chosenJdkButton->setChecked(true);
    m_terminalField->setText(m_settings.terminalProgram);
    m_javaOptionsField->setText(m_settings.javaOptions);
    m_javacOptionsField->setText(m_settings.javacOptions);
    m_showJdkVersionBox->setChecked(m_settings.showJdkVersion);
    m_showJavaVersionBox->setChecked(m_settings.showJavaVersion);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // Refreshed on every showing, not on every activation, so text typed before the folder
    // chooser opened is still there when it closes.
    showSettings();
    QDialog::showEvent(event);
}

void SettingsWindow::useDefaultJdk() {
    m_settings.jdkPath.clear();
    setJdkValue(QString());
}

void SettingsWindow::changeJdk() {
    // Always starts in the IDE's folder, not in the folder chosen last time.
    m_jdkFolderDialog.initialDir = m_paths.appDir;
    m_jdkFolderDialog.fileName.clear();
    if (const auto folder = m_dialogs.chooseOne(this, m_jdkFolderDialog)) {
        QString chosen = *folder;
        while (chosen.size() > 1 && chosen.endsWith(u'/'))
            chosen.chop(1);
        setJdkValue(chosen);
        m_settings.jdkPath = jdkValue();
    }
    m_jdkGrid->viewport()->update();
}

void SettingsWindow::save() {
    m_settings.terminalProgram = m_terminalField->text();
    m_settings.javaOptions = m_javaOptionsField->text();
    m_settings.showJdkVersion = m_showJdkVersionBox->isChecked();
    m_settings.showJavaVersion = m_showJavaVersionBox->isChecked();
    m_settings.javacOptions = m_javacOptionsField->text();
    // A failed write leaves the window open and the old file whole.
    saveJdkIni(m_paths, jdkIniLines(jdkValue(), m_settings));
    accept();
}
