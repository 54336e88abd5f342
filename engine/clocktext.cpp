/*
 * Formats clock frequencies in MHz and cycle counts as text, building the display form of a
 * frequency on its stored form.
 */
#include "engine/clocktext.h"

#include "common/numbertext.h"

#include <cmath>

namespace kestrel {

QString frequencytext(float clockfrequency)
{
    QString text = QString::number(static_cast<double>(clockfrequency), 'g', 7);
    // 0.5 becomes ".5"; getclockfrequency puts the zero back.
    if (text.startsWith("0."))
        text.remove(0, 1);
    return text;
}

QString getclockfrequency(float clockfrequency)
{
    QString text = frequencytext(clockfrequency);
    if (text.startsWith('.'))
        text.prepend('0');
    if (!text.contains('.'))
        text += ".0";
    return text + "MHz";
}

QString cyclestime(uint64_t cycles, float clockfrequency)
{
    const double hundredths = static_cast<double>(cycles) * 100.0 / static_cast<double>(clockfrequency);
    const double v = cycles < 10000000 ? std::nearbyint(hundredths) : std::floor(hundredths);
    QString s = QString::number(v, 'f', 0);
    // Pads to three digits so that one stands before the point: 1 cycle at 4 MHz is 25, then
    // "025", then "0.25µs".
    if (s.size() < 3)
        s = QString(3 - s.size(), '0') + s;
    return s.left(s.size() - 2) + '.' + s.right(2) + QChar(0x00B5) + 's';
}

} // namespace kestrel
