// The fonts of the program's own windows and texts, by name; Qt's font
// matching substitutes the nearest installed font.
#pragma once

#include <QFont>

namespace kestrel {

inline QFont windowfont(double pointsize = 8.25)
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSizeF(pointsize);
    return font;
}

// A font named by its family (a setting, the editor's font). For the
// fixed-pitch families that the program names, the request asks for fixed
// pitch as well, so that where the family is not installed its substitute
// keeps the columns too.
inline QFont namedfont(const QString &family, double pointsize)
{
    QFont font(family);
    font.setPointSizeF(pointsize);
    for (const char *fixed : {"Lucida Console", "Courier New"}) {
        if (family.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0) {
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
        }
    }
    return font;
}

} // namespace kestrel
