// Window positions and sizes are laid out and stored in twips; the screen
// has 15 twips to the pixel.
#pragma once

#include <QRect>

namespace kestrel {

constexpr int twipsperpixel = 15;

constexpr int twipstopixels(int twips)
{
    return (twips >= 0 ? twips + twipsperpixel / 2 : twips - twipsperpixel / 2) / twipsperpixel;
}

constexpr int pixelstotwips(int pixels) { return pixels * twipsperpixel; }

// A rectangle given in twips, in pixels.
inline QRect twipsrect(int left, int top, int width, int height)
{
    return {twipstopixels(left), twipstopixels(top), twipstopixels(width), twipstopixels(height)};
}

} // namespace kestrel
