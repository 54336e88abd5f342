// The interactive editor's listing: automatic labels, the line actions, the
// 20-row view and the saved source, which the assembler must accept.
#include "asm/instructiontemplates.h"
#include "asm/interactiveeditor.h"
#include "asm/interactivelisting.h"

#include "common/filehelpers.h"
#include "tests/asm/asmtesting.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;
using kestrel::testing::readfile;

namespace {

// Line numbers start at 1, so the loop runs up to and including linecount(), and the result keeps
// the order of the lines.
QStringList labels(const interactivelisting &listing)
{
    QStringList result;
    for (int number = 1; number <= listing.linecount(); ++number)
        result << listing.line(number).label;
    return result;
}

// A fresh listing whose first lines hold the instructions.
interactivelisting listingof(std::initializer_list<const char *> instructions)
{
    interactivelisting listing;
    int number = 0;
    for (const char *instruction : instructions)
        listing.setinstruction(++number, instruction);
    return listing;
}

} // namespace

TEST(InteractiveListing, AFreshListingHasThirtyEmptyLinesAndShowsTheFirstTwenty)
{
    interactivelisting listing;
    ASSERT_EQ(listing.linecount(), 30);
    EXPECT_EQ(listing.line(1).label, "L001");
    EXPECT_EQ(listing.line(30).label, "L030");
    EXPECT_EQ(listing.lastinstructionline(), 0);
    EXPECT_TRUE(listing.scrollenabled());
    // The scroll value is the line shown in the top row, so the maximum is the value that puts the
    // last line in the bottom row: 30 - 20 + 1 = 11.
    EXPECT_EQ(listing.scrollmaximum(), 11);
    EXPECT_EQ(listing.scrollvalue(), 1);
    // Rows count from 0 and lines from 1, so a row shows line scrollvalue() + row.
    EXPECT_EQ(listing.rowline(0), 1);
    EXPECT_EQ(listing.rowline(19), 20);
    EXPECT_TRUE(listing.sourcetext().isEmpty());
}

TEST(InteractiveListing, TwentyLinesOrFewerDisableTheScrollBarAtOne)
{
    interactivelisting listing;
    // Starting at the far end makes the deletions pull the scroll value back as the maximum
    // shrinks. From the top it would be 1 anyway, and the check below would prove nothing.
    listing.setscrollvalue(11);
    while (listing.linecount() > 20)
        listing.deleteline(1);
    EXPECT_FALSE(listing.scrollenabled());
    EXPECT_EQ(listing.scrollmaximum(), 1);
    EXPECT_EQ(listing.scrollvalue(), 1);
    EXPECT_EQ(listing.rowline(19), 20);
    listing.deleteline(1);
    // With 19 lines, row 18 is the last one filled.
    EXPECT_EQ(listing.rowline(18), 19);
    EXPECT_EQ(listing.rowline(19), 0); // a blank row
}

TEST(InteractiveListing, TheWheelScrollsThreeLinesWithinTheBar)
{
    interactivelisting listing;
    // One notch of -120 moves the view down three lines, from 1 to 4.
    listing.wheel(-120);
    EXPECT_EQ(listing.scrollvalue(), 4);
    listing.wheel(120);
    // The first notch up already brings the view back to 1, and this second one must stop there
    // and not go to -2.
    listing.wheel(120);
    EXPECT_EQ(listing.scrollvalue(), 1);
    // Five notches ask for 1 + 15 = 16, which is held at the maximum of 11.
    for (int turn = 0; turn < 5; ++turn)
        listing.wheel(-120);
    EXPECT_EQ(listing.scrollvalue(), 11);
    EXPECT_EQ(listing.rowline(19), 30);
}

