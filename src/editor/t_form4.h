#pragma once

#include "app/app.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QWidget;

// "Список ключевых слов": views, searches, extends, sorts and saves the word list beside the
// executable and hands it to the completion popup. Created once; keeps its list, sort order and
// search text between openings.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(App& app, QWidget* parent = nullptr);

    QWidget* Panel1; // left: the list
    QListWidget* ListBox1;
    QSplitter* Splitter1;
    QWidget* Panel2; // right: the search field and the buttons
    QLineEdit* Edit1;
    QPushButton* Button3; // "Добавить"
    QPushButton* Button6; // "Поиск"
    QPushButton* Button4; // "Удалить"
    QPushButton* Button1; // "Сортировка"
    QPushButton* Button2; // "Сохранить"
    QPushButton* Button5; // "Выход"

    void FormActivate();
    void Button3Click();
    void Button6Click();
    void Edit1Change();
    void Button4Click();
    void Button1Click();
    void Button2Click();
    void Button5Click();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void run(void (TForm4::*handler)());
    int selectedRow() const;

    App& m_app;
    // An error box closing activates this window again; one report per opening stops a missing
    // file from bringing the same box back for ever.
    bool m_errorReported = false;
};
