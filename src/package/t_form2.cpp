#include "package/t_form2.h"

TForm2::TForm2(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Jar+"));
}
