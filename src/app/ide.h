#pragma once

#include "app/app.h"

#include <QStringList>
#include <memory>

// The IDE's seven windows, created in their fixed order with start-up run in between.
class Ide {
public:
    Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments);
    ~Ide();

    App app;

private:
    std::unique_ptr<TForm1> m_form1;
};
