#pragma once

#include "app/app.h"

#include <QStringList>
#include <memory>

// The IDE's seven windows, created in their fixed order with start-up run in between.
class Ide {
public:
    enum class Windows {
        AllAtOnce,
        // Windows 2 to 7 are made right after the main window has first painted its editor,
        // so that the pupil sees it sooner; nothing can use them before (see App).
        RestAfterFirstPaint,
    };
    // exePath stands for the running executable's path; empty means the real one.
    Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments,
        const QString& exePath = QString(), Windows windows = Windows::AllAtOnce);
    ~Ide();

    App app;

private:
    void makeOtherWindows();

    std::unique_ptr<TForm1> m_form1;
};
