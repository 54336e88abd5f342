// The type checks of constants: a literal or a named constant, tested
// against the range of a BASIC type and rewritten as unsigned decimal text.
#include "basic/compiler.h"

#include "basic/literals.h"

namespace kestrel {

bool basiccompiler::checkconstant(QString &text, basictype type)
{
    if (const int32_t index = findconstant(text); index > 0)
        text = constanttable[index - 1].value;
    int32_t value = parsesignedliteral(text);
    if (type == booleantype) {
        const QString upper = text.toUpper();
        if (upper == QLatin1String("TRUE"))
            value = 1;
        else if (upper == QLatin1String("FALSE"))
            value = 0;
    }
    struct range {
        int32_t low, high, wrap;
        const char *name;
    };
    static const range ranges[] = {{}, {-32768, 65535, 65536, "Integer"}, {-128, 255, 256, "Short"}, {0, 1, 0, "Boolean"}};
    const range &r = ranges[type];
    if (value < r.low || value > r.high)
        return fail(": Argument '" + text.trimmed() + "' is not a valid " + r.name + " type constant.");
    if (type == booleantype)
        value = value == 1 ? 255 : 0;
    else if (value < 0)
        value += r.wrap;
    text = QString::number(value);
    return true;
}

} // namespace kestrel
