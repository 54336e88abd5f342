// Repaints the main window and every open tool window from the current theme.
#pragma once

namespace kestrel {

void applythemeall();

} // namespace kestrel
