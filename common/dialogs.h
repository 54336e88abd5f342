// What the cores show to the user goes through this interface; the windows
// implement it with the program's own boxes, and tests with a recording fake.
#pragma once

#include <QString>

#include <cstdint>

namespace kestrel {

// Message box styles and the buttons that close it.
enum msgboxstyle : int32_t { msgok = 0, msgyesno = 4, msgerror = 16, msginfo = 64 };
enum msgboxresult : int32_t { resultok = 1, resultyes = 6, resultno = 7 };

// Window numbers of the calling windows, for the timed info box, which
// opens below the window whose command produced the notice.
constexpr int mainwindow = 1;

class dialogs {
public:
    virtual ~dialogs() = default;

    // The own modal message box; returns resultok, resultyes or resultno.
    virtual int32_t mymsgbox(const QString &text, int32_t style) = 0;
    // The own modal input box; the typed text, or "" after Cancel.
    virtual QString myinputbox(const QString &prompt, const QString &defaulttext) = 0;
    // The timed info box below the given window; returns at once.
    virtual void showmessage(int window, const QString &text) = 0;
    // The text viewer, modeless, with a caption and a text.
    virtual void showtext(const QString &caption, const QString &text) = 0;
    // True once the program is quitting: every box then returns at once
    // without an answer, so a caller that asks again must stop asking.
    virtual bool programclosing() const { return false; }

    // The message rule for notices: the timed info box unless
    // showconfirmations is exactly "ON", then the message box.
    void notice(const QString &showconfirmations, int window, const QString &text, int32_t style)
    {
        if (showconfirmations == QLatin1String("ON"))
            mymsgbox(text, style);
        else
            showmessage(window, text);
    }
};

} // namespace kestrel
