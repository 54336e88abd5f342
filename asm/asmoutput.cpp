/*
 * Turns the assembled lines into the listing text with its error list, and into the memory image.
 * Both functions read the finished line table and change nothing in it, so they must run after
 * both passes. The listing is where an error gets its listing line number, because only here is it
 * known how many rows the lines before it took.
 */
#include "asm/asmoutput.h"

#include "common/numbertext.h"

#include <algorithm>

namespace kestrel {

namespace {

constexpr qsizetype groupwidth = 12; // four bytes "XX XX XX XX "

QByteArray linenumber(size_t line) { return QByteArray::number(static_cast<qulonglong>(line % 10000)).rightJustified(4, '0'); }

// The bytes as "XX XX ..." filled with blanks to a multiple of 12 characters.
QByteArray paddedbytes(const std::vector<uint8_t> &bytes)
{
    QByteArray text;
    for (const uint8_t byte : bytes)
        text += QByteArray::fromStdString(hex2(byte)) + ' ';
    // Five bytes make 15 characters, so (15 + 11) / 12 = 2 groups and 24 characters. No bytes
    // still give one blank group, which keeps the source text in its column.
    const qsizetype groups = std::max<qsizetype>(1, (text.size() + groupwidth - 1) / groupwidth);
    return text.leftJustified(groups * groupwidth, ' ');
}

QByteArray addressfield(int32_t address) { return QByteArray::fromStdString(hex4(address)); }

QString errortext(size_t line, const asmline &entry)
{
    return "Line " + QString::number(line) + ":" + QString(5, ' ') + toqstring(trimblanks(entry.cleantext)) +
           QString(10, ' ') + "Error: " + entry.errortext;
}

} // namespace

listingresult buildlisting(const std::vector<asmline> &lines, int32_t errortotal)
{
    listingresult result;
    int32_t listingline = 1;
    for (size_t i = 1; i <= lines.size(); ++i) {
        const asmline &line = lines[i - 1];
        const QByteArray number = linenumber(i);
        const QByteArray bytes = paddedbytes(line.objectbytes);
        result.text += number + "   " + addressfield(line.address) + ' ' + bytes.left(groupwidth) + line.rawtext + "\r\n";
        // From here listingline is the number of the next row to be written, so the error entry
        // below records the row of its own "Error:" line.
        ++listingline;
        // Five bytes at 0100H give a second row with address 0104H and the fifth byte.
        for (qsizetype group = 1; group * groupwidth < bytes.size(); ++group, ++listingline)
            result.text += number + "   " + addressfield(line.address + static_cast<int32_t>(4 * group)) + ' ' +
                           bytes.mid(group * groupwidth, groupwidth) + "\r\n";
        if (line.errorflag) {
            result.errorlist.push_back({static_cast<int32_t>(i), listingline, errortext(i, line)});
            result.text += number + " Error: " + line.errortext.toUtf8() + "\r\n";
            ++listingline;
        }
    }
    result.text += "Number of errors = " + QByteArray::number(errortotal) + "\r\n";
    return result;
}

int32_t fillobjimage(const std::vector<asmline> &lines, memoryimage &image)
{
    // The maximum is kept because an ORG can move backwards, so the last line need not hold the
    // highest address. Lines without bytes, such as DS, leave zeros and do not raise it.
    int32_t last = -1;
    for (const asmline &line : lines) {
        for (size_t j = 0; j < line.objectbytes.size(); ++j) {
            const int32_t address = line.address + static_cast<int32_t>(j);
            if (address > 0xFFFF) // pass 1 lets no line reach past FFFFH
                break;
            image[static_cast<size_t>(address)] = line.objectbytes[j];
            last = std::max(last, address);
        }
    }
    return last;
}

} // namespace kestrel