TEST(InteractiveListing, LabelsAreNeverGivenTwiceAndGoOnWithFourDigitsAfterL999)
{
    interactivelisting listing;
    listing.insertline(1); // above line 1: the next free number, not L001
    EXPECT_EQ(listing.line(1).label, "L031");
    EXPECT_EQ(listing.line(2).label, "L001");
    listing.deleteline(2);
    // Ten lines are added at the end. Their labels go on from L032, because L031 went to the
    // inserted line.
    listing.addlines();
    EXPECT_EQ(listing.linecount(), 40);
    EXPECT_EQ(listing.line(31).label, "L032"); // L001 is not given back

    interactivelisting thousand;
    // Nothing is deleted from this listing, so the label number equals the line number all the way
    // up.
    while (thousand.linecount() < 999)
        thousand.appendlistingline({});
    EXPECT_EQ(thousand.line(999).label, "L999");
    thousand.appendlistingline({});
    thousand.appendlistingline({});
    EXPECT_EQ(thousand.line(1000).label, "L1000");
    EXPECT_EQ(thousand.line(1001).label, "L1001");
    const QStringList all = labels(thousand);
    // A set drops duplicates, so equal sizes mean that no label occurs twice.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    // Clearing starts the numbering afresh, unlike deleting, which leaves the used numbers behind.
    listing.clearlisting();
    EXPECT_EQ(listing.line(1).label, "L001");
}

TEST(InteractiveListing, DeletingMovesTheLinesUpWithTheirLabelsAndTheLastLineStays)
{
    interactivelisting listing = listingof({"NOP", "HLT", "RET"});
    // The mark is set on the RET line before the deletion, to show that label, instruction and
    // mark move up as one.
    listing.marklabelused(3);
    listing.deleteline(2);
    ASSERT_EQ(listing.linecount(), 29);
    EXPECT_EQ(listing.line(2).label, "L003");
    EXPECT_EQ(listing.line(2).instruction, "RET");
    EXPECT_TRUE(listing.line(2).labelused);
    EXPECT_EQ(listing.line(3).label, "L004");
    // Each pass removes the top line, so the two lines left are the last two of the first thirty,
    // L029 and L030.
    while (listing.linecount() > 2)
        listing.deleteline(1);
    EXPECT_EQ(listing.line(1).label, "L029");
    listing.setinstruction(2, "RET");
    listing.marklabelused(2);
    listing.deleteline(1);
    listing.deleteline(1); // the only line left loses only its instruction
    ASSERT_EQ(listing.linecount(), 1);
    EXPECT_EQ(listing.line(1).label, "L030");
    EXPECT_TRUE(listing.line(1).instruction.isEmpty());
    EXPECT_TRUE(listing.line(1).labelused);
}

TEST(InteractiveListing, AppendingScrollsToTheEnd)
{
    interactivelisting listing;
    listing.appendlistingline("NOP");
    EXPECT_EQ(listing.linecount(), 31);
    EXPECT_EQ(listing.scrollvalue(), 12);
    EXPECT_EQ(listing.rowline(19), 31);
    listing.addlines(); // keeps the view where it is
    EXPECT_EQ(listing.scrollvalue(), 12);
    // The result is a line number, with 0 for not found. The match is exact, so neither a
    // lower-case letter nor a missing leading zero is accepted.
    EXPECT_EQ(listing.findlabel("L031"), 31);
    EXPECT_EQ(listing.findlabel("l031"), 0);
    EXPECT_EQ(listing.findlabel("L31"), 0);
}

TEST(InteractiveListing, SavedSourceHasUsedLabelsAndEndsWithOneEnd)
{
    // The four lines cover the cases of the saved text: a used label with an instruction, a blank
    // line without a used label, a blank line with one, and an instruction whose own label is
    // unused.
    interactivelisting listing = listingof({"MVI A, 05H", "", "", "JMP L001"});
    listing.marklabelused(1);
    listing.marklabelused(3);
    EXPECT_EQ(listing.sourcetext(), QByteArray("L001:\tMVI A, 05H\r\nL003:\t\r\n\tJMP L001\r\n\t.END\r\n"));

    // Lines after the last instruction are not written, even with a used label.
    listing.marklabelused(5);
    EXPECT_EQ(listing.sourcetext(), QByteArray("L001:\tMVI A, 05H\r\nL003:\t\r\n\tJMP L001\r\n\t.END\r\n"));

    // The listing already closes with .END, so no second one is added.
    interactivelisting ended = listingof({"NOP", ".END"});
    EXPECT_EQ(ended.sourcetext(), QByteArray("\tNOP\r\n\t.END\r\n"));
}

