#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// A file dialog that remembers its last name between uses.
struct FileDialog {
    enum Kind { Open, Save, OpenMany, Folder };
    Kind kind = Open;
    QString title;
    QString filter;        // "Файлы Java (*.java)"; "Файлы (*.*)" stands for every file
    QString defaultSuffix; // without the dot; added to a typed name that has none
    QString fileName;      // last name; proposed next time
    QString initialDir;    // empty: the dialog's own choice
};

// What a message box tells, shown by its icon.
enum class MessageKind { Information, Warning, Error };

// Every dialog and message box goes through here, so tests can script them. A null parent
// means the window the pupil works in.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen paths (one, or several for OpenMany), or nothing when cancelled. Updates
    // dialog.fileName to the chosen path.
    virtual std::optional<QStringList> choose(QWidget* parent, FileDialog& dialog) = 0;
    // A message box with an OK button.
    virtual void message(QWidget* parent, const QString& text, MessageKind kind) = 0;
    // A question with the given buttons, `preferred` the default one (Enter). Returns the index
    // of the button chosen, or `escape` when the box was closed without choosing.
    virtual int ask(QWidget* parent, const QString& text, const QStringList& buttons, int escape,
                    int preferred = 0) = 0;
    // Shows a window modally and returns when it closes.
    virtual void showModal(QDialog* window) = 0;

    std::optional<QString> chooseOne(QWidget* parent, FileDialog& dialog);
    // The standard error report of a command.
    void error(QWidget* parent, const QString& text) { message(parent, text, MessageKind::Error); }
};

// The real dialogs of the desktop.
class QtDialogs : public Dialogs {
public:
    std::optional<QStringList> choose(QWidget* parent, FileDialog& dialog) override;
    void message(QWidget* parent, const QString& text, MessageKind kind) override;
    int ask(QWidget* parent, const QString& text, const QStringList& buttons, int escape,
            int preferred = 0) override;
    void showModal(QDialog* window) override;
};
