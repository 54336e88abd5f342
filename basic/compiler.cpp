// The compile driver: the two runs, the passes in order, the first-error
// report, the success message and the output file.
#include "basic/compiler.h"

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
                    (yieldonce(), generatecode());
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
    currentscope.clear();
    currentline = 0;
    returnafterthen = false;
    variablebytes = 0;
    resetblocks();
    constanttable.clear();
    printliterals.clear();
    temptable.assign(1, temporary{});
    tempsearchstart = 1;
    subroutinetable.clear();
    proctable.clear();
    functiontable.clear();
    insideproc = insidefunction = afterend = false;
    lastresult.compileerrorline = 0;
    lastresult.includeerrorline = 0;
    lastresult.outputpath.clear();
    variablemap.clear();
    variabletable.clear();
    variableindex.clear();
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

bool basiccompiler::generatecode()
{
    emitcodeline("LXI H,0FF00H");
    stacklineindex = outputlines.size();
    emitcodeline("LXI SP,0FF00H");
    emitline("; User code start");

    currentscope = "global";
    const auto count = static_cast<int32_t>(lines.size());
    for (currentline = 1; currentline <= count; ++currentline) {
        const sourceline &line = lines[currentline - 1];
        if (currentscope == QLatin1String("global") && afterend && !line.linelabel.isEmpty())
            currentscope = line.linelabel;
        emitline("; " + QString::number(currentline) + ": " + line.listtext);
        if (!line.linelabel.isEmpty())
            emitlabelline(line.asmlabel, {});
        if (!compilestatement(wordlist(line.parsetext)))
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
