/*
 * Checks the Intel HEX reader, writer and checksum with small files in a temporary folder. The
 * fixture's read writes raw bytes to a file and passes it to readhexfile, which fills the shared
 * buffer and returns a size and a message; written goes the other way and hands back the bytes
 * writehexfile produced. On success the size is one past the highest address loaded; on failure it
 * is 0 and the message says why. Other tests cover size limits, a round trip of a full image and
 * writes that fail.
 */
#include "engine/intelhex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace kestrel;

namespace {

// The reader's message is this text, the line number, a colon and the fault, so a case adds only
// what follows.
const QString errors = "Input program file in Intel Hex Format contains errors.\r\nLine number ";
const QString nodata = "Input program file in Intel Hex Format contains no data.";

class IntelHex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        buffer->fill(0x55); // the reader must clear it
    }

    QString path(const QString &name) const { return folder.path() + "/" + name; }

    hexreadresult read(const QByteArray &content)
    {
        // The file is opened without text mode, so the reader gets the line ends exactly as the
        // case gives them.
        QFile file(path("program.hex"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the data before the reader opens the same file.
        file.close();
        return readhexfile(path("program.hex"), *buffer);
    }

    QByteArray written(const memoryimage &image, int32_t last)
    {
        EXPECT_TRUE(writehexfile(path("out.hex"), image, last));
        QFile file(path("out.hex"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir folder;
    // Kept on the heap, as an image covers the whole 64K address space.
    std::unique_ptr<memoryimage> buffer = std::make_unique<memoryimage>();
};

TEST(HexChecksum, IsTheLowByteOfMinusTheSum)
{
    EXPECT_EQ(hexchecksum("00000001"), "FF");
    // 03H + 01H + 02H + 03H = 09H, and minus 9 in one byte is F7H.
    EXPECT_EQ(hexchecksum("03000000010203"), "F7");
    EXPECT_EQ(hexchecksum("0000"), "00");
    EXPECT_EQ(hexchecksum(""), "00");
    EXPECT_EQ(hexchecksum("FF01"), "00");     // a sum of 256
    EXPECT_EQ(hexchecksum("000000010"), "FF"); // a single digit left over is not counted
    EXPECT_EQ(hexchecksum("ff"), "01");       // an invalid pair counts as -1
}

// Modulo 256 each FF counts as -1, so minus the sum is 10,000,000, or 989680H, with the low byte
// 80H.
TEST(HexChecksum, SumsAnyLengthModulo256)
{
    // 10,000,000 pairs of FF: a sum far beyond 32 bits.
    EXPECT_EQ(hexchecksum(QString(20'000'000, 'F')), "80");
}

TEST_F(IntelHex, ReadsDataAndReturnsTheSize)
{
    const hexreadresult result = read(":03000000010203F7\r\n:00000001FF\r\n");
    EXPECT_EQ(result.size, 3);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ((*buffer)[0], 1);
    EXPECT_EQ((*buffer)[1], 2);
    EXPECT_EQ((*buffer)[2], 3);
    // The buffer held 55H before, so a zero here shows that the reader cleared it.
    EXPECT_EQ((*buffer)[3], 0);
    EXPECT_EQ((*buffer)[0xFFFF], 0);
}

TEST_F(IntelHex, AcceptsWhatTheFormatAllows)
{
    struct {
        const char *text;
        int32_t size;
    } cases[] = {
        {";comment\n:03000000010203F7   \n:00000001FF\n", 3},    // comments, trailing blanks, LF ends
        {":03000000010203F7\r\n:00000001FF\r\n:ZZ\r\n", 3},      // nothing after the end record is read
        {":03000000010203F7\r\n", 3},                           // no end record
        {":020000040000FA\r\n:03000000010203F7\r\n", 3},        // upper 0000 changes nothing
        {":0400000500000000F7\r\n:03000000010203F7\r\n", 3},    // start address ignored
        {":05000000FB\r\n:03000000010203F7\r\n", 3},            // a data record without data
        {":02FFFE00AABB9C\r\n", 0x10000},                       // the last two cells
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.text).size, c.size) << c.text;
}

TEST_F(IntelHex, SegmentRecordShiftsTheData)
{
    // The segment is multiplied by 16: 0010H moves the data to 100H, and the last byte at 102H
    // makes the size 103H.
    EXPECT_EQ(read(":020000020010EC\r\n:03000000010203F7\r\n:00000001FF\r\n").size, 0x103);
    EXPECT_EQ((*buffer)[0x100], 1);
    EXPECT_EQ((*buffer)[0x102], 3);
    EXPECT_EQ((*buffer)[0], 0);
}

TEST_F(IntelHex, ErrorsNameTheLineAndTheFault)
{
    struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {" :00000001FF\r\n", "1: The record does not begin with ':' simbol."},
        {"00000001FF\r\n", "1: The record does not begin with ':' simbol."},
        {":00000001F\r\n", "1: The record is too short."},
        {":03000000010203F8\r\n", "1: Invalid 'checksum' field in the record."},
        {":03000000010203f7\r\n", "1: Invalid 'checksum' field in the record."},
        {":0300000001020aF0\r\n", "1: Invalid 'checksum' field in the record."}, // lower-case data digits
        {":00000003FD\r\n", "1: Invalid 'record type' field in the record."},
        {":0000000G01\r\n", "1: Invalid 'record type' field in the record."},
        {":0200000400FA\r\n", "1: Invalid '04 type' record."},
        {":020001040000F9\r\n", "1: Invalid '04 type' record."},
        {":0G0000000100\r\n", "1: Invalid 'number of bytes' field in the record."},
        {":01G0000001FF\r\n", "1: Invalid 'address' field in the record."},
        {":0200000001FD\r\n", "1: The record does not contain the specified number of bytes."},
        {":010000000G00\r\n", "1: Invalid data byte in the record."},
        {":020000040001F9\r\n:03000000010203F7\r\n", "2: Address out of range."},
        {":020000020011EB\r\n", "1: Invalid '02 type' record."},
        {":020000020100FB\r\n:03F0000001020307\r\n", "2: Address out of range."},
        {":020000021000EC\r\n:0100000001FE\r\n", "2: Address out of range."},
        {";comment\r\n:03000000010203F8\r\n", "2: Invalid 'checksum' field in the record."},
        // One blank line in a CR LF file vanishes from the numbering, two leave one counted line.
        {":03000000010203F7\r\n\r\n:03000000010203F8\r\n", "2: Invalid 'checksum' field in the record."},
        {":03000000010203F7\r\n\r\n\r\n:03000000010203F8\r\n", "3: Invalid 'checksum' field in the record."},
        {":03000000010203F7\n\n\n\n\nX\n", "3: The record does not begin with ':' simbol."},
        {":03000000010203F7\r\n\r\n\r\n\r\n\r\nX\r\n", "4: The record does not begin with ':' simbol."},
        {"\n\n\n\n\nX", "3: The record does not begin with ':' simbol."},
        {"\r\rX\r", "2: The record does not begin with ':' simbol."},
    };
    for (const auto &c : cases) {
        const hexreadresult result = read(c.text);
        EXPECT_EQ(result.size, 0) << c.text;
        EXPECT_EQ(result.message, errors + c.expected) << c.text;
    }
}

TEST_F(IntelHex, DataPastTheTopStopsAtTheFirstByteOutside)
{
    const hexreadresult result = read(":02FFFF000102FD\r\n:00000001FF\r\n");
    EXPECT_EQ(result.size, 0);
    EXPECT_EQ(result.message, errors + "1: Address out of range.");
    EXPECT_EQ((*buffer)[0xFFFF], 1); // stored before the error
    // The second byte must not wrap round to address 0.
    EXPECT_EQ((*buffer)[0], 0);
}

TEST_F(IntelHex, FilesWithoutDataSaySo)
{
    // An empty file, comments alone, an end record alone and a data record of length 0 all give
    // this message and not a format error.
    for (const char *text : {":00000001FF\r\n", ";only\r\n;comments\r\n", "", ":0000000000\r\n:00000001FF\r\n"}) {
        const hexreadresult result = read(text);
        EXPECT_EQ(result.size, 0) << text;
        EXPECT_EQ(result.message, nodata) << text;
    }
}

TEST_F(IntelHex, LargeFilesAreReadInOnePass)
{
    // A million records, a run of six line ends (two in the count), then a
    // fault: the number counts lines as the folding of the line ends does.
    QByteArray text;
    for (int i = 0; i < 1'000'000; ++i)
        text += ":0100000001FE\r\n";
    text += QByteArray(4, '\n') + ":0100000001FF\r\n";
    EXPECT_EQ(read(text).message, errors + "1000002: Invalid 'checksum' field in the record.");
    // The faulty record with its CR LF is 15 characters long; cutting it off leaves a good file.
    // All records load address 0, so the size is just 1.
    EXPECT_EQ(read(text.chopped(15) + ":00000001FF\r\n").size, 1);
}

TEST_F(IntelHex, FilesLargerThanAnyImageNeedsAreRefused)
{
    const hexreadresult result = read(QByteArray(20 * 1024 * 1024, '\n'));
    EXPECT_EQ(result.size, 0);
    EXPECT_EQ(result.message, "The size of the selected Intel HEX file is greater than 16M.");
    // The end record with its CR LF takes 13 bytes, so this file is exactly 16M long and must
    // still be read; it merely holds no data.
    EXPECT_EQ(read(QByteArray(16 * 1024 * 1024 - 13, '\n') + ":00000001FF\r\n").message, nodata);
}

TEST_F(IntelHex, MissingFileIsRefusedWithAMessage)
{
    const hexreadresult result = readhexfile(path("missing.hex"), *buffer);
    EXPECT_EQ(result.size, 0);
    // Only the presence of a text is checked, not its wording.
    EXPECT_FALSE(result.message.isEmpty());
}

TEST_F(IntelHex, WriterLeavesOutFullZeroBlocks)
{
    auto image = std::make_unique<memoryimage>();
    image->fill(0);
    (*image)[0x20] = 0xAB;
    // The blocks at 00H and 10H are full and zero, so they are skipped. Block 20H is cut at the
    // last address and holds one byte: 01H + 20H + ABH = CCH, checksum 34H.
    EXPECT_EQ(written(*image, 0x20), ":01002000AB34\r\n:00000001FF\r\n");

    (*image)[0x20] = 0;
    (*image)[0x10] = 0x12;
    (*image)[0x11] = 0x34;
    EXPECT_EQ(written(*image, 0x11), ":020010001234A8\r\n:00000001FF\r\n");

    (*image)[0x0F] = 0x01;
    // One nonzero cell brings back the whole block of 16: 15 zero bytes are 30 digits, then 01.
    EXPECT_EQ(written(*image, 0x11), ":10000000" + QByteArray(30, '0') + "01EF\r\n:020010001234A8\r\n:00000001FF\r\n");
}

TEST_F(IntelHex, WriterKeepsAShortZeroBlockAtTheEnd)
{
    auto image = std::make_unique<memoryimage>();
    image->fill(0);
    // Cut at address 0 the block has one byte and is written though it is zero; at 0FH it is full
    // and left out, so only the end record remains.
    EXPECT_EQ(written(*image, 0), ":0100000000FF\r\n:00000001FF\r\n");
    EXPECT_EQ(written(*image, 0x0F), ":00000001FF\r\n");
}

TEST_F(IntelHex, WrittenFilesReadBackTheSame)
{
    auto image = std::make_unique<memoryimage>();
    // A fixed seed gives the same image on every run. About three cells in four are zero, so some
    // blocks are left out and must come back as zeros from the cleared buffer.
    std::mt19937 random(8085);
    for (auto &cell : *image)
        cell = random() % 4 == 0 ? static_cast<uint8_t>(random()) : 0;
    (*image)[0xFFFF] = 0x76;
    ASSERT_TRUE(writehexfile(path("all.hex"), *image, 0xFFFF));
    EXPECT_EQ(readhexfile(path("all.hex"), *buffer).size, 0x10000);
    EXPECT_TRUE(*buffer == *image);
}

TEST_F(IntelHex, FailedWriteReportsFalseAndLeavesNothingBehind)
{
    auto image = std::make_unique<memoryimage>();
    image->fill(0);
    (*image)[0] = 1;

    // The writer must not create the absent folder.
    EXPECT_FALSE(writehexfile(path("nofolder/out.hex"), *image, 0));
    EXPECT_FALSE(QFile::exists(path("nofolder")));

    // A name taken by a folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.hex"));
    EXPECT_FALSE(writehexfile(path("taken.hex"), *image, 0));
    // Hidden files are listed too, so a leftover temporary file would be seen.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(IntelHex, WriteIntoAReadOnlyFolderKeepsTheOldFile)
{
    const QString readonly = path("readonly");
    // The inner block closes the old file before the folder loses its write permission.
    ASSERT_TRUE(QDir(folder.path()).mkdir("readonly"));
    {
        QFile old(readonly + "/out.hex");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QFile::setPermissions(readonly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some users, such as root, can write despite the permissions. The probe finds that out by
    // trying; it is then removed, the permissions are restored and the test is skipped.
    if (QFileInfo(readonly).isWritable() || QFile(readonly + "/probe").open(QIODevice::WriteOnly)) {
        QFile::remove(readonly + "/probe");
        QFile::setPermissions(readonly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    auto image = std::make_unique<memoryimage>();
    image->fill(0);
    EXPECT_FALSE(writehexfile(readonly + "/out.hex", *image, 0));
    QFile old(readonly + "/out.hex");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(readonly).entryList(QDir::Files | QDir::Hidden), QStringList{"out.hex"});
    // Write permission is given back so that the temporary folder can be deleted at the end.
    QFile::setPermissions(readonly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
