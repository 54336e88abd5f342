/*
 * Reads Intel HEX text into a 64K image and writes such an image back as records. For reading,
 * forhexlines cuts the content into numbered lines and hexreader takes them one at a time; the
 * first error or an end record stops the walk. Address records only change upper and segment,
 * which later data records add to their own offset, so the order of the lines matters. Reader and
 * writer share checksumbyte, one to compare and one to append.
 */
#include "engine/intelhex.h"

#include "common/filehelpers.h"
#include "common/numbertext.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <string_view>

namespace kestrel {

namespace {

// No 64K image needs more: one-byte records, each after an address record of
// its own, take about 2M; the rest leaves room for comments and blank lines.
constexpr qint64 largesthexfile = 16 * 1024 * 1024;

int32_t pair(std::string_view text, size_t at) { return parsehex2(text.substr(at, 2)); }
int32_t word(std::string_view text) { return text.size() == 4 ? parsehex4(text) : -1; }

uint8_t checksumbyte(std::string_view text)
{
    uint8_t sum = 0; // modulo 256: the low byte is all the checksum keeps
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        sum = static_cast<uint8_t>(sum + pair(text, i));
    // The negated sum makes the bytes and the checksum add up to 0 modulo 256: for 00 00 00 01 the
    // sum is 1 and the result FF.
    return static_cast<uint8_t>(-sum);
}

enum hexerror {
    // The values index texts in errortext, so both must keep the same order; index 0 there is a
    // filler.
    nocolon = 1, tooshort, badchecksum, badtype, badlinear, badcount, badaddress, wrongcount, baddata, outofrange,
    badsegment,
};

QString errortext(hexerror error)
{
    static const char *const texts[] = {
        "",
        ": The record does not begin with ':' simbol.",
        ": The record is too short.",
        ": Invalid 'checksum' field in the record.",
        ": Invalid 'record type' field in the record.",
        ": Invalid '04 type' record.",
        ": Invalid 'number of bytes' field in the record.",
        ": Invalid 'address' field in the record.",
        ": The record does not contain the specified number of bytes.",
        ": Invalid data byte in the record.",
        ": Address out of range.",
        ": Invalid '02 type' record.",
    };
    return QString::fromLatin1(texts[error]);
}

bool lineend(char c) { return c == '\r' || c == '\n'; }

// Calls take(number, line) for every line that is not empty, numbered as
// the reader counts them: CR counts as LF, and doubled LFs are folded twice,
// so that CR LF ends one line and a run of n line ends (n > 0) separates
// ceil(n / 4) lines. Stops when take returns false.
template <class Take>
void forhexlines(std::string_view text, Take take)
{
    qsizetype number = 1;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        if (end > at && !take(number, text.substr(at, end - at)))
            return;
        at = end;
        while (at < text.size() && lineend(text[at]))
            ++at;
        // CR LF gives (2 + 3) / 4 = 1. Two CR LF in a row give (4 + 3) / 4 = 1 as well, so a
        // single blank line in such a file is not counted. When the text stops without a line end,
        // 3 / 4 adds 0.
        number += static_cast<qsizetype>((at - end + 3) / 4);
    }
}

struct hexreader {
    memoryimage &buffer;
    int64_t upper = 0;
    int64_t segment = 0;
    int32_t result = 0;
    int32_t lowest = 65536;
    bool ended = false;

    // One record (the line without its ":"); an error, or nothing.
    std::optional<hexerror> record(std::string_view r)
    {
        // line has made sure of at least ten characters, so the lengths computed here cannot wrap
        // below zero. The checksum is compared as text, so its digits must have the letter case
        // that hex2 writes.
        if (hex2(checksumbyte(r.substr(0, r.size() - 2))) != r.substr(r.size() - 2))
            return badchecksum;
        const int32_t count = pair(r, 0);
        const int32_t offset = word(r.substr(2, 4));
        const int32_t type = pair(r, 6);
        const std::string_view data = r.substr(8, r.size() - 10);
        switch (type) {
        case 0x00: return datarecord(count, offset, data);
        case 0x01: ended = true; return {};
        case 0x02:
            if (data.size() != 4 || !data.ends_with('0') || word(data) < 0 || offset != 0)
                return badsegment;
            segment = word(data);
            return {};
        case 0x04:
            if (word(data) < 0 || offset != 0)
                return badlinear;
            upper = word(data);
            return {};
        case 0x05: return {};
        default: return badtype;
        }
    }

