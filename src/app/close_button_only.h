#pragma once

class QWidget;

// Asks the window manager for a title bar with only a close button over a shown, fixed-size
// window: no window menu, no minimize or maximize button, no resize handles. Qt always adds the
// window menu to a close button; window managers read these wishes from the Motif hints, which
// this writes after Qt's own. Does nothing without an X server.
void offerOnlyCloseButton(QWidget* window);
