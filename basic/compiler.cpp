// The compile driver: the two runs, the passes in order, the first-error
// report, the success message and the output file.
#include "basic/compiler.h"

#include "asm/assembler.h"
#include "asm/instructiontable.h"
#include "asm/parsenumber.h"
#include "common/filehelpers.h"

#include <QFile>

namespace kestrel {

wordlist::wordlist(const QString &text) : words(text.split(u' ')) {}

const QString &wordlist::operator[](int n) const
{
    static const QString empty;
    return n >= 1 && n <= words.size() ? words[n - 1] : empty;
}

QString wordlist::from(int n) const
{
    const QString joined = words.join(u' ').trimmed();
    qsizetype position = 0;
    for (int i = 1; i < n && i <= words.size(); ++i)
        position += words[i - 1].size() + 1;
    return joined.mid(position);
}

basiccompiler::basiccompiler(dialogs &boxes, compilerenvironment environment, compileroptions options,
                             compilerhooks *hooks)
    : boxes(boxes), env(std::move(environment)), settings(options), hooks(hooks)
{
}

const compileresult &basiccompiler::runbasiccompiler(const QString &name, const QString &text)
{
    QString base = name;
    if (base.right(4).toLower() == QLatin1String(".bas"))
        base.chop(4);
    finalrun = false;
    QString message = compilebasic(base, text);
    if (finalrun)
        message = compilebasic(base, text);
    lastresult.message = message;
    if (lastresult.compileerrorline > 0)
        lastresult.compilerwarnings.clear();
    if (hooks)
        hooks->showcompilerwarnings(lastresult.compilerwarnings);

    const int32_t errorline = lastresult.compileerrorline;
    if (errorline > maintextlines() && includes.size() > 1) {
        for (size_t k = 1; k < includes.size(); ++k) {
            if (includes[k].lastline < errorline)
                continue;
            lastresult.includeerrorline = errorline - includes[k - 1].lastline - 3;
            const QString &path = includes[k].path;
            if (path.right(4).toLower() == QLatin1String(".bas")) {
                if (hooks)
                    hooks->showincludedfile(path, lastresult.includeerrorline);
            } else {
                boxes.mymsgbox("The syntax error is in the included file with assembler code:\r\n" + path +
                                   "\r\nin the line number " + QString::number(lastresult.includeerrorline) + "!",
                               msgerror);
            }
            break;
        }
    }
    return lastresult;
}

void basiccompiler::yieldonce()
{
    if (hooks)
        hooks->yieldonce();
}

QString basiccompiler::compilebasic(const QString &name, const QString &text)
{
    resetrun();
    addsourcetext(text);
    const bool ok = scanincludes() && (yieldonce(), scandeclarationheads()) && (yieldonce(), declarationpass()) &&
                    (yieldonce(), generatecode()) && (!finalrun || checkprogramsize());
    if (!ok) {
        lastresult.compileerrorline = currentline > static_cast<int32_t>(lines.size()) ? 1 : currentline;
        lastresult.compilerwarnings.clear();
        finalrun = false;
        return {};
    }
    yieldonce();
    if (!finalrun) {
        finalrun = true;
        return {};
    }
    countinstructionusage();
    const QString path = env.lastpath + name + ".asm";
    if (!writeoutput(path))
        return {};
    lastresult.outputpath = path;
    return "The compilation process was successful.\r\nTotal " + QString::number(outputlines.size()) +
           " lines of assembler source generated.\r\nOutput saved as " + path;
}

bool basiccompiler::writeoutput(const QString &path)
{
    // A failed write leaves the previous output in place.
    QString error;
    if (replacefile(path, lastresult.asmsource.toLatin1() + "\r\n", &error))
        return true;
    boxes.mymsgbox("The generated assembler source could not be written:\r\n" + path + "\r\n" + error, msgerror);
    return false;
}

void basiccompiler::resetrun()
{
    lines.clear();
    includes.clear();
    lastresult.asmsource.clear();
    outputlines.clear();
    stacklineindex = -1;
    labelcounter = 0;
    if (!finalrun) {
        runtimeflags.fill(false);
        usagecounts.clear();
        procused.clear();
        functionused.clear();
        subroutineused.clear();
        firstrunvariables.clear();
    }
    usernametable.clear();
    indexkeywords();
    currentscope.clear();
    currentline = 0;
    returnafterthen = false;
    variablebytes = 0;
    resetblocks();
    constanttable.clear();
    constantlookup.clear();
    constantsbylowername.clear();
    printliterals.clear();
    temptable.assign(1, temporary{});
    tempsearchstart = 1;
    subroutinetable.clear();
    subroutineindex.clear();
    proctable.clear();
    functiontable.clear();
    procsnamed.clear();
    functionsnamed.clear();
    labelline.clear();
    scopedlabelline.clear();
    insideproc = insidefunction = afterend = false;
    lastresult.compileerrorline = 0;
    lastresult.includeerrorline = 0;
    lastresult.outputpath.clear();
    variablemap.clear();
    variabletable.clear();
    variableindex.clear();
    variablenames.clear();
    variablesbylowername.clear();
    firstallocated = lastallocated = 0;
    lastresult.compilerwarnings.clear();
}

bool basiccompiler::fail(const QString &message)
{
    boxes.mymsgbox("Error in line " + QString::number(currentline) + message, msgerror);
    return false;
}

void basiccompiler::emitline(const QString &text)
{
    outputlines.append(text);
}

void basiccompiler::emitcodeline(const QString &text)
{
    outputlines.append(u'\t' + text);
}

void basiccompiler::emitlabelline(const QString &label, const QString &text)
{
    outputlines.append(label + ":\t" + text);
}

// The generated source is written in Latin-1, so a character beyond it in a
// line (an "ASM:" line, a comment) would silently become "?". Such a line is
// refused instead. The banner lines of an included file are the compiler's
// own and name the file's path, which is left as it is.
bool basiccompiler::checkwritable(int32_t linenumber)
{
    for (size_t k = 1; k < includes.size(); ++k) {
        const int32_t first = includes[k - 1].lastline + 1;
        if (linenumber >= first && linenumber < first + 3)
            return true;
        if (linenumber < first)
            break;
    }
    const QString &text = lines[static_cast<size_t>(linenumber) - 1].listtext;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() <= 0xFF)
            continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        return fail(": Character '" + text.mid(i, pair ? 2 : 1) + "' (U+" +
                    QString::number(code, 16).toUpper().rightJustified(4, u'0') +
                    ") can not be written to the assembler source, which holds Latin-1 characters only.");
    }
    return true;
}

