#include "app/ide.h"

#include "app/t_form1.h"
#include "app/t_form5.h"
#include "app/t_form6.h"
#include "editor/java_editor.h"
#include "editor/t_form4.h"
#include "package/t_form2.h"
#include "settings/t_form3.h"
#include "templates/t_form7.h"

#include <QEvent>
#include <QTimer>

namespace {

// Calls its action once, after the watched widget's first paint has been put on the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> action)
        : QObject(watched), m_action(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A zero timer runs once the paint has been flushed and the event handled.
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

Ide::Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments, const QString& exePath,
         Windows windows) {
    app.dialogs = std::move(dialogs);
    m_form1 = std::make_unique<TForm1>(app);
    app.Form1 = m_form1.get();
    app.Form1->FormCreate(arguments, exePath);
    if (windows == Windows::AllAtOnce) {
        makeOtherWindows();
        return;
    }
    app.makePendingWindows = [this] { makeOtherWindows(); };
    new AfterFirstPaint(app.Form1->SynEdit1->viewport(), [this] {
        if (app.makePendingWindows)
            makeOtherWindows();
    });
}

void Ide::makeOtherWindows() {
    app.makePendingWindows = nullptr;
    // The other windows belong to the main window and live as long as it does.
    app.Form2 = new TForm2(app, app.Form1);
    app.Form3 = new TForm3(app, app.Form1);
    app.Form4 = new TForm4(app, app.Form1);
    app.Form5 = new TForm5(app, app.Form1);
    app.Form6 = new TForm6(app, app.Form1);
    app.Form7 = new TForm7(app, app.Form1);
}

Ide::~Ide() = default;
