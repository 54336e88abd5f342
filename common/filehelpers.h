// File helpers that never fail towards their caller.
#pragma once

#include <QString>

namespace kestrel {

// The name (without folder) of the first normal, visible file matching the
// pattern, which may hold the wildcards * and ? in its last part; "" when
// none matches or the folder cannot be searched. safedir(path) != "" is the
// program's test whether a file exists.
QString safedir(const QString &pattern);

// Deletes the file, also a read-only one; every error is ignored.
void deletefile(const QString &path);

} // namespace kestrel
