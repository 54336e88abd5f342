// The seven switches of the hidden developer panel. They are 0 at every
// start of the program, only the developer panel sets them, and they are
// never saved.
#pragma once

#include <cstdint>

namespace kestrel {

struct developerswitches {
    int32_t configbitsclip = 0;
    int32_t pinfunctionsclip = 0;
    int32_t printappendlines = 0;
    int32_t disablelinecrypt = 0; // 1: cryptline leaves the compiler's generated lines plain
    int32_t printdebuglines = 0;
    int32_t debugtxtfiles = 0;
    int32_t loadlogmode = 0;
};

inline developerswitches developerflags;

} // namespace kestrel
