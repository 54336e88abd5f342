// Window positions and sizes are laid out and stored in twips; the screen
// has 15 twips to the pixel.
#pragma once

#include <QRect>

#include <algorithm>
#include <limits>

namespace kestrel {

constexpr int twipsperpixel = 15;

// Rounded to the nearest pixel; exact for every int.
constexpr int twipstopixels(int twips)
{
    const long long wide = twips;
    return static_cast<int>((wide >= 0 ? wide + twipsperpixel / 2 : wide - twipsperpixel / 2) / twipsperpixel);
}

// Clamped to the int range.
constexpr int pixelstotwips(int pixels)
{
    const long long wide = static_cast<long long>(pixels) * twipsperpixel;
    return static_cast<int>(std::clamp<long long>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A rectangle given in twips, in pixels.
inline QRect twipsrect(int left, int top, int width, int height)
{
    return {twipstopixels(left), twipstopixels(top), twipstopixels(width), twipstopixels(height)};
}

} // namespace kestrel
