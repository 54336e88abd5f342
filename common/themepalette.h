// The 17 colours of the current colour theme, in pairs of a background and
// the text drawn on it. The theme loader fills them; every themed window
// paints itself from them. A colour is red + 256 * green + 65536 * blue.
#pragma once

#include <cstdint>

namespace kestrel {

struct colorpalette {
    int32_t windowback = 0;
    int32_t frameback = 0;
    int32_t frametext = 0;
    int32_t currentback = 0;
    int32_t currenttext = 0;
    int32_t captionback = 0;
    int32_t captiontext = 0;
    int32_t valueback = 0;
    int32_t valuetext = 0;
    int32_t spareback = 0;
    int32_t sparetext = 0;
    int32_t accentback = 0;
    int32_t accenttext = 0;
    int32_t blankback = 0;
    int32_t blanktext = 0;
    int32_t titleback = 0;
    int32_t titletext = 0;

    friend bool operator==(const colorpalette &, const colorpalette &) = default;
};

// Black in every slot until the first theme is loaded.
inline colorpalette themepalette;

} // namespace kestrel
