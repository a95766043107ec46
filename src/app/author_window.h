#pragma once

#include <QDialog>

class AboutWindow;
class QPlainTextEdit;

// "Автор": the participants of the About window.
class AuthorWindow : public QDialog {
    Q_OBJECT
public:
    AuthorWindow(const AboutWindow& about, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const AboutWindow& m_about;
    QPlainTextEdit* m_text;
};
