// What the hidden developer panel does besides its window: the six
// switches of the compiler's and the assembler's debug aids, the load logs
// of the two keyword lists, and the saving of a log in the data folder.
#pragma once

#include "common/developerflags.h"

#include <QString>

#include <array>
#include <functional>

namespace kestrel {

class dialogs;

struct developerswitch {
    const char *control; // the check box's name
    const char *caption;
    int32_t developerswitches::*flag;
};

// The six switches in the panel's order; loadlogmode is not among them.
const std::array<developerswitch, 6> &developerswitchtable();

// "All On" (1) and "All Off" (0): the six switches, not loadlogmode.
void setallswitches(int32_t value);

// Rebuilds the assembler keyword list with its load log on, and hands the
// log over (the list's own log is emptied).
QString takeasmloadlog();

// The same for the BASIC keyword list, through the function its subsystem
// sets; until one is set the log is empty.
using loadlogsource = std::function<QString()>;
void setbasicloadlogsource(loadlogsource source);
QString takecomploadlog();

// "Save Log File": writes the text with exactly one CR LF at its end as
// datafolder + "#load_logs/8085" + loadlogname and says so, or says that
// there is nothing to save or that the file could not be written.
void saveloadlog(dialogs &dialog, const QString &datafolder, const QString &loadlogname, const QString &text);

} // namespace kestrel
