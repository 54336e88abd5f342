// Intel HEX program files: the one reader, with its error messages, and the
// one record layout of every writer.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kestrel {

using memoryimage = std::array<uint8_t, 65536>;

struct hexreadresult {
    int32_t size = 0;  // highest address written + 1; 0 when the file was refused
    int32_t first = 0; // the lowest address written
    QString message;  // the error or "no data" message when size is 0
};

// Reads the file into hexbuffer, which is cleared first. On an error the
// bytes stored before it stay in hexbuffer, but size is 0.
hexreadresult readhexfile(const QString &path, memoryimage &hexbuffer);

// The checksum of a text of hexadecimal pairs, as two hexadecimal digits.
QString hexchecksum(const QString &text);

// The records of image[0 .. last]: one data record per 16-byte block that
// holds a non-zero byte, then the end record; CR LF line ends. The file is
// written through a temporary file and renamed, so a failed write leaves an
// old file whole. Returns false when the file could not be written.
bool writehexfile(const QString &path, const memoryimage &image, int32_t last);

} // namespace kestrel