bool basiccompiler::generatecode()
{
    emitcodeline("LXI H,0FF00H");
    stacklineindex = outputlines.size();
    emitcodeline("LXI SP,0FF00H");
    emitline("; User code start");

    indexlinelabels();
    currentscope = "global";
    const auto count = static_cast<int32_t>(lines.size());
    for (currentline = 1; currentline <= count; ++currentline) {
        const sourceline &line = lines[currentline - 1];
        if (currentscope == QLatin1String("global") && afterend && !line.linelabel.isEmpty())
            currentscope = line.linelabel;
        emitline("; " + QString::number(currentline) + ": " + line.listtext);
        if (!line.linelabel.isEmpty())
            emitlabelline(line.asmlabel, {});
        if (!compilestatement(wordlist(line.parsetext)) || !checkwritable(currentline))
            return false;
    }
    if (const QString open = openblockmessage(); !open.isEmpty()) {
        currentline = count + 1;
        fail(open);
        currentline = count;
        return false;
    }
    outputlines[stacklineindex] = "\tLXI SP," + asmhex4text(0xFF00 - variablebytes) + "H";

    emitline("; End of user code");
    emitcodeline("HLT");
    emitruntimeroutines();
    emitline("; End of listing");
    emitcodeline(".END");

    QString joined = outputlines.join("\r\n");
    joined.remove(";crypt_start\r\n;crypt_stop\r\n");
    lastresult.asmsource = joined;
    if (!checkrunparity())
        return false;
    writedebuglogs();
    return true;
}

namespace {

// A character's code, of a listing's bytes or of a generated line's text.
int codeof(char c) { return static_cast<unsigned char>(c); }
int codeof(QChar c) { return c.unicode(); }

// The BASIC line whose code a line of the generated source is: the number
// of the last "; N: " comment line before it; 0 before the first.
template <typename text>
int32_t basiclineofcomment(const text &line, int32_t previous)
{
    if (line.size() < 4 || codeof(line[0]) != ';' || codeof(line[1]) != ' ')
        return previous;
    int32_t number = 0;
    qsizetype i = 2;
    for (; i < line.size() && i < 12 && codeof(line[i]) >= '0' && codeof(line[i]) <= '9'; ++i)
        number = number * 10 + (codeof(line[i]) - '0');
    return i > 2 && i < line.size() && codeof(line[i]) == ':' ? number : previous;
}

} // namespace

