/*
 * Checks that file bytes decode to text plus an encoding, and that encoding the text again gives
 * the same bytes. The encoding is passed to the encoder by reference, so the encoder can change it
 * when the text no longer fits. A table covers the edge cases and random bytes the rest, and the
 * last test goes through real files.
 */
#include "common/editor/textfilecodec.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// One row holds the input bytes with the encoding and text expected from them. The bytes serve
// twice, as they are also what encoding the text must give back.
struct decodecase {
    QByteArray bytes;
    textencoding encoding;
    QString text;
};

TEST(TextFileCodec, DecodesUtf8WhenValidElseLatin1AndEncodesTheSameBytesBack)
{
    // Line breaks pass through unchanged. Only the first byte order mark is taken off; a second
    // one stays in the text as U+FEFF. One invalid sequence makes the whole input Latin-1, so a
    // mark followed by E9 becomes four characters. Empty input counts as UTF-8.
    const decodecase cases[] = {
        {"MVI A,5\r\nHLT\r\n", textencoding::utf8, "MVI A,5\r\nHLT\r\n"},
        {"MVI A,5\nHLT", textencoding::utf8, "MVI A,5\nHLT"},
        {"a\rb\r\n\nc", textencoding::utf8, "a\rb\r\n\nc"},
        {"; caf\xC3\xA9\r\n", textencoding::utf8, QString::fromUtf8("; caf\xC3\xA9\r\n")},
        {"\xEF\xBB\xBF; bom\r\n", textencoding::utf8bom, "; bom\r\n"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", textencoding::utf8bom, QString(QChar(0xFEFF)) + "x"},
        {"; caf\xE9\r\n", textencoding::latin1, QString::fromLatin1("; caf\xE9\r\n")},
        {"\xEF\xBB\xBF\xE9", textencoding::latin1, QString::fromLatin1("\xEF\xBB\xBF\xE9")},
        {"\xED\xA0\x80", textencoding::latin1, QString::fromLatin1("\xED\xA0\x80")}, // an encoded surrogate
        {"\xC0\x80", textencoding::latin1, QString::fromLatin1("\xC0\x80")},         // an overlong NUL
        {QByteArray("a\0b", 3), textencoding::utf8, QString(QLatin1String("a\0b", 3))},
        {"", textencoding::utf8, ""},
    };
    for (const decodecase &c : cases) {
        const textfilecontent content = decodetextbytes(c.bytes);
        EXPECT_EQ(content.encoding, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(content.text, c.text) << c.bytes.toHex().constData();
        // A copy, because the encoder may change it. The last check of the loop shows that it does
        // not for a text that came from the same encoding.
        textencoding encoding = content.encoding;
        EXPECT_EQ(encodetextbytes(content.text, encoding), c.bytes) << c.bytes.toHex().constData();
        EXPECT_EQ(encoding, content.encoding);
    }
}

TEST(TextFileCodec, AnyBytesComeBackUnchanged)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(8085);
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random.bounded(64)), '\0');
        // Even rounds use 0x80 to 0xBF only. These are continuation bytes, which cannot start a
        // UTF-8 character, so every non-empty input of those rounds takes the Latin-1 way. Lengths
        // run from 0 to 63.
        for (char &byte : bytes)
            byte = static_cast<char>(round % 2 ? random.bounded(256) : 0x80 + random.bounded(64)); // odd rounds: any byte
        const textfilecontent content = decodetextbytes(bytes);
        textencoding encoding = content.encoding;
        ASSERT_EQ(encodetextbytes(content.text, encoding), bytes) << bytes.toHex().constData();
    }
}

TEST(TextFileCodec, ALatin1TextThatGrewBeyondLatin1IsWrittenAsUtf8)
{
    textencoding encoding = textencoding::latin1;
    const QString text = QString::fromLatin1("caf\xE9 ") + QChar(0x20AC);
    EXPECT_EQ(encodetextbytes(text, encoding), text.toUtf8());
    // The caller's variable is changed along with the bytes, so it tells how the text was really
    // written.
    EXPECT_EQ(encoding, textencoding::utf8);
}

TEST(TextFileCodec, FilesAreWrittenWholeOrNotAtAll)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("prog.asm");
    textencoding encoding = textencoding::latin1;
    ASSERT_TRUE(writetextfile(path, QString::fromLatin1("MVI A,\xE9\r\n"), encoding));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are read without the codec, to show that the character was written as the
    // single byte E9.
    EXPECT_EQ(file.readAll(), QByteArray("MVI A,\xE9\r\n"));
    file.close();

    const std::optional<textfilecontent> read = readtextfile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->encoding, textencoding::latin1);

    // A folder that is missing, or a folder in the file's place, is reported.
    encoding = textencoding::utf8;
    EXPECT_FALSE(writetextfile(folder.filePath("missing/prog.asm"), "NOP", encoding));
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub.asm"));
    EXPECT_FALSE(writetextfile(folder.filePath("sub.asm"), "NOP", encoding));
    EXPECT_FALSE(readtextfile(folder.filePath("none.asm")));
}

} // namespace
