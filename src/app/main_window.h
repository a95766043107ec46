#pragma once

#include "app/command_registry.h"

#include <QMainWindow>
#include <QSet>
#include <array>

class DiskChangeBar;
class FindBar;
class Ide;
class IoPanel;
class IoTabs;
class JavaEditor;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class QWidget;

// The main window: toolbar, editor, input/output panel, output line and menus, built from the
// command registry. Only wiring here; every command lives in its subsystem.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Ide& ide);

    JavaEditor& editor() { return *m_editor; }
    const JavaEditor& editor() const { return *m_editor; }
    // The find, replace and go-to-line bar under the editor.
    FindBar& findBar();
    // The bar above the editor that tells of another program's change to the file.
    DiskChangeBar& diskChangeBar() { return *m_diskChangeBar; }
    QAction* action(Command id) const { return m_actions[size_t(id)]; }

    // The output line below the editor shows what the last command started or wrote.
    void showOutput(const QString& text);
    void appendOutput(const QString& text);
    QString outputLineText() const;
    // Puts a check's summary into the output line in place of the last one (where no command
    // has written since) and scrolls to its start.
    void showCheckSummary(const QString& summary);

    // The entries of the "Класс:" box.
    void setClassEntries(const QStringList& entries);
    void setVersionText(const QString& text);

    // Each panel is shown exactly when its "Вид" entry is checked.
    void showOutputPanelAsChecked();
    void showIoPanelAsChecked();
    // Shows the input/output panel and checks its entry.
    void showIoPanel();
    // Makes the input/output panel's contents, once: hidden at start, they wait until the
    // window is on the screen or the panel is needed.
    void buildIoPanel();
    // The problems list below the output line shows while its entry is checked and the last
    // check found a problem.
    void showProblemListAsChecked();

    // Puts the entries into the menus and makes the editor's context menu, once. Only the bar's
    // captions are in the first frame, so the IDE calls this after its first paint; a menu that
    // opens before fills them itself.
    void fillMenus();

    // The texts of input.txt and output.txt in the input/output panel.
    IoPanel& ioPanel();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void makeActions();
    void buildToolbar(QWidget* toolbar);
    void buildPanels();
    void buildMenus();
    void fillMenu(QMenu* menu, std::span<const MenuRow> rows);
    void fillRecentFiles(QMenu* menu);
    void buildProblemList();
    // Takes the caret to a row's problem; the editor takes the focus when the pupil goes there
    // to type.
    void goToProblem(int row, bool toType);

    Ide& m_ide;
    std::array<QAction*, size_t(Command::Count)> m_actions{};
    QComboBox* m_classBox;
    QLabel* m_versionLabel;
    QSplitter* m_splitter;
    JavaEditor* m_editor;
    QWidget* m_editorPanel;
    FindBar* m_findBar = nullptr;
    DiskChangeBar* m_diskChangeBar;
    QWidget* m_ioPanel;
    IoTabs* m_ioTabs = nullptr;
    QWidget* m_outputPanel;
    QPlainTextEdit* m_outputLine;
    QString m_checkSummary;
    QWidget* m_problemPanel;
    QTreeView* m_problemView = nullptr;
    // The bar's menus in their order; empty until fillMenus.
    QList<QMenu*> m_barMenus;
    QMenu* m_editorContextMenu = nullptr;
    // Menus that already load their icons when they first open.
    QSet<QMenu*> m_lazyIconMenus;
    bool m_shown = false;
};
