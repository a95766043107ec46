#pragma once

#include "app/app.h"
#include "app/dialogs.h"
#include "app/process_runner.h"

#include <QMainWindow>

class JavaEditor;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

// The main window: toolbar, editor, input/output panel, output line, menus. Only wiring here;
// every command lives in its subsystem.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(App& app);

    // Start-up (after the window's widgets exist). An empty exePath means the running executable.
    void FormCreate(const QStringList& arguments, const QString& exePath = QString());

    // Toolbar.
    QFrame* Panel1;
    QToolButton* SpeedButton17;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton7;
    QToolButton* BitBtn5;
    QToolButton* SpeedButton8;
    QToolButton* BitBtn2;
    QToolButton* SpeedButton15;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton18;
    QToolButton* SpeedButton19;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QLabel* Label1;

    // Editor and panels.
    QSplitter* Splitter1;
    QWidget* Panel3;
    JavaEditor* SynEdit1;
    QWidget* Panel4;
    QFrame* Panel5;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton11;
    QToolButton* SpeedButton12;
    QTabWidget* PageControl1;
    QPlainTextEdit* Memo2; // input.txt
    QPlainTextEdit* Memo3; // output.txt
    QFrame* Panel2;
    QPlainTextEdit* Memo1; // output line

    // Check items of "Вид".
    QAction* MenuItem43;
    QAction* MenuItem44;
    QMenu* PopupMenu1;

    // Process runners.
    ProcessRunner ProcessUTF8_1{ProcessRunner::Console::NewTerminal};
    ProcessRunner ProcessUTF8_2{ProcessRunner::Console::NewTerminal};
    ProcessRunner ProcessUTF8_3{ProcessRunner::Console::NewTerminal};
    ProcessRunner ProcessUTF8_4{ProcessRunner::Console::None};

    // File dialogs that remember their last name.
    FileDialog OpenDialog1;
    FileDialog SaveDialog1;
    FileDialog SaveDialog_html;

    // Runs a command of the command map with the standard error report.
    void run(Command command);

    // Shows text in the output line, replacing what it showed.
    void setOutput(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolbar();
    void buildPanels();
    void buildMenus();
    QAction* addEntry(QMenu* menu, const QString& caption, Command command, const char* icon);

    App& m_app;
    bool m_shown = false;
};
