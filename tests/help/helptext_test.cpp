// The help text format: parsing, the entry lookups, the styled stretches and
// the HTML and RTF exports, on small fixtures.
#include "help/helptext.h"

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

const QString fixture = "<topic>First\r\n"            // line 0
                        "plain\ttext\r\n"             // 1
                        "<subtopic>- Sub one\r\n"     // 2
                        "<keywords1>Alpha,Beta,\r\n"  // (removed: entries to line 1)
                        "<style1>a\t b   c\r\n"       // 3
                        "<keywords2>Gamma,,\r\n"      // (removed: entries to line 4)
                        "<keywords2>Delta,\r\n"       // (removed: entry to line 4)
                        "<style2>green\r\n"           // 4
                        "<style3>Head: x - rest\r\n"  // 5
                        " <topic>not a tag\r\n"       // 6
                        "<TOPIC>nor this\r\n"         // 7
                        "<style3>last - line";        // 8

TEST(HelpText, KeepsTaggedLinesWithTheirKindsAndOffsets)
{
    const helpdocument document = parsehelptext(fixture);
    EXPECT_EQ(document.lastline, 8);
    EXPECT_EQ(document.helplines, QStringList({"First", "plain\ttext", "- Sub one", "a\t b   c", "green",
                                               "Head: x - rest", " <topic>not a tag", "<TOPIC>nor this",
                                               "last - line"}));
    // The kinds by number: 0 plain, 1 topic, 2 subtopic, 3 to 5 the styles 1 to 3.
    EXPECT_EQ(document.linekinds, (std::vector<int>{1, 0, 2, 3, 4, 5, 0, 0, 5}));
    EXPECT_EQ(document.lineoffsets[0], 0);
    EXPECT_EQ(document.lineoffsets[1], 7);
    EXPECT_EQ(document.lineoffsets[8], document.text().size() - QString("last - line").size());
    struct expectedentry {
        const char *text;
        int kind;
        int32_t target;
    };
    const expectedentry entries[] = {{"First", 1, 0},      {"    - Sub one", 2, 2}, {"    Alpha", 2, 1},
                                     {"    Beta", 2, 1},   {"    Gamma", 2, 4},     {"    ", 2, 4},
                                     {"    Delta", 2, 4}};
    ASSERT_EQ(document.entrycount(), 7);
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(document.helpentries[n].text, entries[n].text);
        EXPECT_EQ(document.helpentries[n].kind, entries[n].kind);
        EXPECT_EQ(document.helpentries[n].target, entries[n].target) << n;
    }
    EXPECT_TRUE(isentryline(document, 4));
    EXPECT_FALSE(isentryline(document, 3));
}

TEST(HelpText, KeywordsAmongTheFirstLinesLeadAboveTheText)
{
    const helpdocument document = parsehelptext("one\r\n<keywords1>Early,\r\ntwo\r\n");
    ASSERT_EQ(document.entrycount(), 1);
    // One line has been kept before the list, so the target is 1 - 2 = -1, which no line has.
    EXPECT_EQ(document.helpentries[0].target, -1);
    EXPECT_EQ(document.lastline, 2); // the file's last line end gives an empty last line
    const QString html = exporthtml(document, "M", true);
    // The link is written with the target as it is, and as there is no line -1, no anchor is
    // written for it.
    EXPECT_TRUE(html.contains("<br><a href='#-1'><font color='#0000E6'>Early</font></a>,\r\n"));
    EXPECT_FALSE(html.contains("<a name="));
}

TEST(HelpText, LookupsStripDashesAndFindAKeywordByItsFirstWord)
{
    // The blanks around the text go and so does a single leading dash; a second dash stays, as
    // "--x" shows.
    EXPECT_EQ(stripdash("  - Sub one "), "Sub one");
    EXPECT_EQ(stripdash("--x"), "-x");
    EXPECT_EQ(stripdash("plain"), "plain");
    const helpdocument document = parsehelptext(fixture);
    // The result counts from one and 0 means not found, so Gamma, at index 4, gives 5. Blanks and
    // tabs before the first word are skipped, what follows that word is ignored, and letter case
    // counts.
    EXPECT_EQ(findkeywordentry(document, " \tGamma rays"), 5);
    EXPECT_EQ(findkeywordentry(document, "gamma"), 0);
    EXPECT_EQ(findkeywordentry(document, "First"), 0); // topics never match
    EXPECT_EQ(findkeywordentry(document, "\t "), 0);
}

