/*
 * Checks the table of colour themes and the loading of the chosen one from the settings. The table
 * tests compare colours, names and order with fixed lists, then apply general rules and a contrast
 * limit to the themes. The loading tests store a value, call loadcolortheme() and read the globals
 * it sets: themepalette, colorthemename and colorthemeframes. Because settings and globals outlast
 * a single case, they have to be reset before a case that depends on them.
 */
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "shell/colortheme.h"
#include "tests/support/widgettest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace kestrel;

namespace {

// Channels run from 0 to 255, which the packing in paletteof() relies on: a larger value would
// spill into the next channel.
struct rgb {
    int red, green, blue;
};

// Packs each colour into one integer with red in the lowest byte, then green, then blue. For
// example {215, 230, 202} becomes 215 + 256 * 230 + 65536 * 202 = 13297367.
colorpalette paletteof(const std::array<rgb, 17> &colours)
{
    std::array<int32_t, 17> values{};
    for (size_t slot = 0; slot < colours.size(); ++slot)
        values[slot] = colours[slot].red + 256 * colours[slot].green + 65536 * colours[slot].blue;
    // The palette is filled by position, so the colours in the test tables must stand in the order
    // of the palette's fields.
    return {values[0],  values[1],  values[2],  values[3],  values[4],  values[5],  values[6],  values[7], values[8],
            values[9],  values[10], values[11], values[12], values[13], values[14], values[15], values[16]};
}

// Contrast ratio of two colours by their relative luminance.
double luminance(int32_t color)
{
    // Turns an sRGB channel into linear light: a straight line for very dark values, a power curve
    // above them. 0 gives 0 and 255 gives 1.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black has luminance 0 and white 1. The shifts take the bytes
    // apart in the order paletteof() packs them.
    return 0.2126 * channel(color & 0xFF) + 0.7152 * channel((color >> 8) & 0xFF) +
           0.0722 * channel((color >> 16) & 0xFF);
}

// Symmetric in its arguments, as the lighter colour is put on top. Equal colours give 1, and black
// with white gives 1.05 / 0.05 = 21. The added 0.05 also keeps the divisor above zero.
double contrast(int32_t a, int32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Building a std::string makes this compare the text of the name and not the address of a literal.
bool isoriginal(const colortheme &theme)
{
    return theme.name == std::string("Original Lite") || theme.name == std::string("Original Dark");
}

// The four themes whose colours are written out in FourThemesHaveTheirGivenColours; the contrast
// test passes over them.
bool isgiven(const colortheme &theme)
{
    return isoriginal(theme) || theme.name == std::string("Mono Dark") || theme.name == std::string("Amethyst");
}

class ColorTheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both are reset because the palette is a global: a theme loaded by an earlier test would
        // otherwise still be in place.
        kestreltest::clearsettings();
        themepalette = {};
    }
};

} // namespace

