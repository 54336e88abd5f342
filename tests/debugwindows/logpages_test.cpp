// The simulation log viewer's model: live and file modes, the paging rule
// around 30,000 records, the column slices (also of the wider records from
// the 10,000,000th instruction on), and the ".log" file.
#include "debugwindows/logpages.h"

#include "engine/cpu/machinestate.h"
#include "engine/logrecord.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// A 64-character record with the count n.
QString recordof(int n)
{
    machinestate s{};
    // The count is written with at least seven digits, which gives the 64 characters. The second
    // argument is 16 bits wide, so for n above 65535 it wraps while the count stays exact.
    s.instructioncount = static_cast<uint64_t>(n);
    return logrecord(s, static_cast<uint16_t>(n));
}

logpages withrecords(int n)
{
    // Counting starts at 1 so that record i carries the count i, matching the 1-based record
    // numbers in a page's rows.
    logpages pages;
    for (int i = 1; i <= n; ++i)
        pages.logadd(recordof(i));
    return pages;
}

void writefile(const QString &path, const QByteArray &bytes)
{
    // The file is opened without text mode, so the line ends reach the disk as given, and opening
    // truncates it, so one path can be written twice. A failed assertion leaves this helper but
    // not the calling test.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

} // namespace

TEST(LogPages, UpToFifteenRecordsTheRowsDoNotMove)
{
    logpages pages = withrecords(15);
    // The bar is passed in as value, maximum and enabled, and comes back adjusted in the page.
    // Tests feed page.bar into the next call, as the bar's state is not kept between draws by the
    // model.
    logpages::page page = pages.drawlogpage({1, 1, false}, false);
    EXPECT_FALSE(page.bar.enabled);
    EXPECT_EQ(page.rows[14], 15);

    pages.logadd(recordof(16));
    page = pages.drawlogpage(page.bar, false);
    EXPECT_TRUE(page.bar.enabled);
    // Up to 30000 records the bar counts first rows: 16 - 15 + 1 = 2 positions. The value stays 1,
    // so the new record is not yet in view.
    EXPECT_EQ(page.bar.maximum, 2);
    EXPECT_EQ(page.rows[0], 1);

    // Emptied: a bar above 1 is reset; a bar at 1 keeps its range and stays enabled.
    pages.logclean();
    page = pages.drawlogpage({2, 2, true}, false);
    EXPECT_TRUE(page.reset);
    EXPECT_EQ(page.bar.value, 1);
    EXPECT_EQ(page.bar.maximum, 1);
    EXPECT_FALSE(page.bar.enabled);
    page = pages.drawlogpage({1, 2, true}, false);
    EXPECT_FALSE(page.reset);
    EXPECT_TRUE(page.bar.enabled);
    EXPECT_EQ(page.bar.maximum, 2);
    EXPECT_EQ(page.rows[0], 0);
}

TEST(LogPages, AboveThirtyThousandRecordsTheBarCountsPages)
{
    logpages pages = withrecords(30000);
    // The value 29986 lies above the old maximum of 1. It survives because the new maximum, 30000
    // - 15 + 1 = 29986, is what limits it. The last row then shows 29986 + 14 = 30000.
    logpages::page page = pages.drawlogpage({29986, 1, true}, false);
    EXPECT_EQ(page.bar.maximum, 29986);
    EXPECT_EQ(page.bar.value, 29986);
    EXPECT_EQ(page.rows[14], 30000);

    pages.logadd(recordof(30001));
    // One more record changes the meaning of the bar from rows to pages. The old value 29986 is
    // cut to page 2001, whose first record is 2000 * 15 + 1 = 30001.
    page = pages.drawlogpage(page.bar, false);
    EXPECT_EQ(page.bar.maximum, 2001) << "30001 / 15 rounded up";
    EXPECT_EQ(page.bar.value, 2001) << "a value above the pages is pulled down";
    EXPECT_EQ(page.rows[0], 30001);
    EXPECT_EQ(page.rows[1], 0) << "the last page shows one record and 14 empty rows";

    for (int i = 30002; i <= 30015; ++i)
        pages.logadd(recordof(i));
    page = pages.drawlogpage(page.bar, false);
    EXPECT_EQ(page.bar.maximum, 2001);
    EXPECT_EQ(page.rows[14], 30015) << "15 records past 30000 fill the last page";

    page = pages.drawlogpage({1, 2001, true}, false);
    EXPECT_EQ(page.rows[0], 1);
    // With the second argument true the passed value 1 is ignored and the bar jumps to its
    // maximum.
    page = pages.drawlogpage({1, 2001, true}, true);
    EXPECT_EQ(page.bar.value, 2001) << "Keep Last Record In Focus";
}

