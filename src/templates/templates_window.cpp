#include "templates/templates_window.h"

#include "editor/change_bar.h"
#include "editor/edit_commands.h"
#include "editor/editor_lines.h"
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

TemplatesWindow::TemplatesWindow(JavaEditor& target, QWidget* parent)
    : QDialog(parent), m_target(target), m_titles(exampleTitles()) {
    setObjectName(QStringLiteral("templatesWindow"));
    setWindowTitle(QStringLiteral("Шаблоны проектов"));
    resize(921, 590);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setFixedHeight(50);
    auto* top = new QHBoxLayout(bar);
    top->setContentsMargins(8, 4, 8, 4);
    auto* filterLabel = new QLabel(QStringLiteral("Фильтр:  "), bar);
    QFont bold = filterLabel->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    filterLabel->setFont(bold);
    top->addWidget(filterLabel);
    m_filterField = new QLineEdit(bar);
    m_filterField->setObjectName(QStringLiteral("filterField"));
    m_filterField->setFixedWidth(280);
    top->addWidget(m_filterField);
    top->addSpacing(16);
    auto* useButton = new QPushButton(QStringLiteral("Использовать"), bar);
    useButton->setObjectName(QStringLiteral("useButton"));
    auto* copyButton = new QPushButton(QStringLiteral("Копировать"), bar);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    // Enter in the filter field must not append an example to the pupil's program.
    useButton->setAutoDefault(false);
    copyButton->setAutoDefault(false);
    top->addWidget(useButton);
    top->addWidget(copyButton);
    top->addStretch(1);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    m_exampleList = new QListWidget(splitter);
    m_exampleList->setObjectName(QStringLiteral("exampleList"));
    m_exampleList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview = new JavaEditor(splitter);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setReadOnly(true);
    m_preview->changeBar().setEnabled(false);
    // Scintilla takes a family name alone, without Qt's fallback to a fixed-pitch font when
    // Courier New is missing, so it gets the name of the font Qt matched.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFamily(QFontInfo(mono).family());
    // The editor builds its styles from the widget's font, which QsciScintilla::setFont leaves
    // alone.
    m_preview->QWidget::setFont(mono);
    // Scintilla sizes its fonts in points only: 16 pixels at the screen's resolution.
    m_preview->setFontSize(qRound(16 * 72.0 / m_preview->logicalDpiY()));
    // The designed content: one empty line.
    showInPreview({QString()});
    splitter->addWidget(m_exampleList);
    splitter->addWidget(m_preview);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({549, 372});
    layout->addWidget(splitter, 1);

    connect(m_filterField, &QLineEdit::textChanged, this, &TemplatesWindow::applyFilter);
    connect(m_exampleList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            previewSelected();
    });
    // A click that does not change the selection (an empty spot, the same entry) still counts.
    m_exampleList->viewport()->installEventFilter(this);
    connect(useButton, &QPushButton::clicked, this, &TemplatesWindow::useExample);
    connect(copyButton, &QPushButton::clicked, this, &TemplatesWindow::copySelection);

    showTitles(m_titles);
}

void TemplatesWindow::showEvent(QShowEvent* event) {
    // The window opens maximized each time, whatever size it was left at.
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}

bool TemplatesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_exampleList->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        previewSelected();
    return QDialog::eventFilter(watched, event);
}

void TemplatesWindow::showTitles(const QStringList& titles) {
    m_filling = true;
    m_exampleList->clear();
    m_exampleList->addItems(titles);
    m_filling = false;
}

void TemplatesWindow::applyFilter() {
    showTitles(filterTitles(m_titles, m_filterField->text()));
}

void TemplatesWindow::previewSelected() {
    const QList<QListWidgetItem*> selected = m_exampleList->selectedItems();
    showInPreview(selected.isEmpty() ? QStringList() : exampleLines(selected.front()->text()));
}

void TemplatesWindow::showInPreview(const QStringList& lines) {
    m_shownLines = lines;
    // Scintilla refuses every change to a read-only document, the program's own included. No
    // final line break: it would show one more, empty, numbered line.
    m_preview->setReadOnly(false);
    m_preview->setText(lines.join(u'\n'));
    m_preview->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_preview->setReadOnly(true);
}

void TemplatesWindow::useExample() {
    if (m_mayChangeText && !m_mayChangeText())
        return;
    m_target.beginUndoAction();
    EditorLines target(m_target);
    for (const QString& line : std::as_const(m_shownLines))
        target.append(line);
    m_target.endUndoAction();
    close();
}

void TemplatesWindow::copySelection() {
    ::copySelection(*m_preview);
}
