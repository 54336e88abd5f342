// The built-in colour themes and the loading of the current one into
// themepalette.
#pragma once

#include "common/themepalette.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kestrel {

struct colortheme {
    const char *name;
    colorpalette colors;
};

constexpr int colorthemecount = 46;

// The themes in the order of the theme dialog, row by row, two to a row.
const std::array<colortheme, colorthemecount> &colorthemes();

// The theme of exactly that name (letter case counts), or nullptr.
const colortheme *findcolortheme(const QString &name);

// The current theme's name as stored, also when no theme has that name.
inline QString colorthemename;
// The border of the main window's frames: 1 a single line, 0 none.
inline int32_t colorthemeframes = 1;

// Reads "Color Theme" and "Color Theme Border" and fills themepalette from
// the theme of that name; an empty or unknown name gives "Original Lite".
void loadcolortheme();

} // namespace kestrel