TEST(LogPages, LiveRecordsStopAtTheLimitAndAFileIsNotDisturbed)
{
    logpages pages = withrecords(liverecordlimit);
    // This record is dropped without an error, so the count stays at the limit.
    pages.logadd(recordof(1));
    EXPECT_EQ(pages.logcount(), liverecordlimit);
    EXPECT_EQ(pages.drawlogpage({1, 1, false}, true).bar.maximum, 30000);
    EXPECT_FALSE(pages.logaccepts());
    // One record below the limit there is still room, which fixes the boundary exactly.
    EXPECT_TRUE(withrecords(liverecordlimit - 1).logaccepts());

    QTemporaryDir folder;
    const QString path = folder.filePath("run.log");
    // The two lines end differently on purpose: both CR LF and a bare LF end a record, and neither
    // becomes part of it.
    writefile(path, recordof(7).toLatin1() + "\r\n" + recordof(8).toLatin1() + "\n");
    ASSERT_EQ(pages.openlogfile(path), logpages::readresult::read);
    EXPECT_TRUE(pages.logfileviewed());
    EXPECT_EQ(pages.logfilename(), "run.log");
    EXPECT_FALSE(pages.logaccepts());
    pages.logadd(recordof(9));
    pages.logclean();
    EXPECT_EQ(pages.logcount(), 2) << "a run neither adds to nor clears the file on show";
    EXPECT_EQ(pages.record(2), recordof(8).toLatin1());
    // Closing the file does not bring back the live records from before; the model is empty and
    // accepts a run again.
    pages.closelogfile();
    EXPECT_FALSE(pages.logfileviewed());
    EXPECT_EQ(pages.logcount(), 0);
    EXPECT_TRUE(pages.logaccepts());
}

TEST(LogPages, TheColumnsOfARecordAlsoWhenItsCountHasGrown)
{
    machinestate s{};
    s.instructioncount = 1234567;
    s.rega = 0xA5;
    s.regsp = 0xFFF0;
    const QByteArray seven = logrecord(s, 0x0100).toLatin1();
    ASSERT_EQ(seven.size(), 64);
    std::array<QString, logcolumns> texts = logslices(seven);
    // The first column is cut to six characters in a 64-character record, so the last digit of the
    // count is not shown.
    EXPECT_EQ(texts[0], "123456") << "the box shows six of the seven digits";
    EXPECT_EQ(texts[1], "0100 ");
    EXPECT_EQ(texts[3], "A5");
    EXPECT_EQ(texts[11], "FFF0");

    // Nine digits are two more than seven, so the record has 66 characters. The later columns must
    // be taken two places further right, or the address and registers would be cut at the wrong
    // characters.
    s.instructioncount = 123456789;
    const QByteArray wider = logrecord(s, 0x0100).toLatin1();
    ASSERT_EQ(wider.size(), 66);
    EXPECT_TRUE(islogrecord(wider));
    texts = logslices(wider);
    EXPECT_EQ(texts[0], "12345678");
    EXPECT_EQ(texts[1], "0100 ");
    EXPECT_EQ(texts[3], "A5");
    EXPECT_EQ(texts[11], "FFF0");

    EXPECT_FALSE(islogrecord(QByteArray(63, 'x')));
    EXPECT_TRUE(islogrecord(QByteArray(64, 'x'))) << "64 characters are a record whatever they hold";
    // This line has 65 characters, a length that an eight-digit count would give, but it starts
    // with a letter.
    EXPECT_FALSE(islogrecord("x" + seven)) << "a longer line needs a count of digits";
}

TEST(LogPages, LogFilesAreReadAsLinesAndRefusedWhenCorruptedOrTooLarge)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("run.log");
    logpages pages = withrecords(3);
    machinestate s{};
    // The first count with eight digits, so the saved file mixes records of 64 and 65 characters.
    s.instructioncount = 10000000;
    pages.logadd(logrecord(s, 2));
    ASSERT_TRUE(pages.savelogfile(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.startsWith(recordof(1).toLatin1() + "\r\n"));
    // Four records give four line feeds, so the last record is ended as well.
    EXPECT_EQ(text.count('\n'), 4);

    logpages reread;
    ASSERT_EQ(reread.openlogfile(path), logpages::readresult::read) << "the widened record is accepted";
    EXPECT_EQ(reread.logcount(), 4);
    EXPECT_EQ(reread.record(4), logrecord(s, 2).toLatin1());

    // One short line spoils the whole file: the good first record is not kept, and the file viewed
    // before is dropped too.
    writefile(path, recordof(1).toLatin1() + "\r\n" + QByteArray(63, 'x') + "\r\n");
    EXPECT_EQ(reread.openlogfile(path), logpages::readresult::corrupted);
    EXPECT_FALSE(reread.logfileviewed());
    EXPECT_EQ(reread.logcount(), 0);

    EXPECT_EQ(reread.openlogfile(folder.filePath("missing.log")), logpages::readresult::unreadable);

    // A file larger than the viewer can show is refused before a line is read.
    QFile big(folder.filePath("big.log"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize sets the length without the test having to write 500 MiB of records.
    ASSERT_TRUE(big.resize(500LL * 1024 * 1024));
    big.close();
    EXPECT_EQ(reread.openlogfile(big.fileName()), logpages::readresult::toolarge);
    EXPECT_EQ(reread.logcount(), 0);
}
