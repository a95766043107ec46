/*
 * Builds and runs the settings dialog: a JDK row in a one-row grid, two JDK radio buttons, two
 * version checkboxes, and three text fields, each with a pick list beneath it. The constructor
 * lays out the controls and routes every command through run. It ends with FormCreate, which puts
 * m_app.st's JDK path into the grid and replaces the java and javac lists. Each showing calls
 * FormActivate, which copies the shared state into the controls. Saving copies the controls back
 * into m_app.st, writes jdk.ini and closes with accept; the JDK path alone is written to m_app.st
 * at once, by the radio button or the folder chooser.
 */
#include "settings/t_form3.h"

#include "app/run_command.h"
#include "app/t_form1.h"
#include "settings/settings_files.h"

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

// The version switches are kept as these exact strings in the shared state.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// Lists offered when java_par.ini or javac_par.ini is missing.
const QStringList kJavaOptions = {QString(),
                                  QStringLiteral("--enable-native-access=javafx.graphics"),
                                  QStringLiteral("--enable-preview"), QStringLiteral("--version")};
const QStringList kJavacOptions = {QString(), QStringLiteral("--enable-preview"),
                                   QStringLiteral("--help"), QStringLiteral("--version"),
                                   QStringLiteral("--target 8")};
// The empty first entry lets the pupil choose an empty terminal setting; entry 1 is the one the
// constructor preselects.
const QStringList kTerminals = {QString(),
                                QStringLiteral("mate-terminal"),
                                QStringLiteral("xterm"),
                                QStringLiteral("konsole"),
                                QStringLiteral("terminator"),
                                QStringLiteral("gnome-terminal")};

// These cells lack Qt::ItemIsEditable, so the grid's text changes only through setJdkValue.
QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TForm3::TForm3(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Параметры"));
    // Title and close button only: the window gets no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(533, 509);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* top = new QHBoxLayout;
    auto* radios = new QVBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("JDK по умолчанию"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Выбрать"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // This is only the state before the first showing; FormActivate picks the button from JdkPath
    // each time the window is shown.
    RadioButton2->setChecked(true);
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    auto* checks = new QVBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Показывать версию jdk"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Показывать версию java"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    top->addLayout(radios);
    top->addSpacing(40);
    top->addLayout(checks);
    top->addStretch(1);
    layout->addLayout(top);

    ValueListEditor1 = new QTableWidget(1, 2, this);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setFixedSize(517, 112);
    ValueListEditor1->setHorizontalHeaderLabels(
        {QStringLiteral("Параметр"), QStringLiteral("Значение")});
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->setColumnWidth(0, 80);
    ValueListEditor1->setColumnWidth(1, 435);
    ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueListEditor1->setItem(0, 0, fixedItem(QStringLiteral("JDK")));
    // Placeholder until FormCreate, at the end of the constructor, puts the shared JDK path here.
    ValueListEditor1->setItem(0, 1, fixedItem(QStringLiteral("jdk")));
    layout->addWidget(ValueListEditor1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* change = PopupMenu1->addAction(QStringLiteral("Изменить JDK"));
    change->setObjectName(QStringLiteral("MenuItem1"));
    connect(change, &QAction::triggered, this, [this] { run(&TForm3::MenuItem1Click); });
    QAction* save = PopupMenu1->addAction(QStringLiteral("Сохранить"));
    save->setObjectName(QStringLiteral("MenuItem3"));
    connect(save, &QAction::triggered, this, [this] { run(&TForm3::MenuItem3Click); });
    ValueListEditor1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ValueListEditor1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                // The signal gives a point in viewport coordinates, so it is mapped from the
                // viewport, not the table, to open the menu under the cursor.
                PopupMenu1->popup(ValueListEditor1->viewport()->mapToGlobal(pos));
            });

    auto* fields = new QGridLayout;
    const auto addField = [this, fields](int row, QLabel*& label, const QString& caption,
                                         QLineEdit*& edit, QComboBox*& list, const char* names[3]) {
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(names[0]));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(names[1]));
        // A value from jdk.ini may be longer than a field's usual limit; cut, the next Save
        // would lose the rest.
        edit->setMaxLength(std::numeric_limits<int>::max());
        list = new QComboBox(this);
        // Sized by the layout, not by measuring every entry: a megabyte line of an option list
        // file would hold up the window's opening.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setObjectName(QLatin1String(names[2]));
        // Each field takes two grid rows: label and edit on row 2*row, and its list below the edit
        // on the next row; row 2 (javac) uses grid rows 4 and 5.
        fields->addWidget(label, row * 2, 0);
        fields->addWidget(edit, row * 2, 1);
        fields->addWidget(list, row * 2 + 1, 1);
    };
    const char* terminalNames[3] = {"Label1", "Edit1", "ComboBox1"};
    const char* javaNames[3] = {"Label2", "Edit2", "ComboBox2"};
    const char* javacNames[3] = {"Label3", "Edit3", "ComboBox3"};
    addField(0, Label1, QStringLiteral("Терминал: "), Edit1, ComboBox1, terminalNames);
    addField(1, Label2, QStringLiteral("Параметры для java: "), Edit2, ComboBox2, javaNames);
    addField(2, Label3, QStringLiteral("Параметры  для javac: "), Edit3, ComboBox3, javacNames);
    layout->addLayout(fields);

    Edit1->setText(QStringLiteral("mate-terminal"));
    ComboBox1->addItems(kTerminals);
    // Index 1 is "mate-terminal", matching the text put into Edit1 above.
    ComboBox1->setCurrentIndex(1);
    for (QComboBox* list : {ComboBox2, ComboBox3}) {
        list->setEditable(true);
        // Typed text is no entry of its own; only choosing an entry fills the field above.
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    // These built-in lists stay only until FormCreate replaces them with optionList's result.
    ComboBox2->addItems(kJavaOptions);
    ComboBox3->addItems(kJavacOptions);
    // activated fires only when the user chooses an entry, even the current one, and not when code
    // changes the index.
    connect(ComboBox1, &QComboBox::activated, this, &TForm3::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TForm3::ComboBox2Change);
    connect(ComboBox3, &QComboBox::activated, this, &TForm3::ComboBox3Change);
    // Only the default button is wired; a chosen folder is set through the grid's menu.
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { run(&TForm3::RadioButton1Click); });

    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Enter in a field must not close the window as a default button would.
    for (QPushButton* button : {Button2, Button3}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    // The button and the menu's "Сохранить" run the same handler.
    connect(Button2, &QPushButton::clicked, this, [this] { run(&TForm3::MenuItem3Click); });
    connect(Button3, &QPushButton::clicked, this, [this] { run(&TForm3::Button3Click); });

    SelDirDialog1.kind = FileDialog::Folder;

    // Needs m_app.st filled already: the JDK row and both lists are taken from it once, here, and
    // later showings do not refresh them.
    run(&TForm3::FormCreate);
}

