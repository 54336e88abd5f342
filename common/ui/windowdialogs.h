// The dialog interface of the cores, shown in the program's own windows.
#pragma once

#include "common/dialogs.h"

class QWidget;

namespace kestrel {

// Notes for programclosing() that the program is quitting: called as the
// main window unloads, and by endedunanswered.
void noteprogramclosing();

// After a modal box's exec: true when the box is still open, that is, its
// loop ended because the application is quitting.
bool endedunanswered(const QWidget &box);

class windowdialogs : public dialogs {
public:
    int32_t mymsgbox(const QString &text, int32_t style) override;
    QString myinputbox(const QString &prompt, const QString &defaulttext) override;
    // The timed info box opens below the open window of that number.
    void showmessage(int window, const QString &text) override;
    void showtext(const QString &caption, const QString &text) override;
    bool programclosing() const override;
};

} // namespace kestrel
