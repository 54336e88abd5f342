// The listing: line numbers, addresses, bytes, continuation lines, the
// "Error: " lines, the closing count and the error list read by the windows.
#include "asm/linecrypt.h"
#include "tests/asm/asmtesting.h"

#include <QByteArrayList>
#include <QStringList>

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

using lines = std::vector<std::string>;

// The listing keeps 13 columns between address and source: one blank and four bytes of three
// columns each. A line without bytes needs blanks(13), and one with a single byte blanks(10).
std::string blanks(size_t count) { return std::string(count, ' '); }

TEST(Listing, ColumnsOfCodeAndOfEmptyLines)
{
    // The ORG line shows the address reached before it, 0002 after the two bytes of MVI. The new
    // address 0100 appears from the next line on.
    const assembled a({"START: MVI A,5", "      ORG 100H", "", "\tNOP\t; keeps its tabs", "; a comment"});
    EXPECT_EQ(a.listinglines(), (lines{
                                    "0001   0000 3E 05       START: MVI A,5",
                                    "0002   0002" + blanks(13) + "      ORG 100H",
                                    "0003   0100" + blanks(13),
                                    "0004   0100 00" + blanks(10) + "\tNOP\t; keeps its tabs",
                                    "0005   0101" + blanks(13) + "; a comment",
                                    "Number of errors = 0",
                                }));
    EXPECT_TRUE(a.listingtext().endsWith("Number of errors = 0\r\n"));
    // Five source lines and the closing count each end with CR LF, which makes six.
    EXPECT_EQ(a.listingtext().count("\r\n"), 6);
}

TEST(Listing, ContinuationLinesCarryFourBytesEach)
{
    const assembled a({"      ORG 100H", "", "", "", "", "", "      DB 1,2,3,4,5", "      DB 1,2,3,4",
                       "      DW 1,2,3,4,5,6,7,8"});
    const lines listing = a.listinglines();
    EXPECT_EQ(listing[6], "0007   0100 01 02 03 04       DB 1,2,3,4,5");
    // The fifth byte goes on a line of its own with the same line number. Its address is 0100 + 4,
    // and the source text is not repeated.
    EXPECT_EQ(listing[7], "0007   0104 05" + blanks(10));
    // Exactly four bytes fill one line, and no empty continuation line follows.
    EXPECT_EQ(listing[8], "0008   0105 01 02 03 04       DB 1,2,3,4");
    // A word is stored low byte first, so 1 becomes 01 00. Eight words make 16 bytes and thus four
    // lines, with addresses four apart.
    EXPECT_EQ(listing[9], "0009   0109 01 00 02 00       DW 1,2,3,4,5,6,7,8");
    EXPECT_EQ(listing[10], "0009   010D 03 00 04 00 ");
    EXPECT_EQ(listing[11], "0009   0111 05 00 06 00 ");
    EXPECT_EQ(listing[12], "0009   0115 07 00 08 00 ");
    EXPECT_EQ(listing[13], "Number of errors = 0");
}

TEST(Listing, ErrorLinesAndTheErrorList)
{
    // DW gives six bytes and so a continuation line, which makes listing lines and source lines
    // differ from there on.
    const assembled a({"      NOP", "      DW 1,2,3", "", "", "  MOV A  ; why", "      MVI A,300", "      NOP"});
    const lines listing = a.listinglines();
    EXPECT_EQ(listing[5], "0005   0007" + blanks(13) + "  MOV A  ; why");
    EXPECT_EQ(listing[6], "0005 Error: Unrecognized instruction.");
    // The address is still 0007, because the faulty line before it produced no bytes.
    EXPECT_EQ(listing[7], "0006   0007" + blanks(13) + "      MVI A,300");
    EXPECT_EQ(listing[8], "0006 Error: Invalid argument of the instruction.");
    EXPECT_EQ(listing[10], "Number of errors = 2");

    ASSERT_EQ(a.asmerrorlist().size(), 2u);
    EXPECT_EQ(a.asmerrorlist()[0].line, 5);
    EXPECT_EQ(a.asmerrorlist()[0].listingline, 7); // after the DW line's continuation line
    // The text in the error list drops the leading blanks and the comment of the source line.
    EXPECT_EQ(a.asmerrorlist()[0].text.toStdString(),
              "Line 5:" + blanks(5) + "MOV A" + blanks(10) + "Error: Unrecognized instruction.");
    EXPECT_EQ(a.asmerrorlist()[1].line, 6);
    // The number counts listing lines from 1 and points to the "Error: " line, not to the source
    // line above it.
    EXPECT_EQ(a.asmerrorlist()[1].listingline, 9);
    EXPECT_EQ(a.assemblererrorlist().toStdString(),
              a.asmerrorlist()[0].text.toStdString() + "\r\n" + "Line 6:" + blanks(5) + "MVI A,300" + blanks(10) +
                  "Error: Invalid argument of the instruction.\r\n");
}

