/*
 * One invalid sequence sends the whole input, not just its bad part, through Latin-1.
 */
#include "help/webtext.h"

#include <QStringDecoder>

namespace kestrel {

QString decodewebtext(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace kestrel
