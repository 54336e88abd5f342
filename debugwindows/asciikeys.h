// The keys of the on-screen ASCII keyboard: what each shows, the code it
// hands back, its place in twips and its colour (&HBBGGRR).
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kestrel {

struct asciikey {
    QString face;   // the character, or "(tab)", "(space)", "(enter)"
    int32_t code;   // the ASCII code; a letter key's upper-case code
    int left;
    int top;
    int width;      // all keys are 375 high
    int32_t colour;
    bool letter;    // shows and gives the lower-case letter with "Small Letters"
};

// The 71 keys, row by row from the top, each row from the left.
const std::vector<asciikey> &asciikeys();

// What a key shows and gives, with or without "Small Letters".
QString keyface(const asciikey &key, bool smallletters);
int32_t keycode(const asciikey &key, bool smallletters);

} // namespace kestrel
