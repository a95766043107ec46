/*
 * Answers the IDE's dialogs from queues a test fills beforehand and records each one shown; the
 * hooks let test code act while a message or modal window stands open.
 */
#include "scripted_dialogs.h"

#include <QDialog>

std::optional<QStringList> ScriptedDialogs::choose(QWidget*, FileDialog& dialog) {
    shownDialogs << dialog;
    if (answers.isEmpty())
        return std::nullopt;
    std::optional<QStringList> answer = answers.takeFirst();
    // Only the caller's dialog takes the first chosen path; the copy recorded above keeps the name
    // as shown.
    if (answer && !answer->isEmpty())
        dialog.fileName = answer->front();
    return answer;
}

void ScriptedDialogs::message(QWidget* parent, const QString& text, MessageKind kind) {
    messages << text;
    messageKinds << kind;
    if (whileMessage)
        whileMessage(parent);
}

int ScriptedDialogs::ask(QWidget*, const QString& text, const QStringList& buttons, int escape,
                         int preferred) {
    questions.append({text, buttons, preferred});
    return askAnswers.isEmpty() ? escape : askAnswers.takeFirst();
}

void ScriptedDialogs::showModal(QDialog* window) {
    shownWindows << window;
    window->show();
    if (whileModal)
        whileModal(window);
    // Hidden after the hook, so the window is visible while the test acts in it.
    window->hide();
}
