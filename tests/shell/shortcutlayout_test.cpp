// The shortcuts panel's item table and its layout in the settings: reading
// cleans and packs the store, and the configuration window's row packing.
#include "common/settingsstore.h"
#include "shell/mainmenus.h"
#include "shell/shortcutlayout.h"
#include "tests/support/widgettest.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Reads the settings directly, so a check sees what was really written and not what the loaded
// layout holds. An absent key comes back as an invalid QVariant, not as 0.
QVariant stored(const QString &name)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings").value(name);
}

// In the key names lines count from 1 and slots from 0: the first slot of the first line is
// "Shortcut Frame Line1 0". The layout's own array counts both from 0.
QString slotname(int line, int slot) { return QString("Shortcut Frame Line%1 %2").arg(line).arg(slot); }

// Slots left out of the braces are zero, so {7, 49} means two items followed by seven empty slots.
shortcutlayout layoutof(int32_t lines, std::array<std::array<int32_t, 9>, 3> line)
{
    shortcutlayout layout;
    layout.lines = lines;
    layout.line = line;
    return layout;
}

class ShortcutLayout : public ::testing::Test {
protected:
    void SetUp() override { kestreltest::clearsettings(); }
};

} // namespace

TEST(ShortcutItems, EachItemRunsTheMenuItemOfItsMenuInMenuOrder)
{
    const char *const menus[] = {"File", "Simulation", "Rate", "Tools", "Options", "Help"};
    for (int item = 1; item <= shortcutitemcount; ++item) {
        // Item numbers start at 1 because 0 marks an empty slot, while the menu table is indexed
        // from 0.
        const mainmenuitem &menuitem = mainmenuitems()[item - 1];
        EXPECT_STREQ(shortcutmenuitem(item), menuitem.name);
        EXPECT_TRUE(shortcutitem(item).startsWith(QString(menus[menuitem.menu]) + " - ")) << item;
    }
    // An empty slot still has a text of three blanks, but no menu item to run. Item 50 lies past
    // the end of the table and gives null as well.
    EXPECT_EQ(shortcutitem(0), "   ");
    EXPECT_EQ(shortcutcaption(0), "   ");
    EXPECT_EQ(shortcutmenuitem(0), nullptr);
    EXPECT_EQ(shortcutmenuitem(50), nullptr);
    const std::pair<int, const char *> captions[] = {
        {4, "Start"}, {8, "Slow"}, {21, "BASIC Compiler"}, {27, "Shortcuts Panel Configuration"},
        {37, "Change Offset Address For OBJ Files Loading"}, {49, "About 8085 Kestrel"}};
    for (const auto &[item, caption] : captions)
        EXPECT_EQ(shortcutcaption(item), caption) << item;
    EXPECT_STREQ(shortcutmenuitem(27), "menushortcuts");
    EXPECT_EQ(shortcutitem(49), "Help - About 8085 Kestrel");
}

TEST_F(ShortcutLayout, AnEmptyStoreReadsAsNoPanelAndWritesAllValues)
{
    // Loading alone has to write the store: one line count and 3 x 9 slots, 28 values, with no
    // call to save them.
    EXPECT_EQ(loadshortcutlayout(), shortcutlayout{});
    EXPECT_EQ(stored("Shortcut Frame Lines"), 0);
    for (int line = 1; line <= 3; ++line)
        for (int slot = 0; slot < 9; ++slot)
            EXPECT_EQ(stored(slotname(line, slot)), 0) << line << " " << slot;
}

TEST_F(ShortcutLayout, OutOfRangeValuesBecomeZeroAndItemsMoveLeft)
{
    savesettingnum("Shortcut Frame Lines", 5);
    savesettingnum(slotname(1, 0), 50);
    savesettingnum(slotname(1, 1), -1);
    savesettingnum(slotname(1, 2), 7);
    savesettingnum(slotname(1, 5), 49);
    savesettingnum(slotname(3, 8), 1);
    const shortcutlayout layout = loadshortcutlayout();
    EXPECT_EQ(layout, layoutof(0, {{{7, 49}, {}, {1}}}));
    EXPECT_EQ(stored("Shortcut Frame Lines"), 0);
    // The packed values go back to the store, and the slots the items came from are zeroed.
    // Otherwise the next load would find 49 twice, in slots 1 and 5.
    const std::pair<QString, int> values[] = {{slotname(1, 0), 7},  {slotname(1, 1), 49}, {slotname(1, 2), 0},
                                              {slotname(1, 5), 0},  {slotname(3, 0), 1},  {slotname(3, 8), 0}};
    for (const auto &[name, value] : values)
        EXPECT_EQ(stored(name), value) << name.toStdString();

    // One step below the range gives 0, while 3, its upper end, is kept.
    savesettingnum("Shortcut Frame Lines", -1);
    EXPECT_EQ(loadshortcutlayout().lines, 0);
    savesettingnum("Shortcut Frame Lines", 3);
    EXPECT_EQ(loadshortcutlayout().lines, 3);
}

TEST(ShortcutRows, FilledLinesMoveUpAndTheCountDropsPastEmptyLines)
{
    const struct {
        shortcutlayout before;
        shortcutlayout after;
    } cases[] = {
        {layoutof(2, {{{}, {5, 6}, {}}}), layoutof(1, {{{5, 6}, {}, {}}})},
        {layoutof(3, {{{1}, {}, {9}}}), layoutof(2, {{{1}, {9}, {}}})},
        {layoutof(3, {{{}, {}, {9}}}), layoutof(1, {{{9}, {}, {}}})},
        {layoutof(3, {{{}, {}, {}}}), layoutof(0, {{{}, {}, {}}})},
        {layoutof(1, {{{}, {}, {4}}}), layoutof(1, {{{4}, {}, {}}})},
        {layoutof(1, {{{1}, {2}, {3}}}), layoutof(1, {{{1}, {2}, {3}}})},
        // Lines beyond the count keep their items, hidden.
        {layoutof(2, {{{1}, {}, {3}}}), layoutof(2, {{{1}, {3}, {}}})},
    };
    for (const auto &entry : cases) {
        // Packing changes its argument in place, so it works on a copy and the failure message can
        // still name the old count.
        shortcutlayout layout = entry.before;
        packshortcutrows(layout);
        EXPECT_EQ(layout, entry.after) << entry.before.lines;
    }
}
