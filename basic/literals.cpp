/*
 * Turns one literal into a number by recognising its notation from prefix and suffix and passing
 * the remaining characters to the converter for that notation. The number converters drop leading
 * zeros before they limit the length, so padding does not make a value too long. A failure comes
 * back as invalidliteral, which the signed reader passes on unchanged. The order of the notation
 * tests is part of the grammar, since some texts fit two of them.
 */
#include "basic/literals.h"

#include "common/numbertext.h"

#include <QStringList>

namespace kestrel {

namespace {

// Drops leading zeros while more than one character is left.
QString dropleadingzeros(QString digits)
{
    // The last digit stays even if it is 0, so 0000 becomes 0 rather than an empty text.
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    return digits;
}

int32_t characterliteral(const QString &between)
{
    if (between.size() != 1)
        return invalidliteral;
    const char16_t code = between.front().unicode();
    return code <= 0xFF ? code : invalidliteral;
}

int32_t hexliteral(const QString &digits)
{
    const QString rest = dropleadingzeros(digits);
    if (rest.size() > 4)
        return invalidliteral;
    const int32_t value = parsehex4(rest.rightJustified(4, u'0').toStdString());
    return value < 0 ? invalidliteral : value;
}

int32_t binaryliteral(const QString &digits)
{
    const QString rest = dropleadingzeros(digits);
    if (rest.size() > 16)
        return invalidliteral;
    const int32_t value = parsebinary16(rest.rightJustified(16, u'0').toStdString());
    return value < 0 ? invalidliteral : value;
}

int32_t decimalliteral(const QString &digits)
{
    const QString rest = dropleadingzeros(digits);
    if (rest.size() > 5 || rest.contains(u'.') || rest.isEmpty())
        return invalidliteral;
    for (const QChar c : rest)
        if (c < u'0' || c > u'9')
            return invalidliteral;
    // Five digits at most cannot overflow toInt, and the range check then turns away 65536 to
    // 99999.
    const int32_t value = rest.toInt();
    return value <= 65535 ? value : invalidliteral;
}

// The text between a prefix and a final suffix, when the text has both.
bool enclosed(const QString &upper, const QString &prefix, const QString &suffix, QString &between)
{
    if (upper.size() < prefix.size() + suffix.size() || !upper.startsWith(prefix) || !upper.endsWith(suffix))
        return false;
    between = upper.mid(prefix.size(), upper.size() - prefix.size() - suffix.size());
    return true;
}

} // namespace

int32_t parseliteral(const QString &text)
{
    const QString upper = text.toUpper();
    // Notations without content are refused first, because the hex and binary converters pad with
    // zeros and would take $ or H for 0.
    static const QStringList invalid = {
        "", "''", "A''", "H''", "B''", "D''", "\"\"", ".", "H", "$", "0X", "B", "0B", "%",
        "'", "\"", "A'", "H'", "B'", "D'"};
    if (invalid.contains(upper))
        return invalidliteral;

    QString between;
    // Characters come from the text itself, so that letter case counts.
    if (enclosed(upper, "'", "'", between) || enclosed(upper, "A'", "'", between) || enclosed(upper, "\"", "\"", between)) {
        // The upper-case copy finds the prefix, but the code comes from text: 'a' gives 97, not
        // 65.
        const int prefix = upper.startsWith(u'A') ? 2 : 1;
        return characterliteral(text.mid(prefix, text.size() - prefix - 1));
    }
    if (enclosed(upper, "H'", "'", between))
        return hexliteral(between);
    if (upper.startsWith("0X"))
        return hexliteral(upper.mid(2));
    if (upper.startsWith(u'$'))
        return hexliteral(upper.mid(1));
    // The prefixes 0X and $ are tested before this suffix and the binary forms after it: 0B1H is
    // hexadecimal 177, 0X1B is hexadecimal 27, and 0B1 is binary 1.
    if (upper.endsWith(u'H'))
        return hexliteral(upper.chopped(1));
    if (enclosed(upper, "B'", "'", between))
        return binaryliteral(between);
    if (upper.startsWith(u'%'))
        return binaryliteral(upper.mid(1));
    if (upper.startsWith("0B"))
        return binaryliteral(upper.mid(2));
    if (upper.endsWith(u'B'))
        return binaryliteral(upper.chopped(1));
    if (enclosed(upper, "D'", "'", between))
        return decimalliteral(between);
    if (upper.startsWith(u'.'))
        return decimalliteral(upper.mid(1));
    return decimalliteral(upper);
}

int32_t parsesignedliteral(const QString &text)
{
    if (!text.startsWith(u'-'))
        return parseliteral(text);
    const int32_t value = parseliteral(text.mid(1));
    // The marker is tested before the negation, so callers never see -100000.
    return value == invalidliteral ? invalidliteral : -value;
}

} // namespace kestrel
