/*
 * Builds and searches one global keyword list, which also feeds the panes that colour the words. A
 * build resets the list, adds the built-in words and is then closed, and closing stores the word
 * count. A count of 0 therefore means "still building", and the search and the log both behave
 * differently in that state. Words added after closing go behind the built-in ones.
 */
#include "asm/asmkeywords.h"

#include "common/developerflags.h"

namespace kestrel {

const QStringList &builtinasmkeywords()
{
    static const QStringList words = QStringLiteral(
        "MOV MVI LXI STAX LDAX STA LDA SHLD LHLD XCHG PUSH POP XTHL SPHL INX DCX INR DCR ADD ADI ADC ACI DAD "
        "SUB SUI SBB SBI JMP JC JNC JZ JNZ JP JM JPE JPO PCHL CALL CC CNC CZ CNZ CP CM CPE CPO RET RC RNC RZ "
        "RNZ RP RM RPE RPO RST IN OUT ANA ANI XRA XRI ORA ORI CMP CPI RLC RRC RAL RAR CMA STC CMC DAA EI DI "
        "NOP HLT RIM SIM ORG EQU DB DEFB DW DEFW DS DEFS END").split(' ');
    return words;
}

void resetasmkeywords()
{
    asmkeywords = {};
    asmkeywordlog = {};
}

int findasmkeyword(const QString &word)
{
    const QStringList &words = asmkeywords.words;
    const int builtin = asmkeywords.builtincount;
    // During a build the whole list is searched, so a repeated word is refused whatever its case.
    if (builtin == 0) {
        for (int i = 0; i < words.size(); ++i)
            if (words[i].compare(word, Qt::CaseInsensitive) == 0)
                return i + 1;
        return 0;
    }
    // Later words come first. With 89 built-in words and nothing added, "mov" gives 1 here and
    // "MOV" gives 0.
    for (int i = builtin; i < words.size(); ++i)
        if (words[i].compare(word, Qt::CaseInsensitive) == 0)
            return i + 1;
    // Once closed, a built-in word is only found in another spelling.
    for (int i = 0; i < builtin && i < words.size(); ++i)
        if (words[i].compare(word, Qt::CaseInsensitive) == 0 && words[i] != word)
            return i + 1;
    return 0;
}

void addasmkeyword(keywordsink *control, const QString &word)
{
    if (findasmkeyword(word) > 0) {
        asmkeywordlog.text += "keyword blocked (main): " + word + "\r\n";
        return;
    }
    // The list takes the word even without a control, so resendasmkeywords() can supply a pane
    // that opens later.
    asmkeywords.words.append(word);
    if (control)
        control->addkeyword(word);
    if (asmkeywords.builtincount == 0)
        asmkeywordlog.pending += "keyword (main): " + word + "\r\n";
}

void listasmkeywords(keywordsink *control)
{
    for (const QString &word : builtinasmkeywords())
        addasmkeyword(control, word);
}

void initasmkeywords(keywordsink *sourcepane)
{
    resetasmkeywords();
    listasmkeywords(sourcepane);
}

void closeasmkeywords()
{
    // Words added before this call count as built-in.
    asmkeywords.builtincount = static_cast<int>(asmkeywords.words.size());
    if (developerflags.loadlogmode == 1) {
        // Refusals were written straight to text, so the accepted words are put in front of them,
        // with a blank line between only when there were refusals.
        if (!asmkeywordlog.text.isEmpty())
            asmkeywordlog.pending += "\r\n";
        asmkeywordlog.text = asmkeywordlog.pending + asmkeywordlog.text;
        asmkeywordlog.pending.clear();
    } else {
        asmkeywordlog = {};
    }
}

void resendasmkeywords(keywordsink *listingpane)
{
    if (!listingpane)
        return;
    for (const QString &word : asmkeywords.words)
        listingpane->addkeyword(word);
}

} // namespace kestrel
