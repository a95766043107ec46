#pragma once

#include "app/app.h"

#include <QDialog>

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(App& app, QWidget* parent = nullptr);

private:
    App& m_app;
};
