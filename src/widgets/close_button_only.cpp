/*
 * Marks a top-level X11 window so the window manager offers only moving and closing, plus resizing
 * when asked. It writes the _MOTIF_WM_HINTS property, replacing whatever Qt put there. Without
 * Qt's X11 interface or a connection it does nothing.
 */
#include "widgets/close_button_only.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// The Motif window manager hints, as window managers read them.
constexpr uint32_t kHintFunctions = 1;
constexpr uint32_t kHintDecorations = 2;
// Function bits and decoration bits are separate words of the property; the first word says both
// words count.
constexpr uint32_t kFunctionResize = 2;
constexpr uint32_t kFunctionMove = 4;
constexpr uint32_t kFunctionClose = 32;
constexpr uint32_t kDecorationBorder = 2;
constexpr uint32_t kDecorationResizeHandles = 4;
constexpr uint32_t kDecorationTitle = 8;
} // namespace

void offerOnlyCloseButton(QWidget* window, WindowSize size) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->isWindow())
        return;
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_MOTIF_WM_HINTS";
    // only_if_exists is 0, so the server creates the atom if it does not exist yet.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t hints = reply->atom;
    // xcb allocates replies with malloc, so free releases them.
    std::free(reply);
    const bool resizable = size == WindowSize::Resizable;
    // Fixed gives functions 4|32 = 36 and decorations 2|8 = 10; Resizable gives 38 and 14. The two
    // trailing zeros are the input-mode and status words.
    const uint32_t value[5] = {
        kHintFunctions | kHintDecorations,
        kFunctionMove | kFunctionClose | (resizable ? kFunctionResize : 0),
        kDecorationBorder | kDecorationTitle | (resizable ? kDecorationResizeHandles : 0), 0, 0};
    // The property's type is the hints atom itself, written as five 32-bit items.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hints,
                        hints, 32, 5, value);
    xcb_flush(connection);
}
