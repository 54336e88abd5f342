/*
 * Checks how a text becomes printed pages, from single lines up to a finished PDF. expandtabs
 * replaces the tabs, wrapline cuts the expanded line into rows that fit the page, and printlayout
 * collects such rows under page headers, copy after copy. Most tests feed these functions made-up
 * metrics with a fixed character width, so the expected rows can be counted by hand. The last test
 * prints through QPrinter and compares the file with the layout computed from the printer's own
 * metrics.
 */
#include "common/ui/printtext.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// A page of 270 mm with lines of 4 mm holds the header, two empty lines and
// 60 lines of text; every character is 2 mm wide.
printmetrics testpage(double pagewidth = 210)
{
    // The fields are page width, page height, line height and a function that measures a text, all
    // in mm. Of the width 20 mm is not available to text: 210 leaves 190, which is 95 characters.
    return {pagewidth, 270, 4, [](const QString &text) { return 2.0 * text.size(); }};
}

// The last line gets a line end too, so a text of 60 lines ends in "\r\n" and must not count as
// 61.
QString numberedlines(int count, const QString &end = "\r\n")
{
    QString text;
    for (int line = 1; line <= count; ++line)
        text += "line " + QString::number(line) + end;
    return text;
}

QString pageheader(int page, const QString &title) { return "Page " + QString::number(page) + "          " + title; }

} // namespace

