// The statements that change the flow of the program, with the stacks of
// open While, For and If blocks.
#include "basic/compiler.h"

namespace kestrel {

void basiccompiler::resetblocks()
{
    whilestack.clear();
    forstack.clear();
    ifstack.clear();
}

QString basiccompiler::openblockmessage() const
{
    if (!whilestack.empty())
        return QStringLiteral(": Wend is missing.");
    if (!forstack.empty())
        return QStringLiteral(": Next is missing.");
    if (!ifstack.empty())
        return QStringLiteral(": Endif is missing.");
    return {};
}

bool basiccompiler::compileend()
{
    if (afterend)
        return fail(": Duplicate END statement.");
    afterend = true;
    emitcodeline("HLT");
    return true;
}

} // namespace kestrel
