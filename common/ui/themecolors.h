// Painting widgets with theme colours.
#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

namespace kestrel {

// A colour value red + 256 * green + 65536 * blue as a QColor.
QColor colorofvalue(int32_t value);

// The background of a window. Its menu bars keep the system's colours, as
// menus were drawn on the original platform, so that their captions stay
// readable in every theme.
void paintbackground(QWidget *widget, int32_t back);

// Background and text of a label, text box, combo box or check box.
void paintcolors(QWidget *widget, int32_t back, int32_t text);

} // namespace kestrel
