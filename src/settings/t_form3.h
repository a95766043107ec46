#pragma once

#include "app/app.h"

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(App& app, QWidget* parent = nullptr);

private:
    App& m_app;
};
