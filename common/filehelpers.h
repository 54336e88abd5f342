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
// file whole and no temporary file behind. A symbolic link is written
// through, to its target, only when linkrefusal lets it. Returns whether
// the file was written whole; error, when given, then says why not.
bool replacefile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Why a save does not write through the symbolic link at the path (or a
// link that it leads to): the link belongs to another user, or it lies in a
// folder that others may write to and that does not keep their hands off
// the user's names (not sticky), so someone else may have put it there.
// "" when the path is no such link. The link and its target stay as they are.
QString linkrefusal(const QString &path);

// "The file PATH could not be written.", followed on a line of its own by
// the reason when the save refused a link there.
QString filenotwritten(const QString &path);

// A write past the file size limit fails with an error instead of ending
// the process, so that the save helper reports it like a full disk. Called
// first thing by every program.
void ignorefilesizesignal();

// The absolute folder of the path, with a closing "/".
QString folderof(const QString &path);

// The file name cut before its first ".".
QString namebeforedot(const QString &name);

} // namespace kestrel
