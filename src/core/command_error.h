#pragma once

#include <QString>
#include <stdexcept>

// The one error a command does not handle itself; its text ends up in a message box.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A command the pupil stopped at one of its questions: it ends quietly, nothing to report.
class CommandCancelled {};
