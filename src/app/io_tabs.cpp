/*
 * Shows input.txt and output.txt in two tabs. reload raises a load counter, empties the views and
 * reads both files on the global thread pool. The result returns to show on the widget's thread;
 * show drops stale loads and hands each still-loading view its text. A zero-interval timer then
 * calls showNextSlice, which fills output first and then input, in kSlice pieces. A view stays
 * read-only and without undo until its text is complete, and a cut file stays read-only.
 */
#include "app/io_tabs.h"

#include "widgets/dialogs.h"

#include <QFuture>
#include <QPlainTextEdit>
#include <QPromise>
#include <QTextCursor>
#include <QThreadPool>
#include <memory>

IoTabs::IoTabs(Dialogs& dialogs, QWidget* parent) : QTabWidget(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("ioTabs"));
    m_input.view = new QPlainTextEdit(this);
    m_input.view->setObjectName(QStringLiteral("inputText"));
    m_output.view = new QPlainTextEdit(this);
    m_output.view->setObjectName(QStringLiteral("outputText"));
    addTab(m_input.view, QStringLiteral("input"));
    addTab(m_output.view, QStringLiteral("output"));
    // Output is the tab in front at start.
    setCurrentIndex(1);
    // With interval zero, the next slice runs only after the event loop has handled pending
    // events, so the window repaints between slices.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &IoTabs::showNextSlice);
}

std::optional<QString> IoTabs::savedText(const Shown& shown) const {
    // A view that is still filling, or that holds only the start of a cut file, yields no text, so
    // a partial file is never written back.
    if (shown.loading || shown.cut)
        return std::nullopt;
    return shown.view->toPlainText();
}

std::optional<QString> IoTabs::inputFileText() const {
    return savedText(m_input);
}

std::optional<QString> IoTabs::outputFileText() const {
    return savedText(m_output);
}

void IoTabs::markSaved() {
    for (Shown* shown : {&m_input, &m_output})
        shown->view->document()->setModified(false);
}

void IoTabs::startShowing(Shown& shown) {
    shown.loading = true;
    shown.cut = false;
    shown.rest.clear();
    shown.shownUpTo = 0;
    shown.notice.clear();
    // Nothing is typed into a text that is still coming.
    shown.view->setReadOnly(true);
    shown.view->document()->setUndoRedoEnabled(false);
    shown.view->clear();
}

void IoTabs::reload(const QString& folder, bool keepEditedInput) {
    // Each reload gets a new number, and show ignores a result that carries an older one.
    const int load = ++m_load;
    m_slices.stop();
    // The pupil's typed input survives only if it was fully shown, not cut, and modified since
    // loading.
    const bool keepInput = keepEditedInput && !m_input.loading && !m_input.cut &&
                           m_input.view->document()->isModified();
    // Both are emptied at once: a file that cannot be read leaves its text empty.
    startShowing(m_output);
    if (!keepInput)
        startShowing(m_input);
    auto promise = std::make_shared<QPromise<IoFiles>>();
    QFuture<IoFiles> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, folder] {
        promise->addResult(readIoFiles(folder));
        promise->finish();
    });
    // Dropped when the panel is gone before the files are read.
    future.then(this, [this, load](const IoFiles& files) { show(load, files); });
}

void IoTabs::show(int load, const IoFiles& files) {
    // A later reload has taken over.
    if (load != m_load)
        return;
    const auto take = [](Shown& shown, const ShownFile& file, const QString& name) {
        // An input kept by reload is not loading and keeps its text.
        if (!shown.loading)
            return;
        shown.rest = file.text;
        shown.shownUpTo = 0;
        shown.cut = file.cut;
        shown.notice = file.cut ? leftOutNotice(name, file) : QString();
    };
    take(m_output, files.output, QStringLiteral("output.txt"));
    take(m_input, files.input, QStringLiteral("input.txt"));
    if (!files.error.isEmpty())
        m_dialogs.error(window(), files.error);
    showNextSlice();
    if (isLoading())
        m_slices.start();
}

void IoTabs::showNextSlice() {
    Shown* shown = m_output.loading ? &m_output : m_input.loading ? &m_input : nullptr;
    if (!shown) {
        m_slices.stop();
        return;
    }
    const qsizetype from = shown->shownUpTo;
    qsizetype length = qMin(kSlice, shown->rest.size() - from);
    // A slice never ends between the two halves of a surrogate pair.
    if (from + length < shown->rest.size() && shown->rest.at(from + length - 1).isHighSurrogate())
        ++length;
    QTextCursor end(shown->view->document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown->rest.mid(from, length));
    shown->shownUpTo += length;
    if (shown->shownUpTo < shown->rest.size())
        return;
    shown->rest.clear();
    if (!shown->notice.isEmpty())
        shown->view->appendPlainText(u'\n' + shown->notice);
    shown->loading = false;
    shown->view->setReadOnly(shown->cut);
    shown->view->document()->setUndoRedoEnabled(true);
    // Loading is not an edit: clearing the flag lets reload's keepEditedInput see only what the
    // pupil typed.
    shown->view->document()->setModified(false);
    shown->view->moveCursor(QTextCursor::Start);
    if (!isLoading()) {
        m_slices.stop();
        emit loaded();
    }
}
