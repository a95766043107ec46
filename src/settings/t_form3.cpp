#include "settings/t_form3.h"

TForm3::TForm3(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Параметры"));
}
