/*
 * Reads typed text as a byte: "a" is padded to "0A" and gives 10.
 */
#include "debugwindows/byteentry.h"

#include "common/numbertext.h"

namespace kestrel {

int32_t parsebyteentry(const QString &typed)
{
    QString text = typed;
    if (text.size() == 1)
        text.prepend('0');
    return parsehex2(text.toUpper().toStdString());
}

} // namespace kestrel
