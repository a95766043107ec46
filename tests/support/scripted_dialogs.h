#pragma once

#include "widgets/dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// Dialogs for tests: file dialogs answer from a queue (nothing queued = cancelled), messages and
// modal windows are recorded.
class ScriptedDialogs : public Dialogs {
public:
    std::optional<QStringList> choose(QWidget* parent, FileDialog& dialog) override;
    void message(QWidget* parent, const QString& text, MessageKind kind) override;
    int ask(QWidget* parent, const QString& text, const QStringList& buttons, int escape,
            int preferred = 0) override;
    void showModal(QDialog* window) override;

    // Next answers of file dialogs; std::nullopt stands for Cancel.
    QList<std::optional<QStringList>> answers;
    // What each file dialog looked like when it was shown.
    QList<FileDialog> shownDialogs;
    QStringList messages;
    QList<MessageKind> messageKinds;
    // Runs while a message box is "open", with the box's parent.
    std::function<void(QWidget*)> whileMessage;
    // Next answers of questions (the index of the button); nothing queued = closed (escape).
    QList<int> askAnswers;
    // Each question as shown: its text and its buttons.
    struct Question {
        QString text;
        QStringList buttons;
        int preferred = 0; // the default button
    };
    QList<Question> questions;
    QList<QDialog*> shownWindows;
    // Runs while a modal window is "open" (it is shown, then hidden again afterwards).
    std::function<void(QDialog*)> whileModal;

    void answer(const QString& path) { answers << std::optional<QStringList>(QStringList{path}); }
    void cancel() { answers << std::nullopt; }
};
