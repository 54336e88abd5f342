// Source files as the code editor reads and writes them: a file's bytes are
// taken as UTF-8 when they are valid UTF-8, else as Latin-1, and are written
// back in the same encoding, so that a file opened and saved unchanged keeps
// every byte (byte-order mark and line ends included).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrel {

enum class textencoding { utf8, utf8bom, latin1 };

struct textfilecontent {
    QString text; // the characters, line ends as stored, without a byte-order mark
    textencoding encoding = textencoding::utf8;
};

textfilecontent decodetextbytes(const QByteArray &bytes);

// The bytes of the text in the given encoding. A Latin-1 text that has come
// to hold characters beyond Latin-1 is written as UTF-8 instead, so that no
// character is lost; encoding then tells what was used.
QByteArray encodetextbytes(const QString &text, textencoding &encoding);

// The whole file, or nothing when it cannot be read.
std::optional<textfilecontent> readtextfile(const QString &path);

// Writes the text through a temporary file in the same folder that replaces
// the old file only once it is complete; false when anything failed (the old
// file is then left as it was). encoding as for encodetextbytes.
bool writetextfile(const QString &path, const QString &text, textencoding &encoding);

} // namespace kestrel
