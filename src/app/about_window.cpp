/*
 * Builds the fixed-size About dialog from three read-only tab texts and lets another window read
 * back the participants tab. The constructor fills the about and participants texts at once. The
 * version text starts empty and is written on each show, when the dialog also recentres on its
 * screen. showReadably, shared with the Author window, copies the active colours into the disabled
 * colour group, so disabled texts keep their normal colours.
 */
#include "app/about_window.h"

#include "core/ide_paths.h"
#include "widgets/close_button_only.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

void showReadably(QWidget* text) {
    QPalette palette = text->palette();
    // Only these three roles are copied; every other disabled colour keeps Qt's own.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    text->setPalette(palette);
}

namespace {
QPlainTextEdit* makeText(QWidget* parent, const char* name, const QStringList& lines) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QLatin1String(name));
    text->setReadOnly(true);
    // Disabled on top of read-only, so the text takes no focus or input; showReadably then gives
    // that disabled state the active colours.
    text->setEnabled(false);
    showReadably(text);
    text->setPlainText(lines.join(u'\n'));
    return text;
}
} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(QStringLiteral("О проекте Vesk"));
    setFixedSize(467, 315);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // Left empty here; showEvent fills it each time the dialog appears.
    m_versionText = makeText(tabs, "versionText", {});
    QPlainTextEdit* aboutText = makeText(
        tabs, "aboutText",
        {QStringLiteral("Vesk-mini - простой школьный редактор java файлов версии для Linux."),
         QString(),
         QStringLiteral("Редактор с подсветкой и автодополнением, шаблоны и примеры программ,"),
         QStringLiteral("компиляция и запуск в окне терминала, сборка jar-архива"),
         QStringLiteral("и программа \"Запуск\" для готового проекта."), QString(),
         QStringLiteral("Для работы нужен установленный JDK.")});
    m_participantsText =
        makeText(tabs, "participantsText",
                 {QStringLiteral("Участники проекта:"), QString(),
                  QStringLiteral("Команда разработчиков Vesk-mini - программирование и сборка;"),
                  QStringLiteral("учителя информатики - учебные шаблоны и примеры;"),
                  QStringLiteral("ученики - испытания и пожелания.")});
    tabs->addTab(m_versionText, QStringLiteral("Версия"));
    tabs->addTab(aboutText, QStringLiteral("О проекте"));
    tabs->addTab(m_participantsText, QStringLiteral("Участники"));
    // Index 1 is the second tab added, "О проекте", so the dialog opens on the description rather
    // than the version.
    tabs->setCurrentIndex(1);
    layout->addWidget(tabs);
}

QStringList AboutWindow::participantLines() const {
    QStringList lines;
    const QTextDocument* document = m_participantsText->document();
    // One block per line of the text joined by makeText, so this returns the same lines it was
    // given, empty lines included.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void AboutWindow::showEvent(QShowEvent* event) {
    // Centres the dialog on the usable area of its screen; with no screen it stays where Qt placed
    // it.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_versionText->setPlainText(names::versionText);
    QDialog::showEvent(event);
    // Fixed size, nothing to minimize: the title bar holds only the close button.
    offerOnlyCloseButton(this);
}
