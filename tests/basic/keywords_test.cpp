/*
 * Checks how the list of BASIC keywords is built, searched, logged and sent to an editor. The list
 * is global and shared by the tests, so each one starts it afresh with initbasickeywords() or
 * resetbasickeywords(), and words added before closebasickeywords() join that build.
 */
#include "basic/basickeywords.h"
#include "common/developerflags.h"

#include <gtest/gtest.h>

namespace {

using namespace kestrel;

struct recordingsink : keywordsink {
    QStringList words;
    void addkeyword(const QString &word) override { words << word; }
};

TEST(BasicKeywords, BuildHoldsTheFortySevenInOrderAndRegistersThem)
{
    recordingsink editor;
    // This word must be gone after the new build, or the count would be 48.
    addbasickeyword(nullptr, "leftover");
    initbasickeywords(&editor);
    closebasickeywords();
    ASSERT_EQ(basickeywords.words.size(), 47);
    EXPECT_EQ(basickeywords.words.front(), "Dim");
    EXPECT_EQ(basickeywords.words.back(), "ResetBit");
    EXPECT_EQ(editor.words, basickeywords.words);
    EXPECT_EQ(findbasickeyword("endif"), 25);
    EXPECT_EQ(findbasickeyword("ENDIF"), 25);
    // Positions count from 1, so 0 means not found; part of a word does not match.
    EXPECT_EQ(findbasickeyword("Endi"), 0);
    EXPECT_TRUE(basickeywords.log.isEmpty());
}

TEST(BasicKeywords, LoadLogKeepsAcceptedThenRefusedWords)
{
    developerflags.loadlogmode = 1;
    initbasickeywords(nullptr);
    addbasickeyword(nullptr, "DIM");
    closebasickeywords();
    developerflags.loadlogmode = 0;
    EXPECT_EQ(basickeywords.words.size(), 47);
    const QStringList logged = basickeywords.log.split("\r\n");
    EXPECT_EQ(logged.front(), "keyword (main): Dim");
    EXPECT_EQ(logged[46], "keyword (main): ResetBit");
    // The empty entry divides accepted words from refused ones.
    EXPECT_EQ(logged[47], "");
    EXPECT_EQ(logged[48], "keyword blocked (main): DIM");
}

TEST(BasicKeywords, SecondEditorGetsTheListAsBuilt)
{
    resetbasickeywords();
    recordingsink second;
    resendbasickeywords(&second);
    EXPECT_TRUE(second.words.isEmpty());
    initbasickeywords(nullptr);
    resendbasickeywords(&second);
    EXPECT_EQ(second.words.size(), 47);
}

} // namespace
