// File helpers.
#pragma once

#include <QByteArray>
#include <QString>

namespace kestrel {

// The name (without folder) of the first normal, visible file matching the
// pattern, which may hold the wildcards * and ? in its last part; "" when
// none matches or the folder cannot be searched. safedir(path) != "" is the
// program's test whether a file exists.
QString safedir(const QString &pattern);

// Deletes the file, also a read-only one; every error is ignored.
void deletefile(const QString &path);

// Writes the bytes as the whole file through a temporary file in the same
// folder that replaces the old one only once it is complete: a failed write
// (also one cut short by a full disk or a file size limit) leaves the old
// file whole and no temporary file behind. Returns whether the file was
// written whole.
bool replacefile(const QString &path, const QByteArray &bytes);

// The absolute folder of the path, with a closing "/".
QString folderof(const QString &path);

// The file name cut before its first ".".
QString namebeforedot(const QString &name);

} // namespace kestrel
