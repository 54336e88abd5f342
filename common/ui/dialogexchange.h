// The values through which mymsgbox and myinputbox talk to their windows.
// They keep their values from one box to the next.
#pragma once

#include <QString>

#include <cstdint>

namespace kestrel {

struct dialogexchangevalues {
    QString dialogtext;       // the prompt of the input box, the text of the message box
    QString dialoginput;      // the default text into the input box, the typed text out of it
    int32_t dialogstyle = 0;  // msgok, msgyesno, msgerror or msginfo
    int32_t dialogresult = 0; // resultok, resultyes or resultno
    // A box's loop ended while the box was still open: the application is
    // quitting, and every later box would return at once.
    bool programclosing = false;
};

inline dialogexchangevalues dialogexchange;

} // namespace kestrel