// The size of an 8085 instruction follows from its mnemonic alone, so a
// generated source of instructions only is sized line by line. False when
// some line holds anything else (a directive of an "ASM:" line).
bool basiccompiler::sizebymnemonics(int64_t limit, codeextent &extent) const
{
    int32_t basicline = 0;
    for (const QString &line : outputlines) {
        if (line.startsWith(u';')) {
            basicline = basiclineofcomment(line, basicline);
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        const QString instruction = tab < 0 ? QString() : line.mid(tab + 1);
        if (instruction.isEmpty())
            continue;
        if (instruction == QLatin1String(".END"))
            break;
        const int32_t bytes = instructionbytes(instruction.section(u' ', 0, 0).toUpper());
        if (bytes == 0)
            return false;
        extent.end += bytes;
        if (extent.reachedat == 0 && extent.end > limit)
            extent.reachedat = std::max(basicline, 1);
    }
    return true;
}

// Any other source is sized by the assembler's own passes, so that "ASM:"
// lines count as the assembler will place them.
basiccompiler::codeextent basiccompiler::sizebyassembler(int64_t limit) const
{
    assembler sizing;
    sizing.assemblesource(lastresult.asmsource.toLatin1() + "\r\n");
    codeextent extent;
    int64_t location = 0;
    int32_t basicline = 0;
    for (const asmline &line : sizing.asmlinetable()) {
        basicline = basiclineofcomment(line.rawtext, basicline);
        const patterninfo *info = line.pattern.empty() ? nullptr : findpattern(line.pattern);
        if (!info)
            continue;
        const int32_t value = info->what == directive::org || info->what == directive::ds
                                  ? sizing.evaluateexpression(line.operand1)
                                  : 0;
        switch (info->what) {
        case directive::org:
            if (value >= 0 && value <= 0xFFFF)
                location = value;
            break;
        case directive::ds: location += value >= 0 && value < invalidvalue ? value : 0; break;
        case directive::db: location += countitems(line.operand1, dbitemlimit); break;
        case directive::dw: location += 2 * countitems(line.operand1, dwitemlimit); break;
        case directive::equ:
        case directive::end: break;
        case directive::none: location += info->size(); break;
        }
        extent.end = std::max(extent.end, location);
        if (extent.reachedat == 0 && location > limit)
            extent.reachedat = std::max(basicline, 1);
    }
    return extent;
}

// The code grows from 0000H upward and the variables lie below FF00H: a
// program whose code (runtime routines included) reaches the lowest
// variable, or passes FFFFH, would overwrite itself when it runs.
bool basiccompiler::checkprogramsize()
{
    const int64_t limit = 0xFF00 - int64_t{variablebytes};
    codeextent extent;
    if (!sizebymnemonics(limit, extent))
        extent = sizebyassembler(limit);
    if (extent.reachedat == 0)
        return true;
    const int64_t end = extent.end;
    QString text = "its code (" + QString::number(end) + " bytes";
    if (end > 0x10000)
        text += ") does not fit in the 65536 bytes of memory";
    else if (variablebytes > 0xFF00)
        text += ") reaches its variables (" + QString::number(variablebytes) +
                " bytes, more than the 65280 below FF00H)";
    else if (variablebytes > 0)
        text += ", 0000H to " + hex4text(static_cast<int32_t>(end - 1)) + "H) reaches its variables (" +
                QString::number(variablebytes) + " bytes, " + hex4text(0xFF00 - variablebytes) + "H to FEFFH)";
    else
        text += ", 0000H to " + hex4text(static_cast<int32_t>(end - 1)) + "H) reaches FF00H, where the stack starts";
    currentline = extent.reachedat;
    return fail(": Program too large: " + text + ".");
}

// The runs are coupled by table position: the final run's declaration i
// reads the first run's use count of variable i, and the heads keep their
// used flags by position. A final run that lists them differently would
// pair the wrong counts, so it is refused instead of passing unnoticed.
bool basiccompiler::checkrunparity()
{
    if (!finalrun)
        return true;
    bool same = declarationlist.size() == firstrunvariables.size() && proctable.size() == procused.size() &&
                functiontable.size() == functionused.size() && subroutinetable.size() == subroutineused.size();
    for (size_t i = 0; same && i < declarationlist.size(); ++i) {
        const QString &name = declarationlist[i].name;
        same = name.isEmpty() || name.section(u'(', 0, 0) == firstrunvariables[i];
    }
    if (same)
        return true;
    currentline = static_cast<int32_t>(lines.size());
    return fail(": Internal error: the final compiler run differs from the first one.");
}

} // namespace kestrel
