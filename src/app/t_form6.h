#pragma once

#include "app/app.h"

#include <QDialog>

class QPlainTextEdit;

// "Автор": the participants of the About window.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(App& app, QWidget* parent = nullptr);
    void FormActivate();

    QPlainTextEdit* Memo1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    App& m_app;
};
