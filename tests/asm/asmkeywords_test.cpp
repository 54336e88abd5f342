/*
 * Follows the assembler's keyword list through its life: initasmkeywords fills it, addasmkeyword
 * extends it, closeasmkeywords completes the log, findasmkeyword searches it and resetasmkeywords
 * empties it. List, log and developer flag are globals shared by the tests, so the fixture puts
 * them back after each one.
 */
#include "asm/asmkeywords.h"

#include "common/developerflags.h"

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Takes the place of the window's keyword pane and keeps the words in the order they arrive.
struct recordingpane : keywordsink {
    QStringList words;
    void addkeyword(const QString &word) override { words.append(word); }
};

class AsmKeywords : public ::testing::Test {
protected:
    void SetUp() override { developerflags.loadlogmode = 0; }
    void TearDown() override
    {
        developerflags.loadlogmode = 0;
        resetasmkeywords();
    }
};

TEST_F(AsmKeywords, ABuildWithTheLoadLogListsEveryBuiltInWordOnce)
{
    developerflags.loadlogmode = 1;
    recordingpane pane;
    initasmkeywords(&pane);
    closeasmkeywords();

    const QStringList &builtin = builtinasmkeywords();
    ASSERT_EQ(builtin.size(), 89);
    EXPECT_EQ(builtin.first(), "MOV");
    EXPECT_EQ(builtin[79], "SIM"); // the last of the 80 mnemonics
    EXPECT_EQ(builtin.last(), "END");
    EXPECT_EQ(asmkeywords.words, builtin);
    EXPECT_EQ(asmkeywords.builtincount, 89);
    EXPECT_EQ(pane.words, builtin);

    QString expected;
    for (const QString &word : builtin)
        expected += "keyword (main): " + word + "\r\n";
    EXPECT_EQ(asmkeywordlog.text, expected);
    EXPECT_TRUE(asmkeywordlog.pending.isEmpty());
}

TEST_F(AsmKeywords, WithoutTheLoadLogBothLogsAreEmpty)
{
    initasmkeywords(nullptr);
    // A duplicate, which the load log would record as blocked; with the log off it must leave no
    // trace.
    addasmkeyword(nullptr, "mov");
    closeasmkeywords();
    EXPECT_TRUE(asmkeywordlog.text.isEmpty());
    EXPECT_TRUE(asmkeywordlog.pending.isEmpty());
    EXPECT_EQ(asmkeywords.builtincount, 89);
}

TEST_F(AsmKeywords, ADuplicateInAnyCaseIsRefusedAndLoggedAfterTheAcceptedWords)
{
    developerflags.loadlogmode = 1;
    recordingpane pane;
    initasmkeywords(&pane);
    addasmkeyword(&pane, "mov");
    // Positions count from 1, so 28 means builtin[27]; 0 is kept for "not found". Before the
    // close, the search ignores case.
    EXPECT_EQ(findasmkeyword("Jmp"), 28);
    // Until the close, text holds just the refused word. Closing puts the accepted words and an
    // empty line in front of it.
    EXPECT_EQ(asmkeywordlog.text, "keyword blocked (main): mov\r\n");
    closeasmkeywords();

    EXPECT_EQ(asmkeywords.words.size(), 89);
    EXPECT_EQ(pane.words.size(), 89);
    EXPECT_TRUE(asmkeywordlog.text.endsWith("keyword (main): END\r\n\r\nkeyword blocked (main): mov\r\n"));
    // 89 accepted words, the empty line and the blocked word make 91 line ends.
    EXPECT_EQ(asmkeywordlog.text.count("\r\n"), 89 + 2);
}

TEST_F(AsmKeywords, WithTheWindowClosedTheListIsBuiltAndNoPaneReceivesWords)
{
    initasmkeywords(nullptr);
    closeasmkeywords();
    EXPECT_EQ(asmkeywords.words, builtinasmkeywords());
    resendasmkeywords(nullptr);

    recordingpane listing;
    resendasmkeywords(&listing);
    // A pane that appears after the list was built still gets all of it.
    EXPECT_EQ(listing.words, builtinasmkeywords());
}

TEST_F(AsmKeywords, OnceClosedABuiltInWordIsFoundOnlyInAnotherSpelling)
{
    initasmkeywords(nullptr);
    closeasmkeywords();
    EXPECT_EQ(findasmkeyword("mov"), 1);
    EXPECT_EQ(findasmkeyword("MOV"), 0);
    EXPECT_EQ(findasmkeyword("Nothing"), 0);

    addasmkeyword(nullptr, "Extra");
    // The first word after the 89 built-in ones takes position 90.
    EXPECT_EQ(findasmkeyword("EXTRA"), 90);
    EXPECT_EQ(findasmkeyword("Extra"), 90); // words added after the built-in ones match in any case
    resetasmkeywords();
    EXPECT_TRUE(asmkeywords.words.isEmpty());
    EXPECT_EQ(asmkeywords.builtincount, 0);
}

} // namespace
