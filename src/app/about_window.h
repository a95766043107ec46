#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

// A disabled text (greyed, read-only) drawn in the colours of an enabled one: Qt's grey on grey
// is hardly readable on a projector.
void showReadably(QWidget* text);

// "О проекте Vesk": version, about and participants tabs.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // The lines of the "Участники" tab, which the Author window shows too.
    QStringList participantLines() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_versionText;
    QPlainTextEdit* m_participantsText;
};
