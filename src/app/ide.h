#pragma once

#include "app/app.h"

#include <QStringList>
#include <memory>

// The IDE's seven windows, created in their fixed order with start-up run in between.
class Ide {
public:
    // exePath stands for the running executable's path; empty means the real one.
    Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments,
        const QString& exePath = QString());
    ~Ide();

    App app;

private:
    std::unique_ptr<TForm1> m_form1;
};
