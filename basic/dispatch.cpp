// The statement dispatch: every source line is recognised by the pattern of
// its words and handed to the generator of its statement.
#include "basic/compiler.h"

namespace kestrel {

bool basiccompiler::compilestatement(const wordlist &w)
{
    const QString &w1 = w[1];
    if (w1 == QLatin1String("Dim") && w[3] == QLatin1String("As") && typefromword(w[4]) != notype && w[5].isEmpty())
        return !finalrun || compiledim(w[2]);
    if ((w1 == QLatin1String("Include") || w1 == QLatin1String("IncludeASM")) && !w[2].isEmpty())
        return true;
    if (w1 == QLatin1String("Const") && w[3] == QLatin1String("=") && !w[4].isEmpty() && w[5].isEmpty())
        return true;
    if (w1 == QLatin1String("End") && w[2].isEmpty())
        return compileend();
    if (w1.isEmpty())
        return true;
    return fail(": Syntax error.");
}

} // namespace kestrel
