// The fonts of the program's own windows and texts, by name; Qt's font
// matching substitutes the nearest installed font.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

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

// The family that a text asking for "Lucida Console" is shown in: the
// installed font that namedfont matches for it, or the system's
// fixed-pitch family where that match is not of fixed pitch.
inline QString fixedpitchfamily(double pointsize)
{
    const QFontInfo matched(namedfont(QStringLiteral("Lucida Console"), pointsize));
    return matched.fixedPitch() ? matched.family() : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace kestrel
