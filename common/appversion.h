// The program's version, shown by the About text, compared by the update
// check and named in bug reports and in generated BASIC output.
#pragma once

#include <QString>

namespace kestrel {

inline const QString appversion = QStringLiteral("3.36");

} // namespace kestrel
