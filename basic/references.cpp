// The two resolvers of operand texts: a variable name or an array element
// (the array name, "(", a constant index or an index variable, ")").
#include "basic/compiler.h"

namespace kestrel {

namespace {

// An Integer element takes two bytes and one of another type a single byte; resolve scales an
// index by this size.
int32_t elementsize(basictype type)
{
    return type == integertype ? 2 : 1;
}

// A constant index: exactly the decimal text of its value, 0 or more.
bool constantindex(const QString &text, int64_t &value)
{
    // The ten-digit limit keeps toLongLong from overflowing, and refusing a leading zero means "0"
    // passes but "07" does not.
    if (text.isEmpty() || text.size() > 10 || (text.size() > 1 && text.front() == u'0'))
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    value = text.toLongLong();
    return true;
}

} // namespace

// A text that cannot be resolved gives back the result as it was constructed, so callers tell
// failure by its type and no error is raised here.
basiccompiler::resolved basiccompiler::resolve(const QString &text)
{
    resolved result;
    if (variabletable.empty())
        return result;
    if (!text.contains(u'(') && !text.contains(u')')) {
        // findvariable counts from 1 and gives 0 for no match, hence the index - 1 on each table
        // access.
        if (const int32_t index = findvariable(text)) {
            result.type = variabletable[index - 1].type;
            result.where.addresscode = variabletable[index - 1].addresscode;
        }
        return result;
    }
    const qsizetype open = text.indexOf(u'(');
    if (!text.endsWith(u')') || open < 0)
        return result;
    const int32_t arrayindex = findvariable(text.left(open));
    const QString indextext = text.mid(open + 1, text.size() - open - 2);
    const int32_t indexvariable = findvariable(indextext);
    if (arrayindex == 0)
        return result;
    const variable &array = variabletable[arrayindex - 1];
    const int32_t size = elementsize(array.type);
    int64_t index = 0;
    if (constantindex(indextext, index)) {
        // The element's end may reach code 0 but not pass it. For an Integer array at code -20,
        // index 9 ends at 0 and resolves to -2, while index 10 would end at 2 and stays
        // unresolved.
        if (array.addresscode + (index + 1) * size <= 0) {
            result.type = array.type;
            result.where.addresscode = static_cast<int32_t>(array.addresscode + index * size);
        }
        return result;
    }
    if (indexvariable != 0) {
        const variable &indexvar = variabletable[indexvariable - 1];
        // An index variable's value is unknown while compiling, so the array's code, the index's
        // code and its type are handed on instead of one address.
        if (indexvar.type == integertype || indexvar.type == shorttype) {
            result.type = array.type;
            result.where.indexed = true;
            result.where.arraycode = array.addresscode;
            result.where.indexcode = indexvar.addresscode;
            result.where.indextype = indexvar.type;
        }
    }
    return result;
}

basictype basiccompiler::referencetype(const QString &text)
{
    return resolve(text).type;
}

basiccompiler::reference basiccompiler::referenceaddress(const QString &text)
{
    return resolve(text).where;
}

} // namespace kestrel