TEST(InteractiveListing, TheSavedFileAssemblesWithoutErrors)
{
    interactivelisting listing = listingof({"MVI A, 05H", "", "", "JMP L001"});
    listing.marklabelused(1);
    listing.marklabelused(3);
    QTemporaryDir folder;
    const QString path = folder.filePath("program.asm");
    // The assembler reads this file from disk, so the test stops here if it could not be written.
    ASSERT_TRUE(replacefile(path, listing.sourcetext()));
    // The bytes on disk must equal the source text, with each CR LF unchanged.
    EXPECT_EQ(readfile(path), QByteArray("L001:\tMVI A, 05H\r\nL003:\t\r\n\tJMP L001\r\n\t.END\r\n"));

    assembler assembly;
    assembly.generatehex = "OFF";
    EXPECT_EQ(assembly.assemblefile(path, assemblymode::silent), 0);
    EXPECT_TRUE(readfile(folder.filePath("program.lst")).contains("Number of errors = 0"));
    // MVI A gives 3E 05 and the jump gives C3 00 00, since L001 stands at address 0. The line that
    // has only the label L003 adds no bytes.
    EXPECT_EQ(readfile(folder.filePath("program.obj")), QByteArray::fromHex("3E05C30000"));
}

// ---- the editor's states ----

class InteractiveEditor : public ::testing::Test {
protected:
    // The index of the template among all, by its caption.
    static int templateindex(std::string_view caption)
    {
        // The index counts through the templates of all groups together, which is what
        // choosetemplate() takes, and not the place within one group.
        const auto all = instructiontemplates();
        for (size_t index = 0; index < all.size(); ++index)
            if (all[index].caption == caption)
                return static_cast<int>(index);
        // ADD_FAILURE marks the test as failed but lets it run on, so a value must still be
        // returned.
        ADD_FAILURE() << caption;
        return -1;
    }
    static int groupof(std::string_view caption)
    {
        // Groups are numbered from 1, because 0 in the group list means that no group is shown. An
        // unknown caption also gives 0 here, without a failure; in build() it is templateindex()
        // that reports it.
        int group = 1;
        for (const templategroup &entry : templategroups()) {
            for (const instructiontemplate &item : entry.templates)
                if (item.caption == caption)
                    return group;
            ++group;
        }
        return 0;
    }
    void build(std::string_view caption)
    {
        // The group has to come first, since a template chosen while no group is shown is ignored.
        editor.choosegroup(groupof(caption));
        editor.choosetemplate(templateindex(caption));
    }

    // The framework makes a new fixture object for each test, so each one starts with an idle
    // editor and a fresh listing.
    interactiveeditor editor;
};

TEST_F(InteractiveEditor, AGroupShowsCancelAndLocksDeleteAndInsertUntilCancel)
{
    editor.choosegroup(5);
    EXPECT_EQ(editor.controls().grouplist, 5);
    EXPECT_TRUE(editor.controls().cancelvisible);
    EXPECT_FALSE(editor.controls().deleteenabled);
    EXPECT_FALSE(editor.controls().insertenabled);
    editor.cancel();
    EXPECT_EQ(editor.controls().grouplist, 0);
    EXPECT_FALSE(editor.controls().cancelvisible);
    EXPECT_TRUE(editor.controls().deleteenabled);
    EXPECT_TRUE(editor.controls().insertenabled);
}

TEST_F(InteractiveEditor, ATemplateWithoutPlaceholdersIsCompleteAtOnceAndAppendFillsTheFirstFreeLine)
{
    build("XCHG");
    EXPECT_FALSE(editor.controls().grouplistenabled);
    // The finished instruction closes the group list and keeps it locked until the instruction is
    // placed.
    EXPECT_EQ(editor.controls().grouplist, 0);
    EXPECT_TRUE(editor.controls().appendvisible);
    EXPECT_TRUE(editor.controls().updatevisible);
    editor.append();
    EXPECT_EQ(editor.listing().line(1).instruction, "XCHG");
    EXPECT_EQ(editor.listing().linecount(), 30);
    EXPECT_TRUE(editor.builder().instruction().isEmpty());
    // Default-constructed controls describe the idle state, so this one comparison covers every
    // control.
    EXPECT_EQ(editor.controls(), editorcontrols{});

    build(".END");
    editor.append();
    EXPECT_EQ(editor.listing().line(2).instruction, ".END");
}