TEST(HelpText, StylesEveryLineButTheLastAndOnlyTheHeadOfStyle3)
{
    const helpdocument document = parsehelptext(fixture);
    const std::vector<helpstyle> styles = helpstyles(document);
    ASSERT_EQ(styles.size(), 5u); // lines 0, 2, 3, 4, 5; line 8 is the last
    EXPECT_EQ(styles[0].line, 0);
    EXPECT_EQ(styles[0].length, 7); // "First" and its CR LF
    EXPECT_EQ(styles[4].line, 5);
    // A cut at the colon would give "Head", 4 characters; the cut at the dash gives "Head: x", 7
    // characters.
    EXPECT_EQ(styles[4].length, QString("Head: x").size()); // the dash separator is looked for first
    // Without a separator the whole line is styled, its line end included: 12 + 2 = 14, which is
    // also where the next line starts.
    EXPECT_EQ(parsehelptext("<style3>no separator\r\nx").lineoffsets[1], 14);
    EXPECT_EQ(helpstyles(parsehelptext("<style3>no separator\r\nx"))[0].length, 14);
    // The colour is packed with blue in the highest of its three bytes, so 200 * 65536 is the same
    // blue that the HTML export writes as #0000C8.
    EXPECT_EQ(lookofkind(topicline).color, 200 * 65536);
    EXPECT_TRUE(lookofkind(topicline).bold && lookofkind(topicline).underline);
    EXPECT_TRUE(lookofkind(style1line).fixedfont && lookofkind(style1line).indented);
}

TEST(HelpText, ExportsTheWholePageAndTheBody)
{
    const helpdocument document = parsehelptext(fixture);
    const QString page = exporthtml(document, "Help Topics", false);
    const QString body = exporthtml(document, "Help Topics", true);
    // The full page is the body between a fixed head and a fixed tail. Checking both ends against
    // body leaves the long comparison below to the body alone.
    EXPECT_TRUE(page.startsWith("<html>\r\n<head>\r\n<meta http-equiv='Content-Type' content='text/html; "
                                "charset=iso-8859-1'>\r\n<title>8085 Kestrel Help Topics</title>\r\n</head>\r\n"
                                "<body>\r\n<center>\r\n<table width='600' border='0' cellpadding='5' cellspacing='0' "
                                "cols='1'>\r\n<tr><td valign='top'>\r\n\r\n" + body));
    EXPECT_TRUE(page.endsWith(body + "\r\n</td></tr>\r\n</table>\r\n</center>\r\n</body>\r\n</html>\r\n"));
    // Things to note in this text: only the lines that entries lead to (0, 1, 2 and 4) have an
    // anchor, and just one however many entries share it. A subtopic loses its dash in the
    // contents but keeps it in the text. In a style1 line a run of blanks becomes hard blanks with
    // a normal one at the end, so three blanks give two hard ones and a plain one; a tab in a
    // plain line stays a tab. The last line is styled here, although helpstyles() leaves it out.
    const QString expectedbody =
        "<p align='center'>\r\n<font face='Microsoft Sans Serif' size=+2><b>\r\n<br>8085 Kestrel\r\n<br>Help Topics\r\n"
        "</b></font>\r\n</p>\r\n\r\n<p align='left'>\r\n<font face='Microsoft Sans Serif' size=-1>\r\n"
        "<br><b>Table Of Contents:</b>\r\n"
        "<br><br><a href='#0'><font color='#0000C8'><b>First</b></font></a>\r\n"
        "<br><a href='#2'><font color='#0000E6'>Sub one</font></a>,\r\n"
        "<a href='#1'><font color='#0000E6'>Alpha</font></a>,\r\n"
        "<a href='#1'><font color='#0000E6'>Beta</font></a>,\r\n"
        "<a href='#4'><font color='#0000E6'>Gamma</font></a>,\r\n"
        "<a href='#4'><font color='#0000E6'></font></a>,\r\n"
        "<a href='#4'><font color='#0000E6'>Delta</font></a>,\r\n"
        "</font>\r\n</p>\r\n\r\n<p align='left'>\r\n<font face='Microsoft Sans Serif' size=-1>\r\n"
        "<a name='0'></a>\r\n<br><font color='#0000C8'><b>&#9679; <u>First</u></b></font>\r\n"
        "<a name='1'></a>\r\n<br>plain\ttext\r\n"
        "<a name='2'></a>\r\n<br><font color='#0000E6'>- Sub one</font>\r\n"
        "<br><font face='Lucida Console' color='#0096C8'>&nbsp;&nbsp;&nbsp;a&nbsp;&nbsp;&nbsp; b&nbsp;&nbsp; c"
        "</font>\r\n"
        "<a name='4'></a>\r\n<br><font color='#009600'>green</font>\r\n"
        "<br><font color='#6400C8'><u>Head: x</u></font> - rest\r\n"
        "<br> <topic>not a tag\r\n<br><TOPIC>nor this\r\n"
        "<br><font color='#6400C8'><u>last</u></font> - line\r\n"
        "</font>\r\n</p>\r\n";
    // Compared as std::string because gtest prints that as readable text when the two differ.
    EXPECT_EQ(body.toStdString(), expectedbody.toStdString());
}

