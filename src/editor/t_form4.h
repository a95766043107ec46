#pragma once

#include "app/app.h"

#include <QDialog>

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(App& app, QWidget* parent = nullptr);

private:
    App& m_app;
};
