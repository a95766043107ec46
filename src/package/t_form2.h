#pragma once

#include "app/app.h"

#include <QDialog>

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(App& app, QWidget* parent = nullptr);

private:
    App& m_app;
};
