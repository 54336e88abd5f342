// The byte-entry rule of the cell editors, the peripheral devices and the
// value dialogs: a single typed character gets a leading "0", the text is
// upper-cased, and it must then be exactly two hexadecimal digits.
#pragma once

#include <QString>

#include <cstdint>

namespace kestrel {

// The byte 0..255, or -1 for any other text (the empty text included).
int32_t parsebyteentry(const QString &typed);

} // namespace kestrel
