/*
 * Declares the About dialog, whose three read-only text areas sit in a tab widget; the Автор
 * dialog copies its participants text from MemoParticipants.
 */
#pragma once

#include "app/app.h"

#include <QDialog>

class QPlainTextEdit;
class QTabWidget;

// "О проекте Vesk": version, about and participants tabs.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(App& app, QWidget* parent = nullptr);
    void FormActivate();

    QTabWidget* PageControl1;
    QPlainTextEdit* MemoVersion;
    QPlainTextEdit* MemoAbout;
    QPlainTextEdit* MemoParticipants;

protected:
    void showEvent(QShowEvent* event) override;

private:
    App& m_app;
};
