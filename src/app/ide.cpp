#include "app/ide.h"

#include "app/t_form1.h"
#include "app/t_form5.h"
#include "app/t_form6.h"
#include "editor/t_form4.h"
#include "package/t_form2.h"
#include "settings/t_form3.h"
#include "templates/t_form7.h"

Ide::Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments, const QString& exePath) {
    app.dialogs = std::move(dialogs);
    m_form1 = std::make_unique<TForm1>(app);
    app.Form1 = m_form1.get();
    app.Form1->FormCreate(arguments, exePath);
    // The other windows belong to the main window and live as long as it does.
    app.Form2 = new TForm2(app, app.Form1);
    app.Form3 = new TForm3(app, app.Form1);
    app.Form4 = new TForm4(app, app.Form1);
    app.Form5 = new TForm5(app, app.Form1);
    app.Form6 = new TForm6(app, app.Form1);
    app.Form7 = new TForm7(app, app.Form1);
}

Ide::~Ide() = default;
