// The font of the program's own windows: "Microsoft Sans Serif", or the
// nearest installed font.
#pragma once

#include <QFont>

namespace kestrel {

inline QFont windowfont(double pointsize = 8.25)
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSizeF(pointsize);
    return font;
}

} // namespace kestrel