TEST_F(InteractiveEditor, AppendingAfterAnInstructionOnTheLastLineAddsALine)
{
    editor.listing().setinstruction(30, "NOP");
    build("HLT");
    editor.append();
    ASSERT_EQ(editor.listing().linecount(), 31);
    EXPECT_EQ(editor.listing().line(31).label, "L031");
    EXPECT_EQ(editor.listing().line(31).instruction, "HLT");
    EXPECT_EQ(editor.listing().scrollvalue(), 12);
}

TEST_F(InteractiveEditor, LineActionsWaitForAClickOnARowThatShowsALine)
{
    editor.startaction(lineaction::deleteline);
    EXPECT_TRUE(editor.promptvisible());
    const editorcontrols locked = editor.controls();
    // The flags are joined with or, so a single control left enabled fails the check.
    EXPECT_FALSE(locked.grouplistenabled || locked.deleteenabled || locked.insertenabled || locked.clearenabled ||
                 locked.saveenabled || locked.addenabled);

    editor.listing().setscrollvalue(11); // rows 0 to 19 show lines 11 to 30
    EXPECT_TRUE(editor.clickrow(0));
    EXPECT_FALSE(editor.promptvisible());
    EXPECT_EQ(editor.controls(), editorcontrols{});
    EXPECT_EQ(editor.listing().linecount(), 29);
    EXPECT_EQ(editor.listing().line(11).label, "L012");
    EXPECT_FALSE(editor.clickrow(0)); // nothing pending

    editor.startaction(lineaction::insertline);
    // The deletion left 29 lines, so the maximum fell to 29 - 20 + 1 = 10 and took the view with
    // it.
    EXPECT_EQ(editor.listing().scrollvalue(), 10);
    EXPECT_TRUE(editor.clickrow(1));
    EXPECT_EQ(editor.listing().line(11).label, "L031");
    EXPECT_EQ(editor.listing().linecount(), 30);
}

TEST_F(InteractiveEditor, AClickOnABlankRowKeepsTheActionPending)
{
    // Five lines fill rows 0 to 4, which makes row 5 the first blank one.
    while (editor.listing().linecount() > 5)
        editor.listing().deleteline(1);
    editor.startaction(lineaction::deleteline);
    EXPECT_FALSE(editor.clickrow(5));
    EXPECT_TRUE(editor.promptvisible());
    EXPECT_EQ(editor.listing().linecount(), 5);
    EXPECT_TRUE(editor.clickrow(4));
    EXPECT_EQ(editor.listing().linecount(), 4);
}

TEST_F(InteractiveEditor, UpdateHidesTheCommandsAndPutsTheInstructionOnTheClickedLine)
{
    build("RET");
    editor.startaction(lineaction::updateline);
    EXPECT_FALSE(editor.controls().appendvisible || editor.controls().updatevisible ||
                 editor.controls().cancelvisible);
    EXPECT_TRUE(editor.promptvisible());
    EXPECT_TRUE(editor.clickrow(6));
    EXPECT_EQ(editor.listing().line(7).instruction, "RET");
    EXPECT_TRUE(editor.builder().instruction().isEmpty());
    EXPECT_EQ(editor.controls(), editorcontrols{});
}

TEST_F(InteractiveEditor, ClearListingEndsAnyBuildingAndReturnsToIdle)
{
    editor.listing().setinstruction(3, "NOP");
    build("MVI r, n");
    // One cell choice takes the builder on to the keypad step, so the clearing below comes in the
    // middle of building.
    editor.choosecell(7);
    EXPECT_EQ(editor.builder().step(), builderstep::keypad);
    editor.clearlisting();
    EXPECT_EQ(editor.controls(), editorcontrols{});
    EXPECT_EQ(editor.builder().step(), builderstep::idle);
    EXPECT_EQ(editor.listing().lastinstructionline(), 0);
}

TEST_F(InteractiveEditor, CommandsThatAreHiddenOrDisabledDoNothing)
{
    editor.append(); // hidden
    // Nothing has been built, so the update command is hidden and must not start waiting for a
    // click.
    editor.startaction(lineaction::updateline);
    EXPECT_FALSE(editor.promptvisible());
    editor.choosetemplate(templateindex("NOP")); // no group shown
    EXPECT_EQ(editor.builder().step(), builderstep::idle);
    editor.choosegroup(2);
    editor.startaction(lineaction::deleteline); // disabled while a group shows
    EXPECT_FALSE(editor.promptvisible());
    EXPECT_EQ(editor.listing().lastinstructionline(), 0);
}
