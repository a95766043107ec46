#include "app/clipboard_handover.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <xcb/xcb.h>

namespace {

// How long the IDE waits for a clipboard manager at exit. One that answers takes a few
// milliseconds; one that does not must not keep the closing window on screen.
constexpr int kManagerTimeoutMs = 250;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// Waits for the manager's answer to our SAVE_TARGETS request.
class NotifyFilter : public QAbstractNativeEventFilter {
public:
    explicit NotifyFilter(xcb_window_t window) : m_window(window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            return false;
        if (reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor != m_window)
            return false;
        answered = true;
        return true;
    }
    bool answered = false;

private:
    xcb_window_t m_window;
};

// Asks the desktop's clipboard manager to take a copy now, with a short deadline. Returns false
// when a manager exists but did not answer in time.
bool storeWithManager(xcb_connection_t* connection) {
    const xcb_atom_t manager = atom(connection, "CLIPBOARD_MANAGER");
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, manager), nullptr);
    const bool hasManager = owner && owner->owner != XCB_NONE;
    free(owner);
    if (!hasManager)
        return true;

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t property = atom(connection, "VESK_SAVE_TARGETS");
    xcb_convert_selection(connection, window, manager, atom(connection, "SAVE_TARGETS"), property,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);

    NotifyFilter filter(window);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    dispatcher->installNativeEventFilter(&filter);
    const QDeadlineTimer deadline(kManagerTimeoutMs);
    // The manager now asks us for the text; the event loop answers it.
    while (!filter.answered && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!filter.answered)
            QThread::msleep(2);
    }
    dispatcher->removeNativeEventFilter(&filter);
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return filter.answered;
}

} // namespace

void handClipboardToManager() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Clipboard);

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // Qt repeats the hand-over at exit and would wait seconds for a manager that never answers;
    // giving up the clipboard then spares that wait (the text could not be kept anyway).
    if (!storeWithManager(x11->connection())) {
        clipboard->clear(QClipboard::Clipboard);
        clipboard->clear(QClipboard::Selection);
    }
}
