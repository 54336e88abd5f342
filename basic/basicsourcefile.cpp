/*
 * Text rules for the BASIC source windows, each worked out from its argument alone. The window
 * caption doubles as the store of the file name, so basiccaption, nameincaption and isunnamed must
 * keep to the same prefix and placeholder.
 */
#include "basic/basicsourcefile.h"

#include "common/numbertext.h"

#include <algorithm>

namespace kestrel {

namespace {

const QString captionstart = QStringLiteral("BASIC Compiler - ");
const QString untitled = QStringLiteral("UNTITLED");

} // namespace

QString basiccaption(const QString &name) { return captionstart + (name.isEmpty() ? untitled : name); }

// Cuts by length without comparing the prefix, so the caption must come from basiccaption.
QString nameincaption(const QString &caption) { return caption.mid(captionstart.size()); }

bool isunnamed(const QString &caption) { return caption.right(untitled.size()) == untitled; }

QString basicsaveasname(const QString &chosenname)
{
    const qsizetype dot = chosenname.indexOf('.');
    return (dot < 0 ? chosenname : chosenname.left(dot)) + ".bas";
}

QString basicbase(const QString &name)
{
    return name.endsWith(QLatin1String(".bas"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

QString basicnewlinestart(const QString &endedline)
{
    if (endedline.startsWith(QLatin1String("ASM:")))
        return QStringLiteral("ASM:");
    // A line of tabs only runs to its end and is copied whole; one without a leading tab gives an
    // empty text.
    const auto tabs = std::find_if(endedline.begin(), endedline.end(), [](QChar c) { return c != '\t'; });
    return QString(tabs - endedline.begin(), '\t');
}

QStringList definitionsearches(const QString &word)
{
    return {word + ':', "Symbol " + word, "Const " + word, "Dim " + word};
}

int warningline(const QString &line)
{
    if (!line.startsWith(QLatin1String("Line ")))
        return 0;
    return roundhalfeven(leadingnumber(line.mid(5).toStdString()));
}

} // namespace kestrel
