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
    return {pagewidth, 270, 4, [](const QString &text) { return 2.0 * text.size(); }};
}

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

TEST(PrintText, LineWiderThanThePageIsCutInProportion)
{
    // 190 mm of room: 95 characters of 2 mm.
    const printmetrics page = testpage(210.7);
    EXPECT_EQ(fitline(QString(190, 'x'), page), QString(95, 'x'));
    EXPECT_EQ(fitline(QString(95, 'x'), page), QString(95, 'x'));
    EXPECT_EQ(fitline("\t" + QString(100, 'y'), page).size(), 95);
}

TEST(PrintText, LongTextFillsPagesUnderNumberedHeaders)
{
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
    printer.setCopyCount(2);
    const QString text = numberedlines(150) + "\tindented";
    printtext(printer, printerfont(), "LOG.TXT", text);
    const size_t pagecount = printlayout("LOG.TXT", text, 2, printermetrics(printer, printerfont())).size();
    ASSERT_GE(pagecount, 4u);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    const QRegularExpression pageobject("/Type\\s*/Page(?!s)");
    EXPECT_EQ(static_cast<size_t>(QString::fromLatin1(bytes).count(pageobject)), pagecount);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed; the page texts are not checked";
    QProcess extract;
    extract.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QStringList texts = QString::fromUtf8(extract.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(static_cast<size_t>(texts.size()), pagecount);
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
    for (size_t copy = 0; copy < 2; ++copy)
        for (size_t page = 1; page <= pagecount / 2; ++page)
            expected << QString::number(page);
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(texts[0].contains("line 1\n"));
    EXPECT_TRUE(texts[pagecount / 2 - 1].contains("indented"));
}