TEST(PrintText, TabsStopEveryEightColumns)
{
    // A tab fills up to the next multiple of eight: after 7 characters it gives one blank, after 8
    // it gives eight more, never none.
    const struct {
        const char *line, *expanded;
    } cases[] = {
        {"A\tB", "A       B"},
        {"1234567\tB", "1234567 B"},
        {"\tX", "        X"},
        {"12345678\tY", "12345678        Y"},
        {"a\tb\tc", "a       b       c"},
        {"none", "none"},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(expandtabs(entry.line), entry.expanded) << entry.line;
}

TEST(PrintText, LineWiderThanThePageWrapsOntoTheNextLinesWithNothingLost)
{
    // 190 mm of room: 95 characters of 2 mm.
    const printmetrics page = testpage(210.7);
    // 19 words with their blanks fill 95 characters exactly. Two such rows take 190 of the 199,
    // and "word word" is left for the third.
    const QString words = QString("word ").repeated(40).trimmed(); // 199 characters
    const struct {
        QString line;
        QStringList printed;
    } cases[] = {
        {QString(95, 'x'), {QString(95, 'x')}},
        {QString(190, 'x'), {QString(95, 'x'), QString(95, 'x')}},
        {QString(200, 'x'), {QString(95, 'x'), QString(95, 'x'), QString(10, 'x')}},
        // Tabs are expanded on the whole line first.
        {"\t" + QString(100, 'y'), {QString(8, ' ') + QString(87, 'y'), QString(13, 'y')}},
        // A line of words breaks after the last blank that fits ...
        {words, {QString("word ").repeated(19), QString("word ").repeated(19), "word word"}},
        // ... also when the blank is the first character that does not fit.
        {QString(95, 'a') + " bbb", {QString(95, 'a') + " ", "bbb"}},
        // A word longer than the room is cut where the room ends.
        {"ab " + QString(100, 'c'), {"ab ", QString(95, 'c'), QString(5, 'c')}},
        {"", {""}},
    };
    for (const auto &entry : cases) {
        const QStringList printed = wrapline(entry.line, page);
        EXPECT_EQ(printed, entry.printed) << entry.line.toStdString();
        // The rows joined together must give the expanded line again, so blanks at a break stay at
        // the end of the upper row instead of vanishing.
        EXPECT_EQ(printed.join(QString()), expandtabs(entry.line)) << entry.line.toStdString();
    }
}

TEST(PrintText, AWrappedLineGoesOnOntoTheNextPageAndTheHeaderStaysOneLine)
{
    // 59 lines, then a line of three printed lines: the page holds 60.
    const QString text = numberedlines(59) + QString(250, 'z') + "\r\nlast\r\n";
    const std::vector<QStringList> pages = printlayout("T", text, 1, testpage(210));
    ASSERT_EQ(pages.size(), 2u);
    // 63 rows are the header, two empty rows and 60 rows of text.
    EXPECT_EQ(pages[0].size(), 63);
    EXPECT_EQ(pages[0].back(), QString(95, 'z'));
    EXPECT_EQ(pages[1], QStringList({pageheader(2, "T"), "", "", QString(95, 'z'), QString(60, 'z'), "last"}));

    // A header wider than the page is cut at 95 characters, not wrapped, so the text still begins
    // in the fourth row.
    const QString title(200, 't');
    EXPECT_EQ(printlayout(title, "x", 1, testpage(210))[0][0], pageheader(1, title).left(95));
}

TEST(PrintText, LongTextFillsPagesUnderNumberedHeaders)
{
    // 130 lines split into 60, 60 and 10, so the last page has 13 rows with its header.
    const std::vector<QStringList> pages = printlayout("PROGRAM.ASM", numberedlines(130), 1, testpage());
    ASSERT_EQ(pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(pages[page][0], pageheader(page + 1, "PROGRAM.ASM"));
        EXPECT_EQ(pages[page][1], "");
        EXPECT_EQ(pages[page][2], "");
    }
    EXPECT_EQ(pages[0].size(), 63);
    EXPECT_EQ(pages[1].size(), 63);
    EXPECT_EQ(pages[2].size(), 13);
    EXPECT_EQ(pages[0][3], "line 1");
    EXPECT_EQ(pages[1][3], "line 61");
    EXPECT_EQ(pages[2].back(), "line 130");
}

TEST(PrintText, LastLineAndPageEnds)
{
    // A final line end adds no empty row, whether it is "\r\n" or "\n", and an empty text still
    // gives one page. 120 lines fill two pages exactly; the 121st opens a third.
    const struct {
        QString text;
        size_t pages;
        QString last;
    } cases[] = {
        {"first\r\nlast", 1, "last"},
        {"first\r\nlast\r\n", 1, "last"},
        {"first\nlast\n", 1, "last"},
        {"", 1, ""},
        // A text that fills its last page exactly gives no page with the header alone.
        {numberedlines(120), 2, "line 120"},
        {numberedlines(121), 3, "line 121"},
    };
    for (const auto &entry : cases) {
        const std::vector<QStringList> pages = printlayout("T", entry.text, 1, testpage());
        EXPECT_EQ(pages.size(), entry.pages) << entry.text.size();
        EXPECT_EQ(pages.back().back(), entry.last) << entry.text.size();
    }
}

TEST(PrintText, EachCopyBeginsOnANewPageAtPageOne)
{
    // 70 lines need two pages, and the second copy does not use up the space left on page two: it
    // starts afresh as pages[2].
    const std::vector<QStringList> pages = printlayout("LIST", numberedlines(70), 2, testpage());
    ASSERT_EQ(pages.size(), 4u);
    const QStringList headers = {pages[0][0], pages[1][0], pages[2][0], pages[3][0]};
    EXPECT_EQ(headers, QStringList({pageheader(1, "LIST"), pageheader(2, "LIST"), pageheader(1, "LIST"),
                                    pageheader(2, "LIST")}));
    EXPECT_EQ(pages[2][3], "line 1");
}

TEST(PrintText, PrintsPagesToAPdfFile)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("listing.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // printtext is not given a number of copies, so it has to come from the printer; the layout
    // below is told 2 explicitly to match.
    printer.setCopyCount(2);
    // One paragraph far wider than the page: its end is printed too.
    const QString paragraph = QString("paragraph ").repeated(60) + "lastword";
    // The text has no line end at its end and starts its last line with a tab, so both cases go
    // through real printing as well.
    const QString text = numberedlines(150) + paragraph + "\r\n\tindented";
    printtext(printer, printerfont(), "LOG.TXT", text);
    const size_t pagecount = printlayout("LOG.TXT", text, 2, printermetrics(printer, printerfont())).size();
    ASSERT_GE(pagecount, 4u);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // The lookahead keeps "/Type /Pages", the node of the page tree, out of the count.
    const QRegularExpression pageobject("/Type\\s*/Page(?!s)");
    // Latin-1 turns every byte into one character, so the binary parts of the file cannot upset
    // the search.
    EXPECT_EQ(static_cast<size_t>(QString::fromLatin1(bytes).count(pageobject)), pagecount);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Skipping leaves the test at this point, but the page count has been checked by then.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed; the page texts are not checked";
    QProcess extract;
    extract.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(extract.waitForFinished(30000));
    // pdftotext ends a page with a form feed, which would leave an empty part after the last one.
    const QStringList texts = QString::fromUtf8(extract.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(static_cast<size_t>(texts.size()), pagecount);
    // Any number of blanks is accepted before the title, as the extracted spacing need not equal
    // the printed one.
    const QRegularExpression header("^Page (\\d+) +LOG\\.TXT$");
    QStringList numbers;
    for (const QString &page : texts) {
        const QString first = page.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
        const QRegularExpressionMatch match = header.match(first);
        EXPECT_TRUE(match.hasMatch()) << first.toStdString();
        numbers << match.captured(1);
    }
    // Each copy numbers its pages from 1.
    QStringList expected;
    // With four pages in all this expects 1, 2, 1, 2.
    for (size_t copy = 0; copy < 2; ++copy)
        for (size_t page = 1; page <= pagecount / 2; ++page)
            expected << QString::number(page);
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(texts[0].contains("line 1\n"));
    EXPECT_TRUE(texts[pagecount / 2 - 1].contains("indented"));
    EXPECT_EQ(texts.join(' ').count("lastword"), 2); // once in each copy
    // 60 words in each copy: a wrap that lost or repeated a piece of the paragraph would change
    // the total.
    EXPECT_EQ(texts.join(' ').count("paragraph"), 2 * 60);
}
