#include "templates/t_form7.h"

TForm7::TForm7(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Шаблоны проектов"));
}
