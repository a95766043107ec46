#include "editor/t_form4.h"

TForm4::TForm4(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Список ключевых слов"));
}
