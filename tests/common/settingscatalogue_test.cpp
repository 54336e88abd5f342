/*
 * Checks the setting descriptors as plain data, without reading or writing a store: the names that
 * builders make from a window or slot number, the default each descriptor carries, and the flags
 * in the window table. The names are the keys under which values are stored, so one changed letter
 * would leave the values of earlier runs unread. That is why the expected names are spelled out
 * whole and not put together from parts.
 */
#include "common/settingscatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace kestrel;

// The builders are constexpr, so the names for a window or slot are constants.
static_assert(settings::windowleft(9).name == settingname("Window9 Left"));
static_assert(settings::shortcutframeslot(3, 8).name == settingname("Shortcut Frame Line3 8"));

TEST(SettingsCatalogue, FamilyNamesAreBuiltLetterForLetter)
{
    // The number stands in a different place from family to family: at the end in "Tip 1", joined
    // to the word in "Window1 Left", in the middle in "Device 4 Input". Two-digit windows are
    // included because they make the name longer.
    struct {
        settingname built;
        std::string_view expected;
    } cases[] = {
        {settings::tip(1).name, "Tip 1"},
        {settings::tip(3).name, "Tip 3"},
        {settings::windowleft(1).name, "Window1 Left"},
        {settings::windowtop(5).name, "Window5 Top"},
        {settings::windowheight(9).name, "Window9 Height"},
        {settings::windowwidth(67).name, "Window67 Width"},
        {settings::ontop(2).name, "On Top 2"},
        {settings::ontop(67).name, "On Top 67"},
        {settings::shortcutframeslot(1, 0).name, "Shortcut Frame Line1 0"},
        {settings::shortcutframeslot(2, 8).name, "Shortcut Frame Line2 8"},
        {settings::externalmodule(1).name, "External Module 1"},
        {settings::externalmodule(5).name, "External Module 5"},
        {settings::device(5).name, "Device 5"},
        {settings::deviceinput(4).name, "Device 4 Input"},
        {settings::deviceportnumber(1).name, "Device 1 Port Number"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.built.view(), c.expected);
        // view() and c_str() are compared separately because the second is read up to its NUL, so
        // it also shows where the text ends.
        EXPECT_EQ(std::string_view(c.built.c_str()), c.expected) << "not NUL-terminated";
    }
}

TEST(SettingsCatalogue, FamilyDefaultsFollowTheWindowTable)
{
    // These defaults are texts even where they look like numbers, while the shortcut slots and
    // tips checked after the loop have numeric defaults.
    struct {
        textsetting setting;
        std::string_view expected;
    } cases[] = {
        {settings::windowleft(1), "2000"},  {settings::windowtop(1), "1230"},
        {settings::windowleft(6), "3000"},  {settings::windowtop(66), "1850"},
        {settings::windowleft(40), "4000"}, {settings::windowtop(41), "4000"},
        {settings::ontop(39), "0"},         {settings::ontop(67), "1"},
        {settings::externalmodule(3), "OFF"}, {settings::device(2), "OFF"},
        {settings::deviceinput(1), "OFF"},  {settings::deviceportnumber(5), "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.setting.defaultvalue, c.expected) << c.setting.name.c_str();
    EXPECT_EQ(settings::shortcutframeslot(3, 4).defaultvalue, 0);
    EXPECT_EQ(settings::tip(2).defaultvalue, 0);
}

TEST(SettingsCatalogue, EighteenWindowsAreRepairedAtStart)
{
    // Collecting into a set makes the order of the table's rows irrelevant.
    std::set<int> repaired;
    for (const auto &row : settings::windowtable)
        if (row.repaired)
            repaired.insert(row.window);
    EXPECT_EQ(repaired, (std::set<int>{1, 2, 3, 4, 5, 6, 8, 9, 12, 16, 17, 20, 21, 39, 63, 65, 66, 67}));

    std::set<int> usedalways;
    for (const auto &row : settings::windowtable)
        if (row.usedalways)
            usedalways.insert(row.window);
    // 66 and 67 are in both sets, but 40 and 41 are only in this one, so neither flag can be
    // derived from the other.
    EXPECT_EQ(usedalways, (std::set<int>{40, 41, 66, 67}));

    const auto *breakpoints = settings::findwindowpositions(8);
    // ASSERT ends the test on a null row; EXPECT would go on and dereference it below.
    ASSERT_NE(breakpoints, nullptr);
    EXPECT_FALSE(breakpoints->height);
    EXPECT_TRUE(breakpoints->width);
    // A window without a row is answered with nullptr, so callers have to check before using the
    // result.
    EXPECT_EQ(settings::findwindowpositions(7), nullptr);
}

TEST(SettingsCatalogue, LongestNamesFitWhole)
{
    // This name has 36 characters; comparing the whole text shows a name that lost its end.
    EXPECT_EQ(settings::objoffset.name.view(), "Offset Address For OBJ Files Loading");
    EXPECT_EQ(settings::assemblerlabel32characterslimit.name.view(), "Assembler Label 32 Characters Limit");
    EXPECT_EQ(settings::basiceditor::linenumbersbackcolor.name.view(), "C Line Numbers Background Color");
}
