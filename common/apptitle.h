// The program's title: the caption of the main window and of every own box.
// The start-up sets it before the first window opens.
#pragma once

#include <QString>

namespace kestrel {

inline QString apptitle = QStringLiteral("8085 Kestrel");

} // namespace kestrel
