/*
 * Turns generated source lines into shifted comment lines and back, one character at a time.
 * joingeneratedlines sends the lines inside a marked region through cryptline, and decryptline
 * undoes one line per call. Both directions draw their offsets from the same cryptindex, which
 * runs on from line to line, so the caller has to use resetlinecrypt before each pass.
 */
#include "asm/linecrypt.h"

#include "common/developerflags.h"

#include <array>

namespace kestrel {

namespace {

constexpr std::array<char32_t, 31> cryptoffsets{3, 7, 1, 12, 5, 9, 2, 14, 6, 11, 4,  8, 13, 1, 10, 3,
                                                15, 7, 2, 9,  12, 5, 0, 6,  11, 4, 14, 8, 1,  13, 10};
constexpr char32_t tabmarker = 0xA4; // stands for a TAB before the shift
size_t cryptindex = 0;

char32_t nextoffset()
{
    const char32_t offset = cryptoffsets[cryptindex];
    cryptindex = (cryptindex + 1) % cryptoffsets.size();
    return offset;
}

char32_t protect(char32_t c)
{
    const char32_t offset = nextoffset();
    // Shifted as it is, a TAB (code 9) would become a line feed with offset 1 or a carriage return
    // with offset 4 and break the line.
    return (c == U'\t' ? tabmarker : c) + offset;
}

// A character below its offset cannot come from protect (a hand-written
// line); it stays as it is.
char32_t restore(char32_t c)
{
    // An offset is used up even when the character stays as it is, which keeps the index in step
    // with protect.
    const char32_t offset = nextoffset();
    if (c >= offset)
        c -= offset;
    return c == tabmarker ? U'\t' : c;
}

} // namespace

void resetlinecrypt() { cryptindex = 0; }

asmstring cryptline(asmview line)
{
    if (developerflags.disablelinecrypt == 1)
        return asmstring(line);
    asmstring result(protectedprefix);
    for (const char32_t c : line)
        result += protect(c);
    return result;
}

asmstring decryptline(asmview line)
{
    if (!line.starts_with(protectedprefix))
        return asmstring(line);
    asmstring result;
    for (const char32_t c : line.substr(protectedprefix.size()))
        result += restore(c);
    return result;
}

void emitcryptstart(const lineemitter &emitline) { emitline(cryptstartmarker); }
void emitcryptstop(const lineemitter &emitline) { emitline(cryptstopmarker); }

asmstring joingeneratedlines(const std::vector<asmstring> &lines)
{
    asmstring text;
    bool inregion = false;
    bool first = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const asmstring &line = lines[i];
        // For the lines start, stop, "NOP" the test 0+2<3 holds and only "NOP" is written; without
        // "NOP" both markers stay.
        const bool emptyregion = line == cryptstartmarker && i + 2 < lines.size() && lines[i + 1] == cryptstopmarker;
        if (emptyregion) { // its stop line still ends a region that was open
            inregion = false;
            ++i;
            continue;
        }
        if (!first)
            text += U"\r\n";
        first = false;
        if (line == cryptstartmarker || line == cryptstopmarker) {
            inregion = line == cryptstartmarker;
            text += line;
        } else {
            text += inregion ? cryptline(line) : line;
        }
    }
    return text;
}

} // namespace kestrel