TEST(ColorThemes, FourThemesHaveTheirGivenColours)
{
    const struct {
        const char *name;
        std::array<rgb, 17> colours;
    } given[] = {
        {"Original Lite",
         {{{215, 230, 202}, {233, 233, 218}, {0, 0, 0}, {192, 255, 192}, {0, 0, 0}, {224, 224, 224}, {0, 0, 0},
           {255, 255, 255}, {0, 0, 0}, {255, 128, 128}, {224, 224, 224}, {255, 224, 192}, {0, 0, 0},
           {255, 192, 192}, {0, 0, 0}, {255, 255, 192}, {0, 0, 0}}}},
        {"Original Dark",
         {{{128, 128, 128}, {128, 128, 128}, {0, 0, 0}, {192, 255, 192}, {0, 0, 0}, {192, 192, 192}, {0, 0, 0},
           {255, 255, 255}, {0, 0, 0}, {255, 128, 128}, {224, 224, 224}, {192, 192, 192}, {0, 0, 0},
           {128, 128, 128}, {0, 0, 0}, {255, 255, 192}, {0, 0, 0}}}},
        {"Mono Dark",
         {{{58, 58, 58}, {37, 37, 37}, {226, 226, 226}, {37, 37, 37}, {226, 226, 226}, {239, 239, 239}, {0, 0, 0},
           {0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {70, 70, 70}, {147, 147, 147}, {255, 255, 255},
           {115, 115, 115}, {221, 221, 221}, {28, 28, 28}, {231, 231, 231}}}},
        {"Amethyst",
         {{{94, 39, 112}, {180, 70, 183}, {90, 32, 134}, {180, 70, 183}, {90, 32, 134}, {255, 255, 255}, {0, 0, 0},
           {78, 31, 86}, {200, 111, 255}, {200, 111, 255}, {38, 0, 46}, {134, 46, 130}, {255, 255, 255},
           {241, 241, 244}, {64, 0, 81}, {55, 9, 55}, {242, 239, 242}}}},
    };
    for (const auto &entry : given) {
        const colortheme *theme = findcolortheme(entry.name);
        // An assertion and not an expectation, since the pointer is dereferenced on the next line.
        ASSERT_TRUE(theme) << entry.name;
        EXPECT_EQ(theme->colors, paletteof(entry.colours)) << entry.name;
    }
}

TEST(ColorThemes, TableHoldsTheFortySixThemesInDialogOrder)
{
    // The order is not strictly alphabetical: "Mossgrove" stands after "Copper", and the two
    // Original themes after "Powerpuff!". Sorting the table would therefore fail here.
    const char *const names[colorthemecount] = {
        "Amethyst", "Arctica", "Baby Jeans", "Bitter Lemon", "Bloods", "Blue Martini", "Blueberry",
        "Blueberry And Cream", "Blues", "Bricks Set", "Bubble Gum", "Bullfrog", "Citrus", "City Night", "Clover",
        "Coagulated", "Copper", "Mossgrove", "Dymunds", "Emerald City", "Fort Knox", "Gold Rush", "Grapefruit",
        "Grapes", "Halloween", "HaXb0x", "Jeans", "Love Machine", "Mono Dark", "Mono Lite", "Night Vision", "Peachy",
        "Popcorn", "Powerpuff!", "Original Dark", "Original Lite", "Owayke", "Rain Forest", "Raspberry Club",
        "Rosemary", "Sunflower", "Toxic", "Uranium", "Varsity", "Winamp New", "Winamp Old"};
    for (int index = 0; index < colorthemecount; ++index)
        EXPECT_STREQ(colorthemes()[index].name, names[index]) << index;
}

TEST(ColorThemes, EveryThemeFollowsTheFixedRulesAndIsItsOwn)
{
    std::set<std::array<int32_t, 17>> seen;
    for (const colortheme &theme : colorthemes()) {
        const colorpalette &c = theme.colors;
        EXPECT_EQ(c.captiontext, 0) << theme.name;
        EXPECT_EQ(c.currenttext, c.frametext) << theme.name;
        // The two Original themes are exempt. Original Lite, for one, has {233, 233, 218} as
        // frameback but {192, 255, 192} as currentback.
        if (!isoriginal(theme)) {
            EXPECT_EQ(c.currentback, c.frameback) << theme.name;
            EXPECT_EQ(c.spareback, c.valuetext) << theme.name;
        }
        const std::array<int32_t, 17> colours = {c.windowback, c.frameback, c.frametext, c.currentback, c.currenttext,
                                               c.captionback, c.captiontext, c.valueback, c.valuetext, c.spareback,
                                               c.sparetext, c.accentback, c.accenttext, c.blankback, c.blanktext,
                                               c.titleback, c.titletext};
        // insert() reports false when an equal array is already in the set, so two themes with the
        // same 17 colours fail even under different names.
        EXPECT_TRUE(seen.insert(colours).second) << theme.name << " repeats another theme";
    }
}

TEST(ColorThemes, ChosenThemesAreReadable)
{
    // Member pointers let one loop check the same background and text pairs in each theme.
    // windowback, spareback and sparetext are in no pair and so have no contrast limit here.
    const std::pair<int32_t colorpalette::*, int32_t colorpalette::*> pairs[] = {
        {&colorpalette::frameback, &colorpalette::frametext},     {&colorpalette::currentback, &colorpalette::currenttext},
        {&colorpalette::captionback, &colorpalette::captiontext}, {&colorpalette::valueback, &colorpalette::valuetext},
        {&colorpalette::accentback, &colorpalette::accenttext},   {&colorpalette::blankback, &colorpalette::blanktext},
        {&colorpalette::titleback, &colorpalette::titletext},
    };
    for (const colortheme &theme : colorthemes()) {
        // The given themes have fixed colours whatever their contrast: Mono Dark's white on {147,
        // 147, 147} reaches only about 3.1.
        if (isgiven(theme))
            continue;
        // 4.5 to 1 is the WCAG AA minimum for text of normal size.
        for (const auto &[back, text] : pairs)
            EXPECT_GE(contrast(theme.colors.*back, theme.colors.*text), 4.5) << theme.name;
    }
}

TEST_F(ColorTheme, LoadsTheStoredThemeOrOriginalLite)
{
    const struct {
        const char *stored; // nullptr: no value stored
        // The theme whose palette is expected. "mono dark" falls back to Original Lite, which
        // shows that the name is matched with its case.
        const char *colors;
    } cases[] = {
        {nullptr, "Original Lite"}, {"Mono Dark", "Mono Dark"}, {"Original Dark", "Original Dark"},
        {"original lite", "Original Lite"}, {"mono dark", "Original Lite"}, {"", "Original Lite"},
        {"Sunset", "Original Lite"}, {"Winamp Old", "Winamp Old"},
    };
    for (const auto &entry : cases) {
        // SetUp runs once per test and not per row, so settings and palette are reset here again.
        kestreltest::clearsettings();
        themepalette = {};
        if (entry.stored)
            savesetting("Color Theme", entry.stored);
        loadcolortheme();
        EXPECT_EQ(themepalette, findcolortheme(entry.colors)->colors) << (entry.stored ? entry.stored : "none");
        // With nothing stored, loading also writes the default name, so the read below finds
        // "Original Lite" and not its fallback "x". For "Sunset" the name stays "Sunset" although
        // the colours are those of Original Lite.
        const QString stored = entry.stored ? entry.stored : "Original Lite";
        EXPECT_EQ(colorthemename, stored);
        // The name stays in the store as it was, unknown or not.
        EXPECT_EQ(getsetting("Color Theme", "x"), stored);
    }
}

TEST_F(ColorTheme, BorderIsOnOrOff)
{
    const struct {
        const char *stored;
        int32_t frames;
    } cases[] = {{nullptr, 1}, {"1", 1}, {"0", 0}, {"abc", 0}, {"0.4", 0}, {"5", 1}, {"-1", 1}};
    // The stored text counts as a number: 5 and -1 switch the border on as 1 does, while "abc" and
    // "0.4" give 0.
    for (const auto &entry : cases) {
        kestreltest::clearsettings();
        if (entry.stored)
            savesetting("Color Theme Border", entry.stored);
        loadcolortheme();
        EXPECT_EQ(colorthemeframes, entry.frames) << (entry.stored ? entry.stored : "none");
    }
    // Left from the last row: loading sets the flag to 1 but does not rewrite the stored "-1".
    EXPECT_EQ(getsetting("Color Theme Border", "x"), "-1");
}
