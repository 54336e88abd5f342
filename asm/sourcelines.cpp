/*
 * Splits the source in one pass and decodes each line by an encoding chosen once for the whole, so
 * a single invalid UTF-8 byte turns every line to Latin-1.
 */
#include "asm/sourcelines.h"

namespace kestrel {

namespace {

asmstring decodeline(const QByteArray &bytes, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes).toStdU32String();
    // Unsigned, so that bytes from 0x80 up become 128 to 255 and not sign-extended values.
    return asmstring(reinterpret_cast<const unsigned char *>(bytes.data()),
                     reinterpret_cast<const unsigned char *>(bytes.data()) + bytes.size());
}

} // namespace

std::vector<sourceline> splitsourcelines(const QByteArray &source)
{
    const bool utf8 = source.isValidUtf8();
    const qsizetype bomlength = utf8 && source.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<sourceline> lines;
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = start;
        while (end < source.size() && source[end] != '\n' && source[end] != '\r')
            ++end;
        const QByteArray bytes = source.mid(start, end - start);
        // The mark stays in the first line's bytes; only its text leaves it out.
        const qsizetype skip = lines.empty() ? bomlength : 0;
        lines.push_back({bytes, decodeline(bytes.mid(skip), utf8)});
        if (end + 1 < source.size() && source[end] == '\r' && source[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace kestrel
