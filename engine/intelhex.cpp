#include "engine/intelhex.h"

#include "common/numbertext.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace kestrel {

namespace {

int32_t pair(const QString &text, qsizetype at) { return parsehex2(text.mid(at, 2).toStdString()); }
int32_t word(const QString &text) { return text.size() == 4 ? parsehex4(text.toStdString()) : -1; }

enum hexerror {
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

// Lines as the reader numbers them: CR becomes LF, and a doubled LF is
// folded twice, so that CR LF ends one line.
QStringList hexlines(QString text)
{
    text.replace('\r', '\n');
    text.replace("\n\n", "\n");
    text.replace("\n\n", "\n");
    return text.split('\n');
}

struct hexreader {
    memoryimage &buffer;
    int64_t upper = 0;
    int64_t segment = 0;
    int32_t result = 0;
    int32_t lowest = 65536;
    bool ended = false;

    // One record (the line without its ":"); an error, or nothing.
    std::optional<hexerror> record(const QString &r)
    {
        if (hexchecksum(r.left(r.size() - 2)) != r.right(2))
            return badchecksum;
        const int32_t count = pair(r, 0);
        const int32_t offset = word(r.mid(2, 4));
        const int32_t type = pair(r, 6);
        const QString data = r.mid(8, r.size() - 10);
        switch (type) {
        case 0x00: return datarecord(count, offset, data);
        case 0x01: ended = true; return {};
        case 0x02:
            if (data.size() != 4 || !data.endsWith('0') || word(data) < 0 || offset != 0)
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

    std::optional<hexerror> datarecord(int32_t count, int32_t offset, const QString &data)
    {
        if (data.isEmpty())
            return {};
        if (count < 0)
            return badcount;
        if (offset < 0)
            return badaddress;
        if (data.size() != count * 2)
            return wrongcount;
        int64_t address = upper * 65536 + segment * 16 + offset;
        for (int32_t i = 0; i < count; ++i, ++address) {
            if (address > 0xFFFF)
                return outofrange;
            const int32_t byte = pair(data, i * 2);
            if (byte < 0)
                return baddata;
            buffer[static_cast<size_t>(address)] = static_cast<uint8_t>(byte);
            result = std::max(result, static_cast<int32_t>(address + 1));
            lowest = std::min(lowest, static_cast<int32_t>(address));
        }
        return {};
    }
};

} // namespace

QString hexchecksum(const QString &text)
{
    int32_t sum = 0;
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        sum += pair(text, i);
    return QString::fromStdString(hex2(256 - sum % 256));
}

hexreadresult readhexfile(const QString &path, memoryimage &hexbuffer)
{
    hexbuffer.fill(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0, "The file " + path + " could not be read."};
    const QStringList lines = hexlines(QString::fromLatin1(file.readAll()));

    hexreader reader{hexbuffer};
    for (qsizetype index = 0; index < lines.size() && !reader.ended; ++index) {
        QString line = lines[index];
        while (line.endsWith(' '))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        std::optional<hexerror> error;
        if (!line.startsWith(':'))
            error = nocolon;
        else if (line.size() < 11)
            error = tooshort;
        else
            error = reader.record(line.mid(1));
        if (error)
            return {0, 0, "Input program file in Intel Hex Format contains errors.\r\nLine number " +
                           QString::number(index + 1) + errortext(*error)};
    }
    if (reader.result == 0)
        return {0, 0, "Input program file in Intel Hex Format contains no data."};
    return {reader.result, reader.lowest, {}};
}

bool writehexfile(const QString &path, const memoryimage &image, int32_t last)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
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
        const QString body = QString::fromStdString(hex2(end - start + 1) + hex4(start)) + "00" + data;
        text += (':' + body + hexchecksum(body) + "\r\n").toLatin1();
    }
    text += ":00000001FF\r\n";
    file.write(text);
    return file.commit();
}

} // namespace kestrel
