/*
 * Builds the fixed-size Author dialog, whose one disabled text is refilled on each show from the
 * About window's participants tab. It keeps a reference to that About window, which must therefore
 * outlive it.
 */
#include "app/author_window.h"

#include "app/about_window.h"
#include "widgets/close_button_only.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

AuthorWindow::AuthorWindow(const AboutWindow& about, QWidget* parent)
    : QDialog(parent), m_about(about) {
    setObjectName(QStringLiteral("authorWindow"));
    setWindowTitle(QStringLiteral("Автор"));
    setFixedSize(458, 300);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("authorText"));
    m_text->setReadOnly(true);
    m_text->setEnabled(false);
    showReadably(m_text);
    layout->addWidget(m_text);
}

void AuthorWindow::showEvent(QShowEvent* event) {
    // Centred over the main window.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    // Read at each show rather than once in the constructor, so this always matches whatever the
    // About window's participants tab holds at that moment.
    m_text->setPlainText(m_about.participantLines().join(u'\n'));
    QDialog::showEvent(event);
    // Fixed size, nothing to minimize: the title bar holds only the close button.
    offerOnlyCloseButton(this);
}
