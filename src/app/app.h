#pragma once

#include "dialogs.h"
#include "shared_state.h"

#include <functional>
#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

// What the whole IDE shares: the state, the dialog seam and the seven windows.
struct App {
    SharedState st;
    std::unique_ptr<Dialogs> dialogs;
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;
    TForm7* Form7 = nullptr;
    // Set while windows 2 to 7 are still to be made (they follow the main window's first
    // paint); every command calls it first, so none ever finds a window missing.
    std::function<void()> makePendingWindows;
};

// A command of the command map: acts on the shared state and the windows.
using Command = void (*)(App&);
