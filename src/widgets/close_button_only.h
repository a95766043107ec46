#pragma once

class QWidget;

// Asks the window manager for a title bar with only a close button over a shown window: no
// window menu, no minimize or maximize button; resize handles only for a window that may be
// resized. Qt always adds the window menu to a close button; window managers read these wishes
// from the Motif hints, which this writes after Qt's own. Does nothing without an X server.
enum class WindowSize { Fixed, Resizable };
void offerOnlyCloseButton(QWidget* window, WindowSize size = WindowSize::Fixed);
