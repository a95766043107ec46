#pragma once

#include "compile/io_panel.h"

#include <QTabWidget>
#include <QTimer>

class Dialogs;
class QPlainTextEdit;

// The tabs "input" and "output" of the input/output panel with the texts of input.txt and
// output.txt. The files are read off the window's thread and shown a slice at a time, so that a
// huge output of a runaway program never freezes the window; only their start is shown.
class IoTabs : public QTabWidget, public IoPanel {
    Q_OBJECT
public:
    IoTabs(Dialogs& dialogs, QWidget* parent = nullptr);

    // IoPanel
    std::optional<QString> inputFileText() const override;
    std::optional<QString> outputFileText() const override;
    void markSaved() override;
    void reload(const QString& folder, bool keepEditedInput) override;

    // Whether the files are still being read or shown.
    bool isLoading() const { return m_input.loading || m_output.loading; }

    // Characters put into a text view at one go: small enough for the window to stay
    // responsive between two slices.
    static constexpr qsizetype kSlice = 16 * 1024;

signals:
    // Both files are shown.
    void loaded();

private:
    struct Shown {
        QPlainTextEdit* view = nullptr;
        bool loading = false;
        bool cut = false;
        QString rest; // the text to show, put into the view up to shownUpTo
        qsizetype shownUpTo = 0;
        QString notice;
    };
    void startShowing(Shown& shown);
    void show(int load, const IoFiles& files);
    void showNextSlice();
    std::optional<QString> savedText(const Shown& shown) const;

    Dialogs& m_dialogs;
    Shown m_input;
    Shown m_output;
    int m_load = 0;
    QTimer m_slices;
};
