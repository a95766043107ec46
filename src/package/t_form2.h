#pragma once

#include "app/app.h"
#include "app/dialogs.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// "Jar+": the extra files and folders every JAR of the folder gets, kept in "file_dir.ini".
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(App& app, QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QPushButton* BitBtn1; // "+ Файл"
    QPushButton* BitBtn2; // "+ Папка"
    QPushButton* Button1; // "Удалить"
    QPushButton* Button2; // "Сохранить"
    QPushButton* BitBtn3; // "Закрыть"

    FileDialog OpenDialog1;
    FileDialog SelectDirectoryDialog1;

    QStringList items() const;
    void setItems(const QStringList& items);

    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();
    void Button2Click();
    void BitBtn3Click();
    // Replaces the list by "file_dir.ini" of the working folder when there is one.
    void FormActivate();

protected:
    // The list is reloaded when the window is shown, not each time a chooser hands focus back,
    // so an item just added stays until the window closes.
    void showEvent(QShowEvent* event) override;

private:
    void run(void (TForm2::*handler)());

    App& m_app;
};
