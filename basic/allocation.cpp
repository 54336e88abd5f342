// Variable allocation below 0FF00H, the address and value comments, the
// variable map and the zeroing code of Dim lines.
#include "basic/compiler.h"

#include "common/numbertext.h"

#include <algorithm>

namespace kestrel {

namespace {

// Bytes taken by one element: 2 for integertype, 1 for any other type. Allocation, the sort key
// and the zeroing code all count with it.
int32_t typesize(basictype type)
{
    return type == integertype ? 2 : 1;
}

// The variables may take more than the 64 KB of the machine (their addresses
// are written as the last four hex digits), but their total stays far below
// the 32-bit range in which it is counted: an array that would take it past
// 1 GB is refused. Scalars add at most 2 bytes each and cannot reach it.
constexpr int64_t variablebyteslimit = int64_t{1} << 30;

// Zeroing more bytes than the machine has stores to no further cell, so the
// initialisation of a larger array stops after 64 KB.
constexpr int32_t initializedbyteslimit = 0x10000;

// The length of an array written in a Dim line: decimal digits without a
// sign, blank or leading zero, above 0; -1 for anything else.
int32_t arraylength(const QString &text)
{
    // At most nine digits pass, so toInt cannot overflow: the largest value is 999999999.
    if (text.isEmpty() || text.size() > 9 || text.front() == u'0')
        return -1;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return -1;
    return text.toInt();
}

} // namespace

QString asmhex4text(int32_t value)
{
    return QString::fromStdString(asmhex4(value));
}

QString asmhex2text(int32_t value)
{
    return QString::fromStdString(asmhex2(value));
}

QString hex4text(int32_t value)
{
    // Gives the digits for text that is read, such as the address comments and the variable map;
    // instruction operands go through asmhex4text.
    return QString::fromStdString(hex4(value));
}

void basiccompiler::appendheader()
{
    emitline("; Compiled with: " + env.title + " v" + env.version);
    emitline("; Microprocessor model: 8085");
    emitline("; Clock frequency: " + env.clockfrequency);
    emitline(";");
}

// Stacks each variable directly below the previous one: variablebytes grows by its size, and the
// negated total is its offset from FF00H. If an integer comes first it gets -2 (FEFEH); a short
// array of 10 after it gets -12 (FEF4H). The address is thus that of the lowest byte.
bool basiccompiler::declarevariable(const QString &name, const QString &type, const QString &scope)
{
    QString variablename = name;
    int32_t length = 0;
    // Either bracket selects the array path, so "x(" and "x)" are refused as arrays, not as plain
    // names.
    if (name.contains(u'(') || name.contains(u')')) {
        const qsizetype open = name.indexOf(u'(');
        if (!name.endsWith(u')') || open < 0)
            return fail(": Incorrect array declaration.");
        variablename = name.left(open);
        // For "buf(10)" open is 3 and the size 7, so 7 - 3 - 2 = 2 characters are taken: "10".
        const QString lengthtext = name.mid(open + 1, name.size() - open - 2);
        // Both checks run, as a refused name shows its own message first.
        const bool named = checkusername(variablename) && isidentifier(variablename);
        length = arraylength(lengthtext);
        // Counted in 64 bits, because 2 * 999999999 added to the total so far can pass the 32-bit
        // range before the limit is compared.
        if (!named || length <= 0 ||
            variablebytes + int64_t{typesize(typefromword(type))} * length > variablebyteslimit)
            return fail(": Incorrect array declaration.");
    } else if (!checkusername(name) || !isidentifier(name)) {
        return fail(": Incorrect variable name.");
    }
    variable entry;
    entry.name = variablename;
    entry.scope = scope.isEmpty() ? currentscope : scope;
    entry.arraylength = length;
    entry.type = typefromword(type);
    // A scalar has length 0 and still takes one element.
    variablebytes += typesize(entry.type) * std::max(length, 1);
    entry.addresscode = -variablebytes;
    variabletable.push_back(entry);
    // This index holds 1-based positions, while variablesbylowername below holds 0-based ones.
    indexfirst(variableindex, namescope{entry.name, entry.scope}, static_cast<int32_t>(variabletable.size()));
    variablenames.insert(entry.name);
    variablesbylowername[entry.name.toLower()].push_back(static_cast<int32_t>(variabletable.size()) - 1);
    // Only the first run makes room for counts; the final run reads them to choose its order, so
    // they must survive unchanged.
    if (!finalrun && usagecounts.size() < variabletable.size())
        usagecounts.resize(variabletable.size(), 0);

    // Indexed by the numeric value of the type, so the order must follow basictype.
    static const char *typeparts[] = {"", "(integer) ", "(short) ", "(boolean) "};
    const QString arraypart = length > 0 ? "(array " + name.mid(variablename.size() + 1).chopped(1) + ") " : QString();
    codeblocks.push_back({";       The address of '" + variablename + "' " + arraypart + typeparts[entry.type] + "(" +
                              entry.scope + ") is " + hex4text(0xFF00 + entry.addresscode) + "H (" +
                              QString::number(entry.addresscode) + ")",
                          0});
    addvariablemapline();
    return true;
}

// Describes the last entry of variabletable, so it has to run after the push and before the next
// one.
void basiccompiler::addvariablemapline()
{
    const variable &v = variabletable.back();
    variablemap += formatcolumns(10, 10, 10, 10, v.name, typeword(v.type), hex4text(0xFF00 + v.addresscode) + "H",
                                 v.scope) +
                   "\r\n";
}

// The first run allocates in declaration order, which makes variable i belong to declaration i and
// so ties usagecounts to the declarations. The final run uses those counts to place variables with
// a higher key closer to FF00H. The new entries are firstallocated up to, but not including,
// lastallocated.
bool basiccompiler::allocatevariables()
{
    firstallocated = lastallocated = static_cast<int32_t>(variabletable.size());
    // A declaration that fails returns before emitcodeblocks, so blocks of an earlier call may
    // still be here.
    codeblocks.clear();
    const QString savedscope = currentscope;
    const int32_t savedline = currentline;
    auto declare = [this](size_t i) {
        // Scope and line are set for each declaration, so that fail names its line. After a
        // failure they are not restored: compilebasic takes the error line from currentline.
        declaration &d = declarationlist[i];
        currentscope = d.scope;
        currentline = d.line;
        if (!declarevariable(d.name, d.type, {}))
            return false;
        codeblocks.back().order = static_cast<int32_t>(i) + 1;
        return true;
    };

    if (!finalrun) {
        for (size_t i = 0; i < declarationlist.size(); ++i)
            if (!declare(i))
                return false;
        firstrunvariables.clear();
        for (const variable &v : variabletable)
            firstrunvariables.push_back(v.name);
    } else {
        int32_t highest = 0;
        for (size_t i = 0; i < declarationlist.size(); ++i) {
            declaration &d = declarationlist[i];
            const int32_t usage = i < usagecounts.size() ? usagecounts[i] : 0;
            // With optimisation on, an integer used 8 times gets 8 / 4 = 2 plus 25 - 2 = 23, key
            // 25. Anything of 25 bytes or more gets no size bonus and ranks by use alone.
            d.optimizekey = roundhalfeven(usage / 4.0);
            if (settings.optimizevariables == 1 && !d.name.isEmpty()) {
                int32_t bytes = typesize(typefromword(d.type));
                if (const qsizetype open = d.name.indexOf(u'('); open >= 0)
                    bytes *= d.name.mid(open + 1).section(u')', 0, 0).toInt();
                if (bytes < 25)
                    d.optimizekey += 25 - bytes;
            }
            if (!d.name.isEmpty())
                highest = std::max(highest, d.optimizekey);
        }
        // Keys run downward and equal keys keep declaration order. Without optimisation there is a
        // single pass that ignores the keys.
        for (int32_t key = settings.optimizevariables == 1 ? highest : 0; key >= 0; --key)
            for (size_t i = 0; i < declarationlist.size(); ++i) {
                const declaration &d = declarationlist[i];
                if (d.name.isEmpty() || (settings.optimizevariables == 1 && d.optimizekey != key))
                    continue;
                if (!declare(i))
                    return false;
            }
    }
    currentscope = savedscope;
    currentline = savedline;
    emitcodeblocks();
    lastallocated = static_cast<int32_t>(variabletable.size());
    return true;
}

// Restores declaration order in the listing: the blocks were made in order of allocation, which
// the keys may have changed.
void basiccompiler::emitcodeblocks()
{
    std::stable_sort(codeblocks.begin(), codeblocks.end(),
                     [](const codeblock &a, const codeblock &b) { return a.order < b.order; });
    for (const codeblock &block : codeblocks)
        emitline(block.text);
    codeblocks.clear();
}

// Emits the zeroing code for a variable that is already allocated. A name it cannot split or
// resolve produces no code and is not reported as an error here.
bool basiccompiler::compiledim(const QString &name)
{
    int32_t count = 1;
    QString variablename = name;
    if (name.contains(u'(') || name.contains(u')')) {
        if (!name.endsWith(u')') || !name.contains(u'('))
            return true;
        variablename = name.left(name.indexOf(u'('));
        count = name.mid(name.indexOf(u'(') + 1).chopped(1).toInt();
    }
    const basictype type = referencetype(variablename);
    const reference where = referenceaddress(variablename);
    if (type == notype || !where.valid())
        return true;
    const int32_t bytes = typesize(type) * count;
    emitvariableinit(where.addresscode, bytes);
    return true;
}

// Writes one store per byte instead of a loop, going upward from the lowest address and
// overwriting A and HL. Every byte after the first adds two one-byte instructions, so 100 bytes
// take 6 + 99 * 2 = 204 bytes of code, which checkprogramsize counts.
void basiccompiler::emitvariableinit(int32_t addresscode, int32_t bytes)
{
    if (settings.initializevariables == 0)
        return;
    emitcodeline("MVI A,00H");
    emitcodeline("LXI H," + asmhex4text(0xFF00 + addresscode) + "H");
    emitcodeline("MOV M,A");
    for (int32_t i = 1; i < std::min(bytes, initializedbyteslimit); ++i) {
        emitcodeline("INX H");
        emitcodeline("MOV M,A");
    }
}

} // namespace kestrel
