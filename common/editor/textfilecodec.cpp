/*
 * Turns the bytes of a source file into text with an encoding tag, and back again. Reading goes
 * through decodetextbytes, which falls back to Latin-1 because that gives every byte a character;
 * writing goes through encodetextbytes and then replacefile. The caller keeps the tag from reading
 * and hands it in again when saving.
 */
#include "common/editor/textfilecodec.h"

#include "common/filehelpers.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace kestrel {

namespace {

const QByteArray utf8bom("\xEF\xBB\xBF");

// Valid UTF-8 is what decodes without error and encodes back to the same bytes.
std::optional<QString> decodeutf8(const QByteArray &bytes)
{
    // ConvertInitialBom keeps a leading mark as a character, without which the comparison below
    // would fail; Stateless makes a sequence cut off at the end an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

bool fitslatin1(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

} // namespace

textfilecontent decodetextbytes(const QByteArray &bytes)
{
    if (bytes.startsWith(utf8bom)) {
        // When the rest is not valid UTF-8, the Latin-1 fallback takes all bytes, the mark
        // included.
        if (std::optional<QString> text = decodeutf8(bytes.mid(utf8bom.size())))
            return {*text, textencoding::utf8bom};
    } else if (std::optional<QString> text = decodeutf8(bytes)) {
        return {*text, textencoding::utf8};
    }
    return {QString::fromLatin1(bytes), textencoding::latin1};
}

QByteArray encodetextbytes(const QString &text, textencoding &encoding)
{
    if (encoding == textencoding::latin1 && !fitslatin1(text))
        encoding = textencoding::utf8;
    switch (encoding) {
    case textencoding::latin1:
        return text.toLatin1();
    case textencoding::utf8bom:
        return utf8bom + text.toUtf8();
    case textencoding::utf8:
        break;
    }
    return text.toUtf8();
}

std::optional<textfilecontent> readtextfile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so only this check tells a partial read from a
    // whole file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodetextbytes(bytes);
}

bool writetextfile(const QString &path, const QString &text, textencoding &encoding)
{
    // Works on a copy, so a failed write leaves the caller's encoding unchanged.
    textencoding used = encoding;
    const QByteArray bytes = encodetextbytes(text, used);
    if (!replacefile(path, bytes))
        return false;
    encoding = used;
    return true;
}

} // namespace kestrel
