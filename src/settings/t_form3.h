#pragma once

#include "app/app.h"
#include "app/dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Параметры": the JDK folder, the terminal, extra java and javac options and the version
// switches, written to jdk.ini beside the executable.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(App& app, QWidget* parent = nullptr);

    // Fills the "JDK" row and the two option lists; runs once, after the main window's start-up.
    void FormCreate();
    // Shows the shared settings in the controls; runs each time the window is shown.
    void FormActivate();

    void RadioButton1Click(); // "JDK по умолчанию"
    void MenuItem1Click();    // "Изменить JDK"
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
    void ComboBox3Change(int index);
    void MenuItem3Click(); // "Сохранить"
    void Button3Click();   // "Закрыть"

    // Value of the grid's "JDK" row.
    QString jdkValue() const;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QTableWidget* ValueListEditor1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QComboBox* ComboBox2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QComboBox* ComboBox3;
    QPushButton* Button2;
    QPushButton* Button3;
    QMenu* PopupMenu1;
    FileDialog SelDirDialog1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setJdkValue(const QString& value);
    void run(void (TForm3::*handler)());

    App& m_app;
};
