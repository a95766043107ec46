#pragma once

#include "widgets/dialogs.h"

#include <cstdio>
#include <cstdlib>

// The real dialogs, except that a message means a measured command failed: it is said and the
// bench stops instead of waiting for a click.
class BenchDialogs : public QtDialogs {
public:
    void message(QWidget*, const QString& text, MessageKind) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
    }
};
