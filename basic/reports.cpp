// The compiler's reports (the variable map and the instruction statistics)
// and the developer's debug logs.
#include "basic/compiler.h"

#include "common/developerflags.h"
#include "common/filehelpers.h"

#include <QHash>


namespace kestrel {

namespace {

// The 80 mnemonics; a blank marks those with operands, and "RP" ends with
// CR LF so that it does not count inside "RPE" or "RPO".
const QStringList &mnemonictable()
{
    // The list is built once, on the first call. Its order is also the index order of
    // mnemoniccounts, so a changed order or length must be matched in the loops over 80 entries.
    static const QStringList table = [] {
        QStringList list;
        const QString withoperands = QStringLiteral(
            "ACI ADC ADD ADI ANA ANI CALL CC CM CMP CNC CNZ CP CPE CPI CPO CZ DAD DCR DCX IN INR INX JC JM JMP "
            "JNC JNZ JP JPE JPO JZ LDA LDAX LHLD LXI MOV MVI ORA ORI OUT POP PUSH RST SBB SBI SHLD STA STAX SUB "
            "SUI XRA XRI");
        const QStringList operands = withoperands.split(u' ');
        const QStringList all = QStringLiteral(
            "ACI ADC ADD ADI ANA ANI CALL CC CM CMA CMC CMP CNC CNZ CP CPE CPI CPO CZ DAA DAD DCR DCX DI EI HLT IN "
            "INR INX JC JM JMP JNC JNZ JP JPE JPO JZ LDA LDAX LHLD LXI MOV MVI NOP ORA ORI OUT PCHL POP PUSH RAL "
            "RAR RC RET RIM RLC RM RNC RNZ RP RPE RPO RRC RST RZ SBB SBI SHLD SIM SPHL STA STAX STC SUB SUI XCHG "
            "XRA XRI XTHL").split(u' ');
        // The blank keeps a short mnemonic from matching the start of a longer one: "IN " does not
        // count inside "INR" or "INX".
        for (const QString &mnemonic : all)
            list << (operands.contains(mnemonic) ? mnemonic + u' ' : mnemonic == QLatin1String("RP") ? QStringLiteral("RP\r\n") : mnemonic);
        return list;
    }();
    return table;
}

} // namespace

// Gives the length in bytes of an instruction, or 0 for a mnemonic that is not in the table. The
// name must come without the blank or line end that mnemonictable adds.
int32_t instructionbytes(const QString &mnemonic)
{
    static const QHash<QString, int32_t> sizes = [] {
        QHash<QString, int32_t> table;
        // Each mnemonic starts with one byte; the two loops below overwrite the entries that carry
        // a byte or a word operand, so they must run after this one.
        for (const QString &entry : mnemonictable())
            table.insert(entry.trimmed(), 1);
        for (const char *name : {"ACI", "ADI", "ANI", "CPI", "IN", "MVI", "ORI", "OUT", "SBI", "SUI", "XRI"})
            table.insert(QString::fromLatin1(name), 2);
        for (const char *name : {"CALL", "CC", "CM", "CNC", "CNZ", "CP", "CPE", "CPO", "CZ", "JC", "JM", "JMP", "JNC",
                                 "JNZ", "JP", "JPE", "JPO", "JZ", "LDA", "LHLD", "LXI", "SHLD", "STA"})
            table.insert(QString::fromLatin1(name), 3);
        return table;
    }();
    return sizes.value(mnemonic);
}

namespace {

// Cuts the text to n characters and pads it to n, so a column takes n + 2 characters with its "
// |".
QString reportcolumn(const QString &text, int n)
{
    return text.left(n).leftJustified(n) + " |";
}

// Unlike reportcolumn this does not cut, so a longer text stays whole and pushes the closing bar
// to the right.
QString reportcolumn50(const QString &text)
{
    return text.leftJustified(50) + " |";
}

QString reportnumber(int64_t number, int n)
{
    return reportcolumn(QString::number(number), n);
}

void writelog(const QString &path, const QStringList &rows)
{
    replacefile(path, (rows.join("\r\n") + "\r\n").toLatin1());
}

} // namespace

// Lays four texts out in columns. A text too long for its column is never cut: it gets one blank
// after it, and the overrun is carried on and taken from the padding of the next columns.
QString formatcolumns(int w1, int w2, int w3, int w4, const QString &t1, const QString &t2, const QString &t3,
                      const QString &t4)
{
    QString result;
    int carry = 0;
    const int widths[] = {w1, w2, w3, w4};
    const QString *texts[] = {&t1, &t2, &t3, &t4};
    for (int k = 0; k < 4; ++k) {
        const int length = static_cast<int>(texts[k]->size());
        if (carry + length < widths[k]) {
            result += *texts[k] + QString(widths[k] - carry - length, u' ');
            carry = 0;
        } else {
            result += *texts[k] + u' ';
            // With widths of 10 and 10, a first text of 12 characters leaves a carry of 3; a
            // second text of 5 is then padded by 2, and the next column starts at 20 as planned.
            carry += length - widths[k] + 1;
        }
    }
    // Columns of width 0 with empty texts still add a blank each, which goes here with the padding
    // of the last text.
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

QString basiccompiler::variablemapreport() const
{
    return formatcolumns(10, 10, 10, 10, "Name", "Type", "Address", "Scope") + "\r\n" + QString(40, u'-') + "\r\n" +
           variablemap;
}

// Counts the mnemonics in the assembler text of lastresult and stores the counts that
// instructionusagereport prints, so it has to run first.
void basiccompiler::countinstructionusage()
{
    const QStringList &table = mnemonictable();
    usagetotal = 0;
    for (int i = 0; i < 80; ++i) {
        // The TAB in front ties the match to the start of an instruction, so that a mnemonic
        // within a label or a longer word is not counted.
        const QString find = u'\t' + table[i];
        int32_t count = 0;
        for (qsizetype at = lastresult.asmsource.indexOf(find); at >= 0;
             at = lastresult.asmsource.indexOf(find, at + find.size()))
            ++count;
        mnemoniccounts[i] = count;
        usagetotal += count;
    }
}

QString basiccompiler::instructionusagereport() const
{
    const QStringList &table = mnemonictable();
    QString text = "Total: " + QString::number(usagetotal) + " instructions used.\r\n" + QString(40, u'-') + "\r\n" +
                   formatcolumns(15, 10, 0, 0, "Instruction", "Number", "", "") + "\r\n" + QString(26, u'-') + "\r\n";
    // Two passes over the same table put the used instructions first and those with a count of 0
    // after them, each group in table order.
    for (const bool used : {true, false})
        for (int i = 0; i < 80; ++i)
            if ((mnemoniccounts[i] > 0) == used)
                text += formatcolumns(15, 10, 0, 0, table[i].trimmed(), QString::number(mnemoniccounts[i]), "", "") +
                        "\r\n";
    return text;
}

// Writes nothing unless the flag is exactly 1. A run that is not the final one leaves just the
// listing log, under its own pass 1 name; the final run writes that listing under another name and
// adds the line and declaration logs.
void basiccompiler::writedebuglogs()
{
    if (developerflags.debugtxtfiles != 1)
        return;
    // The rule's length is the sum of the columns with 2 more for each bar: 6 + 50 + 4 gives 60. A
    // changed width needs a new rule length, here and in the two tables below.
    QStringList rows{reportcolumn("#", 6) + reportcolumn50("xlistingline"), QString(60, u'-')};
    for (qsizetype i = 0; i < outputlines.size(); ++i)
        rows << reportnumber(i + 1, 6) + reportcolumn50(QString(outputlines[i]).replace(u'\t', QString(8, u' ')));
    if (!finalrun) {
        writelog(env.lastpath + "8085_debug_adr_log_pass1.txt", rows);
        return;
    }
    writelog(env.lastpath + "8085_debug_adr_log.txt", rows);

    rows = QStringList{reportcolumn("xlinelabel2", 16) + reportcolumn("xlinelabel1", 11) +
                           reportcolumn("xlinelabelscope", 16) + reportcolumn("xlinija", 50) + reportcolumn50("xlinijafull"),
                       QString(153, u'-')};
    for (const sourceline &line : lines)
        rows << reportcolumn(line.linelabel, 16) + reportcolumn(line.asmlabel, 11) + reportcolumn(line.linescope, 16) +
                    reportcolumn(line.parsetext, 50) + reportcolumn50(line.listtext);
    writelog(env.lastpath + "8085_debug_lin_log.txt", rows);

    rows = QStringList{reportcolumn("declpreparebrj", 14) + reportcolumn("declpreparescp", 14) +
                           reportcolumn("declprepareime", 14) + reportcolumn("declpreparetip", 14) +
                           reportcolumn("declprepareuse", 14) + reportcolumn("xpromused", 9),
                       QString(91, u'-')};
    for (size_t i = 0; i < declarationlist.size(); ++i) {
        const declaration &d = declarationlist[i];
        // usagecounts can be shorter than the declaration list; a declaration without a count is
        // logged as 0.
        const int32_t usage = i < usagecounts.size() ? usagecounts[i] : 0;
        rows << reportnumber(d.line, 14) + reportcolumn(d.scope, 14) + reportcolumn(d.name, 14) +
                    reportcolumn(d.type, 14) + reportnumber(d.optimizekey, 14) + reportnumber(usage, 9);
    }
    writelog(env.lastpath + "8085_debug_declaration_optim_log.txt", rows);
}

} // namespace kestrel
