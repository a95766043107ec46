#pragma once

#include "app/app.h"

#include <QDialog>
#include <QStringList>

class JavaEditor;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

// "Шаблоны проектов": the catalogue of example programs with a filter, a read-only preview,
// and commands to append an example to the main editor or copy part of it.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(App& app, QWidget* parent = nullptr);

    void FormCreate();
    void Edit1Change();
    void ListBox1Click();
    void Button1Click();
    void Button2Click();
    // Replaces the list's entries with `items`, in order.
    void LSL(const QStringList& items);

    QFrame* Panel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QSplitter* Splitter1;
    QListWidget* ListBox1;
    JavaEditor* SynEdit1;

    QStringList TitleList;
    QStringList FilterList;
    int TitleCount = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Clears the preview and appends `lines` in order.
    void showInPreview(const QStringList& lines);

    App& m_app;
    // Refilling the list changes its selection; that is not a click of the user.
    bool m_filling = false;
};