    std::optional<hexerror> datarecord(int32_t count, int32_t offset, std::string_view data)
    {
        if (data.empty())
            return {};
        if (count < 0)
            return badcount;
        if (offset < 0)
            return badaddress;
        if (data.size() != static_cast<size_t>(count) * 2)
            return wrongcount;
        // 64 bits are needed, since an upper of FFFF alone gives 4294901760. With segment 0F00 and
        // offset 0123 the address is F000 + 0123 = F123; an upper of 1 already lies beyond the
        // image.
        int64_t address = upper * 65536 + segment * 16 + offset;
        for (int32_t i = 0; i < count; ++i, ++address) {
            // Tested for each byte before the store, so a record of two bytes at FFFF stores the
            // first and fails on the second.
            if (address > 0xFFFF)
                return outofrange;
            const int32_t byte = pair(data, static_cast<size_t>(i) * 2);
            if (byte < 0)
                return baddata;
            buffer[static_cast<size_t>(address)] = static_cast<uint8_t>(byte);
            result = std::max(result, static_cast<int32_t>(address + 1));
            lowest = std::min(lowest, static_cast<int32_t>(address));
        }
        return {};
    }

    // One line that is not empty; an error, or nothing.
    std::optional<hexerror> line(std::string_view text)
    {
        while (text.ends_with(' '))
            text.remove_suffix(1);
        if (text.empty() || text.starts_with(';'))
            return {};
        if (!text.starts_with(':'))
            return nocolon;
        // Eleven is the ":" with two digits of count, four of address, two of type and two of
        // checksum, and no data.
        if (text.size() < 11)
            return tooshort;
        return record(text.substr(1));
    }
};

} // namespace

QString hexchecksum(const QString &text)
{
    return QString::fromStdString(hex2(checksumbyte(text.toLatin1().toStdString())));
}

hexreadresult readhexfile(const QString &path, memoryimage &hexbuffer)
{
    hexbuffer.fill(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0, "The file " + path + " could not be read."};
    if (file.size() > largesthexfile)
        return {0, 0, "The size of the selected Intel HEX file is greater than 16M."};
    const QByteArray content = file.readAll();

    hexreader reader{hexbuffer};
    std::optional<hexerror> error;
    qsizetype errorline = 0;
    forhexlines(std::string_view(content.constData(), static_cast<size_t>(content.size())),
                [&](qsizetype number, std::string_view line) {
                    error = reader.line(line);
                    errorline = number;
                    return !error && !reader.ended;
                });
    if (error)
        return {0, 0, "Input program file in Intel Hex Format contains errors.\r\nLine number " +
                       QString::number(errorline) + errortext(*error)};
    // A single byte at address 0 already makes result 1, so 0 means that nothing was stored.
    if (reader.result == 0)
        return {0, 0, "Input program file in Intel Hex Format contains no data."};
    return {reader.result, reader.lowest, {}};
}

bool writehexfile(const QString &path, const memoryimage &image, int32_t last)
{
    QByteArray text;
    // last is inclusive: with last = 18 the blocks are 0 to 15 and 16 to 18. A negative last
    // writes the end record alone.
    for (int32_t start = 0; start <= last; start += 16) {
        const int32_t end = std::min(start + 15, last);
        QString data;
        bool nonzero = false;
        for (int32_t address = start; address <= end; ++address) {
            data += QString::fromStdString(hex2(image[static_cast<size_t>(address)]));
            nonzero = nonzero || image[static_cast<size_t>(address)] != 0;
        }
        // A full block of zero bytes is left out; a short last block is always written.
        if (!nonzero && end - start == 15)
            continue;
        // Three bytes 01 02 03 at 0010 give the body 03001000010203, whose bytes add up to 19
        // hexadecimal, hence the checksum E7. Blocks left out read back as zeros because
        // readhexfile clears its buffer first.
        const QString body = QString::fromStdString(hex2(end - start + 1) + hex4(start)) + "00" + data;
        text += (':' + body + hexchecksum(body) + "\r\n").toLatin1();
    }
    text += ":00000001FF\r\n";
    return replacefile(path, text);
}

} // namespace kestrel