// A damaged or hand-made manual may carry huge keyword lists and thousands of
// lines; they are read and exported in one sweep, not item by item.
TEST(HelpText, LongKeywordListsAndManyLinesStayLinear)
{
    // No time is measured. The sizes are chosen so that work growing with the square of the input
    // would show as a very long run.
    QStringList words;
    for (int n = 0; n < 100000; ++n)
        words << "k" + QString::number(n);
    // join() puts commas only between the words, so the list ends without one and its last item
    // has to be picked up all the same.
    QString text = "<topic>T\r\n<keywords2>" + words.join(',') + "\r\n";
    for (int n = 0; n < 20000; ++n)
        text += "<subtopic>s" + QString::number(n) + "\r\nline\r\n";
    const helpdocument document = parsehelptext(text);
    // The topic is entry 0, the words are entries 1 to 100000 and the subtopics follow.
    ASSERT_EQ(document.entrycount(), 1 + 100000 + 20000);
    EXPECT_EQ(document.helpentries[1].text, "    k0");
    EXPECT_EQ(document.helpentries[100000].text, "    k99999"); // the last item has no comma
    EXPECT_EQ(document.helpentries[100000].target, 1);
    const QString html = exporthtml(document, "M", true);
    EXPECT_EQ(html.count("<a name='1'></a>"), 1);
    EXPECT_EQ(html.count("<a name="), 1 + 20000); // the topic line and every subtopic line
}

TEST(HelpText, WithoutTagsExportsOneBreakPerLine)
{
    const QString body = exporthtml(parsehelptext("a\r\nb"), "M", true);
    // With no entries the contents heading stays with nothing under it, and the text lines carry
    // no anchors.
    EXPECT_TRUE(body.endsWith("<br><b>Table Of Contents:</b>\r\n</font>\r\n</p>\r\n\r\n<p align='left'>\r\n"
                              "<font face='Microsoft Sans Serif' size=-1>\r\n<br>a\r\n<br>b\r\n</font>\r\n</p>\r\n"));
}

TEST(HelpText, RichTextCarriesEachLinesLook)
{
    // Braces and the backslash have a meaning in RTF, so the text contains both to show that they
    // come out escaped.
    const helpdocument document = parsehelptext("<topic>T{1}\r\n<style3>Key - text\r\nplain\\\r\nlast");
    // RTF gives font sizes in half points, so 9 points become \fs18. The colour table follows the
    // line kinds, which is why a topic uses \cf1 and a style3 head \cf5.
    const QString rtf = exportrtf(document, 0, document.text().size(), 9);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Microsoft Sans Serif;}"
                               "{\\f1\\fmodern Lucida Console;}}{\\colortbl ;\\red0\\green0\\blue200;"
                               "\\red0\\green0\\blue230;\\red0\\green150\\blue200;\\red0\\green150\\blue0;"
                               "\\red100\\green0\\blue200;}\n\\f0\\fs18"));
    // Each line is a paragraph of its own that ends in \par, except the last, after which only the
    // closing brace of the document follows.
    EXPECT_TRUE(rtf.endsWith("\\pard {\\cf1\\b\\ul T\\{1\\}}\\par\n\\pard {\\cf5\\ul Key} - text\\par\n"
                             "\\pard plain\\\\\\par\n\\pard last}"));
    // A selection inside one line carries that part alone.
    const qsizetype at = document.lineoffsets[1];
    // The range covers "ey - ", the five characters after the K. The part that belongs to the
    // styled head stays underlined and the rest is plain, so a selection may begin inside a
    // stretch.
    EXPECT_TRUE(exportrtf(document, at + 1, at + 6, 9).endsWith("\\pard {\\cf5\\ul ey} - }"));
}

} // namespace
