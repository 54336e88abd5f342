// The protected-line codec, its marker lines and the developer switch.
#include "asm/linecrypt.h"
#include "common/developerflags.h"
#include "tests/asm/asmtesting.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Decoding must start at the same place in the offset table as encoding did, hence the reset, and
// must take the lines in the same order, because each character moves the place on.
std::vector<asmstring> restored(const std::vector<asmstring> &stored)
{
    resetlinecrypt();
    std::vector<asmstring> result;
    for (const asmstring &line : stored)
        result.push_back(decryptline(line));
    return result;
}

TEST(LineCrypt, LinesComeBackInTheOrderTheyWereProtected)
{
    // The lines cover a TAB, an empty line, characters beyond ASCII, a line longer than the
    // 31-entry table, and the character that stands for a TAB.
    const std::vector<asmstring> plain{U"START:\tMVI A,5\t; tab", U"", U"      DB \"\u00FF\u00FC\u00E9\u20AC\"",
                                       asmstring(40, U'x'), asmstring{U'\u00A4'}};
    resetlinecrypt();
    std::vector<asmstring> stored;
    for (const asmstring &line : plain)
        stored.push_back(cryptline(line));
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(stored[i].starts_with(U";protected:"));
        // The prefix has 11 characters, and each plain character becomes exactly one stored
        // character.
        EXPECT_EQ(stored[i].size(), plain[i].size() + 11);
        EXPECT_EQ(stored[i].find(U'\t'), asmstring::npos);
    }
    std::vector<asmstring> expected = plain;
    expected[4] = U"\t"; // the character that stands for a TAB comes back as a TAB
    EXPECT_EQ(restored(stored), expected);
    for (const char32_t c : stored[0].substr(11))
        EXPECT_GE(c, 32u); // printable text stays printable
}

TEST(LineCrypt, TheOffsetTableRepeatsAfter31Characters)
{
    resetlinecrypt();
    // With 32 characters, the last one meets the same offset as the first. Equal letters therefore
    // give equal results at positions 0 and 31.
    const asmstring stored = cryptline(asmstring(32, U'A'));
    EXPECT_EQ(stored[11], stored[11 + 31]);
    EXPECT_NE(stored.substr(11, 31), asmstring(31, stored[11])); // the offsets differ
    resetlinecrypt();
    EXPECT_EQ(cryptline(U""), U";protected:");
    // The comparison takes 13 characters, the prefix and the first two letters. They match only if
    // the empty line before left the table index at its start.
    EXPECT_EQ(cryptline(U"AA"), stored.substr(0, 13)); // the empty line moved nothing
}

TEST(LineCrypt, OnlyTheExactPrefixIsDecoded)
{
    resetlinecrypt();
    const asmstring stored = cryptline(U"NOP");
    resetlinecrypt();
    // The three lines have a capital in the prefix, a blank before it, and a prefix cut short.
    // Each must come back as it is.
    for (const asmstring &line : {U";Protected:" + stored.substr(11), U" " + stored, asmstring(U";protecte")})
        EXPECT_EQ(decryptline(line), line);
    EXPECT_EQ(decryptline(stored), U"NOP"); // the plain lines above moved nothing
    EXPECT_EQ(decryptline(U";protected:"), U"");
    // The first decoding moved the index on by three characters, so the same stored text now meets
    // other offsets.
    EXPECT_NE(decryptline(stored), U"NOP"); // a second decoding goes on along the table
}

TEST(LineCrypt, TheDeveloperSwitchLeavesLinesPlainAndTheIndexStill)
{
    resetlinecrypt();
    const asmstring first = cryptline(U"A");
    resetlinecrypt();
    developerflags.disablelinecrypt = 1;
    EXPECT_EQ(cryptline(U"      MVI A,5"), U"      MVI A,5");
    // The switch is a global, so it must be cleared again or the following calls and tests would
    // run with it.
    developerflags.disablelinecrypt = 0;
    // The result equals the first one only if the plain line left the index where it was.
    EXPECT_EQ(cryptline(U"A"), first);
}

TEST(LineCrypt, GeneratedLinesBetweenMarkersAreProtectedAndAssemble)
{
    std::vector<asmstring> generated;
    const lineemitter emitline = [&generated](asmview line) { generated.emplace_back(line); };
    emitline(U"      ORG 100H");
    emitcryptstart(emitline);
    emitline(U"      MVI A,7");
    emitline(U"\tOUT 1");
    emitcryptstop(emitline);
    // This start and stop pair has nothing between it, and joining must drop both lines.
    emitcryptstart(emitline);
    emitcryptstop(emitline);
    emitline(U"      HLT");

    resetlinecrypt();
    const QString joined = toqstring(joingeneratedlines(generated));
    const QStringList lines = joined.split("\r\n");
    ASSERT_EQ(lines.size(), 6); // the empty region is gone, no CR LF after the last line
    EXPECT_EQ(lines[1], ";crypt_start");
    EXPECT_TRUE(lines[2].startsWith(";protected:"));
    EXPECT_TRUE(lines[3].startsWith(";protected:"));
    EXPECT_EQ(lines[4], ";crypt_stop");
    EXPECT_EQ(lines[5], "      HLT");

    assembler a;
    a.assemblesource(joined.toUtf8());
    EXPECT_EQ(a.asmerrortotal(), 0);
    // The table counts from 0 and includes the marker lines, so entry 2 is the first protected
    // line.
    EXPECT_EQ(bytestext(a.asmlinetable()[2].objectbytes), "3E 07");
    EXPECT_EQ(bytestext(a.asmlinetable()[3].objectbytes), "D3 01");
    EXPECT_EQ(bytestext(a.asmlinetable()[5].objectbytes), "76");

    developerflags.disablelinecrypt = 1;
    // With the switch on, the same lines stay readable. The markers remain and the empty region is
    // still dropped.
    const asmstring plain = joingeneratedlines(generated);
    developerflags.disablelinecrypt = 0;
    EXPECT_EQ(plain, U"      ORG 100H\r\n;crypt_start\r\n      MVI A,7\r\n\tOUT 1\r\n;crypt_stop\r\n      HLT");
}

TEST(LineCrypt, AnEmptyRegionGoesOnlyAsWholeLinesFollowedByALine)
{
    EXPECT_EQ(joingeneratedlines({U";crypt_start", U";crypt_stop", U"A"}), U"A");
    // No line follows the stop marker here, so the empty region stays.
    EXPECT_EQ(joingeneratedlines({U"A", U";crypt_start", U";crypt_stop"}), U"A\r\n;crypt_start\r\n;crypt_stop");
    // The start marker is only the end of a longer line, so the two lines do not form an empty
    // region.
    EXPECT_EQ(joingeneratedlines({U"X;crypt_start", U";crypt_stop", U"A"}), U"X;crypt_start\r\n;crypt_stop\r\nA");
    EXPECT_EQ(joingeneratedlines({U"", U"A"}), U"\r\nA");
}

TEST(LineCrypt, TheStopLineOfARemovedEmptyRegionEndsTheRegion)
{
    // The second start line stays plain inside the region; the pair it forms
    // with the stop line goes, and that stop line still ends the region.
    resetlinecrypt();
    // HLT comes out unprotected, which shows that the region has ended even though its stop line
    // is gone.
    EXPECT_EQ(joingeneratedlines({U";crypt_start", U";crypt_start", U";crypt_stop", U"      HLT"}),
              U";crypt_start\r\n      HLT");
}

} // namespace
