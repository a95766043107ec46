#pragma once

class QApplication;

// The application as the IDE runs it: its style, name and icon, and Qt's own dialogs and
// buttons in Russian, as the rest of the interface.
void setUpApplication(QApplication& application);
