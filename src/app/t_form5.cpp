/*
 * About dialog with three read-only tabs. The version tab is filled from the shared state's
 * VersionText each time the dialog is shown; the other two hold fixed text. showEvent centres the
 * dialog on its screen and refreshes the version text before the base class shows it.
 */
#include "app/t_form5.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QPlainTextEdit* makeMemo(QWidget* parent, const QStringList& lines) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    // Besides being read-only the memo is disabled, so it takes no focus or mouse input and is
    // drawn greyed.
    memo->setEnabled(false);
    // Each string becomes one line; an empty QString gives a blank line.
    memo->setPlainText(lines.join(u'\n'));
    return memo;
}
} // namespace

TForm5::TForm5(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("О проекте Vesk"));
    setFixedSize(467, 315);
    // CustomizeWindowHint turns off the default title-bar buttons, leaving a title and a close
    // button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl1 = new QTabWidget(this);
    // The version memo starts empty; FormActivate fills it on every show.
    MemoVersion = makeMemo(PageControl1, {});
    MemoAbout = makeMemo(
        PageControl1,
        {QStringLiteral("Vesk-mini - простой школьный редактор java файлов версии для Linux."),
         QString(),
         QStringLiteral("Редактор с подсветкой и автодополнением, шаблоны и примеры программ,"),
         QStringLiteral("компиляция и запуск в окне терминала, сборка jar-архива"),
         QStringLiteral("и программа \"Запуск\" для готового проекта."), QString(),
         QStringLiteral("Для работы нужен установленный JDK.")});
    MemoParticipants =
        makeMemo(PageControl1,
                 {QStringLiteral("Участники проекта:"), QString(),
                  QStringLiteral("Команда разработчиков Vesk-mini - программирование и сборка;"),
                  QStringLiteral("учителя информатики - учебные шаблоны и примеры;"),
                  QStringLiteral("ученики - испытания и пожелания.")});
    PageControl1->addTab(MemoVersion, QStringLiteral("Версия"));
    PageControl1->addTab(MemoAbout, QStringLiteral("О проекте"));
    PageControl1->addTab(MemoParticipants, QStringLiteral("Участники"));
    // The dialog opens on the "О проекте" tab.
    PageControl1->setCurrentIndex(1);
    layout->addWidget(PageControl1);
}

void TForm5::FormActivate() {
    // Clearing first means showing the dialog again does not stack a second copy of the version
    // text.
    MemoVersion->clear();
    MemoVersion->appendPlainText(m_app.st.VersionText);
}

void TForm5::showEvent(QShowEvent* event) {
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The version text is filled in before the base class shows the dialog.
    FormActivate();
    QDialog::showEvent(event);
}