void TForm3::run(void (TForm3::*handler)()) {
    // The member is called through its pointer inside a lambda, which runCommand receives together
    // with the app and this window.
    runCommand(m_app, this, [this, handler] { (this->*handler)(); });
}

QString TForm3::jdkValue() const {
    // Row 0, column 1 always exists: the constructor creates it and nothing removes it.
    return ValueListEditor1->item(0, 1)->text();
}

void TForm3::setJdkValue(const QString& value) {
    ValueListEditor1->item(0, 1)->setText(value);
}

void TForm3::FormCreate() {
    setJdkValue(m_app.st.JdkPath);
    // optionList gets the built-in list as its third argument; its result replaces the whole list,
    // dropping the constructor's entries.
    const QStringList javaOptions =
        optionList(m_app.st, QStringLiteral("java_par.ini"), kJavaOptions);
    ComboBox2->clear();
    ComboBox2->addItems(javaOptions);
    const QStringList javacOptions =
        optionList(m_app.st, QStringLiteral("javac_par.ini"), kJavacOptions);
    ComboBox3->clear();
    ComboBox3->addItems(javacOptions);
}

void TForm3::FormActivate() {
    const SharedState& st = m_app.st;
    // An empty path stands for the default JDK.
    if (st.JdkPath.isEmpty())
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);
    Edit1->setText(st.TerminalProgram);
    Edit2->setText(st.JavaParams);
    Edit3->setText(st.JavacParams);
    // The comparison is exact: a stored "True" or "1" shows unchecked, and the next save writes
    // "false".
    CheckBox1->setChecked(st.ShowJdkVersion == kTrue);
    CheckBox2->setChecked(st.ShowJavaVersion == kTrue);
}

void TForm3::showEvent(QShowEvent* event) {
    // Refreshed on every showing, not on every activation, so text typed before the folder
    // chooser opened is still there when it closes.
    FormActivate();
    QDialog::showEvent(event);
}

void TForm3::RadioButton1Click() {
    // This takes effect in the shared state at once, without waiting for Save, and "Закрыть" does
    // not undo it.
    m_app.st.JdkPath.clear();
    setJdkValue(QString());
}

void TForm3::MenuItem1Click() {
    // Always starts in the IDE's folder, not in the folder chosen last time.
    SelDirDialog1.initialDir = m_app.st.AppDir;
    SelDirDialog1.fileName.clear();
    // Nothing but the repaint below happens when the chooser returns no folder.
    if (const auto folder = m_app.dialogs->chooseOne(this, SelDirDialog1)) {
        QString chosen = *folder;
        // Strips trailing slashes but keeps a lone root: "/opt/jdk//" becomes "/opt/jdk", while
        // "/" stays "/".
        while (chosen.size() > 1 && chosen.endsWith(u'/'))
            chosen.chop(1);
        setJdkValue(chosen);
        // The path is read back from the grid, so the shared path and the shown row hold the same
        // text; it stays set even if the window then closes without saving.
        m_app.st.JdkPath = jdkValue();
    }
    ValueListEditor1->viewport()->update();
}

void TForm3::ComboBox1Change(int index) {
    // The whole entry replaces the field's text; choosing index 0 of the terminal list empties the
    // field.
    Edit1->setText(ComboBox1->itemText(index));
}

void TForm3::ComboBox2Change(int index) {
    Edit2->setText(ComboBox2->itemText(index));
}

void TForm3::ComboBox3Change(int index) {
    Edit3->setText(ComboBox3->itemText(index));
}

void TForm3::MenuItem3Click() {
    SharedState& st = m_app.st;
    // Only the fields and checkboxes are copied here; the JDK path in m_app.st was already set by
    // the radio button or the chooser.
    st.TerminalProgram = Edit1->text();
    // The main window's ProcessUTF8_2 gets the new terminal here, before jdk.ini is written.
    m_app.Form1->ProcessUTF8_2.TerminalProgram = st.TerminalProgram;
    st.JavaParams = Edit2->text();
    st.ShowJdkVersion = CheckBox1->isChecked() ? kTrue : kFalse;
    st.ShowJavaVersion = CheckBox2->isChecked() ? kTrue : kFalse;
    st.JavacParams = Edit3->text();
    // A failed write leaves the window open and the old file whole.
    saveJdkIni(st, jdkIniLines(jdkValue(), st));
    accept();
}

void TForm3::Button3Click() {
    // Closes without copying the fields or checkboxes; the next showing restores them from the
    // shared state.
    reject();
}
