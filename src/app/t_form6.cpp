/*
 * Shows the Автор dialog: a read-only, disabled text area that is refilled from the About dialog's
 * participants tab each time the dialog is shown, after the dialog is centred over the main
 * window.
 */
#include "app/t_form6.h"

#include "app/t_form1.h"
#include "app/t_form5.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

TForm6::TForm6(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Автор"));
    setFixedSize(458, 300);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);
    layout->addWidget(Memo1);
}

void TForm6::FormActivate() {
    Memo1->clear();
    // The copy goes block by block, so each paragraph of the participants text becomes one line
    // here; the clear above stops repeated shows from stacking copies.
    QTextDocument* participants = m_app.Form5->MemoParticipants->document();
    for (QTextBlock block = participants->begin(); block.isValid(); block = block.next())
        Memo1->appendPlainText(block.text());
}

void TForm6::showEvent(QShowEvent* event) {
    // Without a main window the dialog keeps its current position.
    if (m_app.Form1)
        move(m_app.Form1->geometry().center() - rect().center());
    // Filled before the base show runs, so the text is already in place when the dialog appears.
    FormActivate();
    QDialog::showEvent(event);
}
