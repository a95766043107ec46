#include "templates/t_form7.h"

#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "templates/example_texts.h"
#include "templates/title_filter.h"

#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TForm7::TForm7(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Шаблоны проектов"));
    resize(921, 590);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(50);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(8, 4, 8, 4);
    Label1 = new QLabel(QStringLiteral("Фильтр:  "), Panel1);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    Label1->setFont(bold);
    top->addWidget(Label1);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(280);
    top->addWidget(Edit1);
    top->addSpacing(16);
    Button1 = new QPushButton(QStringLiteral("Использовать"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Копировать"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter in the filter field must not append an example to the pupil's program.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    top->addWidget(Button1);
    top->addWidget(Button2);
    top->addStretch(1);
    layout->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    ListBox1 = new QListWidget(Splitter1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    SynEdit1 = new JavaEditor(Splitter1);
    SynEdit1->setObjectName(QStringLiteral("SynEdit1"));
    SynEdit1->setReadOnly(true);
    // Scintilla takes a family name alone, without Qt's fallback to a fixed-pitch font when
    // Courier New is missing, so it gets the name of the font Qt matched.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFamily(QFontInfo(mono).family());
    // The editor builds its styles from the widget's font, which QsciScintilla::setFont leaves
    // alone.
    SynEdit1->QWidget::setFont(mono);
    // Scintilla sizes its fonts in points only: 16 pixels at the screen's resolution.
    SynEdit1->setFontSize(qRound(16 * 72.0 / SynEdit1->logicalDpiY()));
    // The designed content: one empty line.
    showInPreview({QString()});
    Splitter1->addWidget(ListBox1);
    Splitter1->addWidget(SynEdit1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({549, 372});
    layout->addWidget(Splitter1, 1);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            ListBox1Click();
    });
    // A click that does not change the selection (an empty spot, the same entry) still counts.
    ListBox1->viewport()->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    FormCreate();
}

void TForm7::showEvent(QShowEvent* event) {
    // The window opens maximized each time, whatever size it was left at.
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ListBox1Click();
    return QDialog::eventFilter(watched, event);
}

void TForm7::FormCreate() {
    TitleList.clear();
    FilterList.clear();
    TitleList << str_item();
    TitleCount = int(TitleList.size());
    LSL(TitleList);
}

void TForm7::LSL(const QStringList& items) {
    m_filling = true;
    ListBox1->clear();
    ListBox1->addItems(items);
    m_filling = false;
}

void TForm7::Edit1Change() {
    FilterList = filterTitles(TitleList.mid(0, TitleCount), Edit1->text());
    LSL(FilterList);
}

void TForm7::ListBox1Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    showInPreview(selected.isEmpty() ? QStringList() : exampleLines(selected.front()->text()));
}

void TForm7::showInPreview(const QStringList& lines) {
    // Scintilla refuses every change to a read-only document, the program's own included.
    SynEdit1->setReadOnly(false);
    SynEdit1->clearLines();
    for (const QString& line : lines)
        SynEdit1->appendLine(line);
    SynEdit1->setReadOnly(true);
}

void TForm7::Button1Click() {
    JavaEditor* editor = m_app.Form1->SynEdit1;
    for (const QString& line : SynEdit1->lineList())
        editor->appendLine(line);
    close();
}

void TForm7::Button2Click() {
    SynEdit1->copySelection();
}