TEST(Listing, TheErrorListShowsTheFirstTenOfMore)
{
    assembler a;
    a.assemblesource(QByteArray("      BAD\r\n").repeated(12));
    const QStringList texts = a.assemblererrorlist().split("\r\n");
    ASSERT_EQ(texts.size(), 12); // heading, ten errors, and what follows the last CR LF
    EXPECT_EQ(texts[0], "Here is the list of the first 10 assembler errors:");
    // The heading is entry 0, so entry 10 is the tenth error. Errors 11 and 12 are left out.
    EXPECT_EQ(texts[10].toStdString(), "Line 10:" + blanks(5) + "BAD" + blanks(10) + "Error: Unrecognized instruction.");
    EXPECT_EQ(texts[11], "");
    // Without errors the list is empty and has no heading.
    EXPECT_EQ(assembled({"      NOP"}).assemblererrorlist(), "");
}

TEST(Listing, SixteenBytesTakeFourLinesWithOneNumber)
{
    const assembled a({"      DB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"});
    const lines listing = a.listinglines();
    ASSERT_EQ(listing.size(), 5u);
    // The fourth line starts 12 bytes in, at 000C. The fifth entry of the listing is the closing
    // count.
    EXPECT_EQ(listing[3], "0001   000C 0D 0E 0F 10 ");
}

TEST(Listing, LineNumbersKeepTheirLastFourDigits)
{
    assembler a;
    a.assemblesource(QByteArray("\r\n").repeated(9999) + "      NOP");
    const QByteArrayList listing = a.listingtext().split('\n');
    EXPECT_TRUE(listing[9998].startsWith("9999   0000"));
    EXPECT_TRUE(listing[9999].startsWith("0000   0000 00"));
}

TEST(Listing, ProtectedLinesAreListedAsStored)
{
    // The line is encoded from the start of the offset table, and the correct bytes below show
    // that the assembler decodes it from there too.
    resetlinecrypt();
    const asmstring stored = cryptline(U"      MVI A,7");
    const QByteArray source = "      NOP\r\n" + toqstring(stored).toUtf8() + "\r\n      MOV B\r\n";
    assembler a;
    a.assemblesource(source);
    EXPECT_EQ(bytestext(a.asmlinetable()[1].objectbytes), "3E 07");
    EXPECT_TRUE(a.listingtext().contains("0002   0001 3E 07       " + toqstring(stored).toUtf8() + "\r\n"));
    EXPECT_EQ(a.asmerrorlist().at(0).text.toStdString(),
              "Line 3:" + blanks(5) + "MOV B" + blanks(10) + "Error: Unrecognized instruction.");
}

TEST(Listing, TheSourceBytesPassUnchanged)
{
    // The same word ends once in UTF-8 and once in the single byte E9, which is not valid UTF-8 by
    // itself. A listing that converted the text could not return both unchanged.
    for (const QByteArray &line : {QByteArray("      DB 'x' ; caf\xC3\xA9"), QByteArray("      DB 'x' ; caf\xE9")}) {
        assembler a;
        a.assemblesource(line + "\n");
        EXPECT_TRUE(a.listingtext().startsWith("0001   0000 78          " + line + "\r\n"));
    }
}

} // namespace
