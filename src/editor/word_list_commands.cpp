#include "editor/word_list_commands.h"

#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "editor/t_form4.h"
#include "editor/word_lists.h"

#include <QComboBox>
#include <QFileInfo>

void ComboBox1Select(App& app) {
    // The chosen entry, not the text typed into the box's edit field.
    const QComboBox* box = app.Form1->ComboBox1;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    const QString path = classWordListPath(app.st, box->itemText(index));
    // A class without a list keeps the words offered so far.
    const QFileInfo file(path);
    if (file.exists() && !file.isDir())
        app.Form1->SynEdit1->loadCompletionFile(path);
}

void MenuItem41Click(App& app) {
    app.dialogs->showModal(app.Form4);
}
