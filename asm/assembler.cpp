/*
 * Assembles source bytes in two passes over one table of lines and then writes the results to
 * files. Pass 1 gives each line its address, its pattern and its label, and moves the location
 * counter by the line's size. Pass 2 sets the counter back to each line's address and turns
 * operands into bytes, so it can use labels defined further down. A line flagged in pass 1 is
 * skipped in pass 2, which leaves at most one error per line. The listing and image are built from
 * the finished table, and file errors are added after that.
 */
#include "asm/assembler.h"

#include "asm/asmoutput.h"
#include "asm/instructiontable.h"
#include "asm/linecrypt.h"
#include "asm/parsenumber.h"
#include "asm/sourcelines.h"
#include "common/filehelpers.h"
#include "common/settingsstore.h"

#include <QFile>

#include <cstdlib>
#include <limits>

namespace kestrel {

namespace {

using namespace std::string_view_literals;

namespace message {
constexpr char labeltoolong[] = "Labels can't be longer than 32 characters.";
constexpr char duplicatelabel[] = "Duplicate label.";
constexpr char unrecognized[] = "Unrecognized instruction.";
constexpr char badorg[] = "Invalid argument of the .ORG directive.";
constexpr char badds[] = "Invalid argument of the .DS directive.";
constexpr char badequ[] = "Invalid argument of the .EQU directive.";
constexpr char labelmissing[] = "Label missing.";
constexpr char badargument[] = "Invalid argument of the instruction.";
constexpr char baddb[] = "Invalid argument of the .DB directive.";
constexpr char baddw[] = "Invalid argument of the .DW directive.";
constexpr char addressoutofrange[] = "Address out of range.";
} // namespace message

// The location counter itself may reach this value, after a byte at FFFFH.
constexpr int32_t addresslimit = 65536; // no byte at or above 10000H

// Takes results computed in 64 bits, where sums and products of two 32-bit values cannot overflow.
// 70000 * 70000 = 4900000000 does not fit and becomes invalidvalue.
int32_t representable(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return invalidvalue;
    return static_cast<int32_t>(value);
}

// a / b rounded to the nearest integer, halves to the even one.
int64_t dividehalfeven(int64_t a, int64_t b)
{
    // Division cuts toward zero, and the remainder decides whether to step away from it. 7 / 2
    // gives 3 with a tie, and 3 is odd, so the result is 4; 5 / 2 gives 2 with a tie and stays 2.
    int64_t quotient = a / b;
    const int64_t twiceremainder = 2 * std::llabs(a % b);
    const int64_t divisor = std::llabs(b);
    // The direction comes from the operands' signs because the quotient may be 0: for -3 / 4 it is
    // 0, twice the remainder is 6, and the result is -1.
    if (twiceremainder > divisor || (twiceremainder == divisor && quotient % 2 != 0))
        quotient += (a < 0) != (b < 0) ? -1 : 1;
    return quotient;
}

// The sides are views, so the text that was split must outlive them.
struct expressionparts {
    char32_t op;
    asmview left;
    asmview right;
};

// Cut at the first occurrence of the first of "+", "-", "*", "/" whose first
// occurrence is neither the first nor the last character.
std::optional<expressionparts> splitexpression(asmview text)
{
    // This is a search order, not operator precedence: "2*3+1" is cut at the "+" into "2*3" and
    // "1", and the sides are not cut again. In "+5-2" the leading "+" is passed over and the "-"
    // cuts it into "+5" and "2".
    for (const char32_t op : U"+-*/"sv) {
        const size_t at = text.find(op);
        if (at != asmview::npos && at != 0 && at + 1 != text.size())
            return expressionparts{op, trimblanks(text.substr(0, at)), trimblanks(text.substr(at + 1))};
    }
    // A lone "$" becomes "$+0", so the location counter needs handling in one place only.
    if (text == U"$")
        return expressionparts{U'+', U"$", U"0"};
    return std::nullopt;
}

// The instruction part of a line cut into mnemonic and operands.
struct instructionparts {
    asmstring mnemonic; // upper case
    asmstring operandtext;
    asmstring a;
    asmstring b;
};

// "mvi a, 5" gives the mnemonic "MVI" and the operands "a" and "5". Operands keep their case,
// because a character literal stands for its exact code. Only the first comma cuts, so b holds all
// the rest of a longer list.
instructionparts splitinstruction(asmview instruction)
{
    instructionparts parts;
    instruction = trimblanks(instruction);
    const size_t blank = instruction.find(U' ');
    parts.mnemonic = uppercase(instruction.substr(0, blank));
    if (blank == asmview::npos)
        return parts;
    parts.operandtext = trimblanks(instruction.substr(blank));
    const asmview operands = parts.operandtext;
    const size_t comma = operands.find(U',');
    parts.a = trimblanks(operands.substr(0, comma));
    if (comma != asmview::npos)
        parts.b = trimblanks(operands.substr(comma + 1));
    return parts;
}

// An empty list gives one empty item, and "1,,2" gives three with an empty one in the middle.
std::vector<asmview> splititems(asmview list)
{
    std::vector<asmview> items;
    for (size_t start = 0;;) {
        const size_t comma = list.find(U',', start);
        // Without a further comma the length is npos - start, which substr() limits to the rest of
        // the text.
        items.push_back(trimblanks(list.substr(start, comma - start)));
        if (comma == asmview::npos)
            return items;
        start = comma + 1;
    }
}

bool isstringitem(asmview item)
{
    // More than three characters means at least two between the quotes. 'A' is already a character
    // item and passes unchanged.
    return item.size() > 3 && (item.front() == U'"' || item.front() == U'\'') && item.back() == item.front();
}

// DB and DW items: a string of more than one character becomes one
// character item per character ("HI" becomes 'H','I'). The cut ignores
// quotes, so a comma inside a string splits it.
asmstring expandlistitems(asmview list)
{
    asmstring result;
    const auto append = [&result](asmview item) {
        if (!result.empty())
            result += U',';
        result += item;
    };
    for (const asmview item : splititems(list)) {
        if (!isstringitem(item)) {
            append(item);
            continue;
        }
        for (const char32_t c : item.substr(1, item.size() - 2))
            append(asmstring{U'\'', c, U'\''});
    }
    return result;
}

// The value checks of the operand kinds: the value as its operand bytes
// take it (a negative one as its two's complement), or nothing when it is
// out of range.
std::optional<int32_t> checkbyte(int32_t v)
{
    // -1 becomes FFH and -128 becomes 80H. An expression without a value is refused only as long
    // as invalidvalue lies outside these ranges.
    if (v < -128 || v > 0xFF)
        return std::nullopt;
    return v < 0 ? v + 0x100 : v;
}

std::optional<int32_t> checkword(int32_t v)
{
    if (v < -32768 || v > 0xFFFF)
        return std::nullopt;
    return v < 0 ? v + 0x10000 : v;
}

// Unlike checkword(), which turns -1 into FFFFH, this refuses every negative value.
std::optional<int32_t> checkaddress(int32_t v)
{
    if (v < 0 || v > 0xFFFF)
        return std::nullopt;
    return v;
}

// The word must already be within 0 to FFFFH: 1234H is stored as 34H, 12H after the opcode.
std::vector<uint8_t> lowbytefirst(uint8_t opcode, int32_t word)
{
    return {opcode, static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

// Expects an upper-cased character; a small letter would not count as a label start.
bool islabelstart(char32_t c) { return (c >= U'A' && c <= U'Z') || c == U'_'; }

QString lineprogress(size_t line) { return "Line  " + QString::number(line); }

// The line counter of a pass shows its first and last line and, in between,
// a line every so many milliseconds; showing each line would cost more than
// assembling it.
constexpr qint64 lineprogressinterval = 10;

} // namespace

QString outputbase(const QString &sourcepath)
{
    // A path with another ending is kept whole, so "prog.txt" leads to "prog.txt.lst".
    return sourcepath.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive) ? sourcepath.chopped(4) : sourcepath;
}

QString generatehexsetting() { return getsetting(settings::generatehex); }

// ---- a run ----

void assembler::startrun(assemblymode mode, assemblyprogress *progress)
{
    // Everything a run leaves behind is cleared here, so no label, byte or error of the previous
    // run can show up in this one. generatehex belongs to the caller and stays.
    runmode = mode;
    runprogress = progress;
    lines.clear();
    labels.clear();
    labelindex.clear();
    errors.clear();
    errortotal = 0;
    locationcounter = 0;
    listing.clear();
    image.fill(0);
    lastaddress = -1;
    labellimit.reset();
    resetlinecrypt();
}

void assembler::showprogress(const QString &stage, const QString &line) const
{
    if (runmode == assemblymode::withprogress && runprogress) {
        runprogress->showprogress(stage, line);
        runprogress->yieldevents();
    }
}

void assembler::showlineprogress(const QString &stage, size_t line, size_t count)
{
    if (runmode != assemblymode::withprogress || !runprogress)
        return;
    if (line != 1 && line != count && progressclock.isValid() && progressclock.elapsed() < lineprogressinterval)
        return;
    showprogress(stage, lineprogress(line));
    progressclock.start();
}

void assembler::yieldevents() const
{
    // Depends only on the progress object, not on the mode, so a silent run also yields to events.
    if (runprogress)
        runprogress->yieldevents();
}

void assembler::addfailure(const QString &text)
{
    // assemblesource() replaces the error list at its end, so a failure entry must be added after
    // it. For the same reason the listing's error total does not include outputs that could not be
    // written.
    errors.push_back({0, 0, text});
    ++errortotal;
}

int32_t assembler::assemblesource(const QByteArray &bytes, assemblymode mode, assemblyprogress *progress)
{
    startrun(mode, progress);
    const std::vector<sourceline> source = splitsourcelines(bytes);
    // The table gets its full size before the passes, so source[i] and lines[i] are the same line
    // throughout.
    lines.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        lines[i].rawtext = source[i].bytes;
    yieldevents();
    for (size_t i = 0; i < lines.size(); ++i) {
        showlineprogress(QStringLiteral("Performing pass 1."), i + 1, lines.size());
        pass1(lines[i], static_cast<int32_t>(i + 1), source[i].text);
    }
    // Pass 2 starts only after pass 1 has seen the last line; otherwise a jump to a label further
    // down would find no value.
    yieldevents();
    for (size_t i = 0; i < lines.size(); ++i) {
        showlineprogress(QStringLiteral("Performing pass 2."), i + 1, lines.size());
        pass2(lines[i]);
    }
    yieldevents();
    // Needs the error total of both passes, since it prints that total at the end.
    listingresult result = buildlisting(lines, errortotal);
    listing = std::move(result.text);
    errors = std::move(result.errorlist);
    lastaddress = fillobjimage(lines, image);
    return errortotal;
}

int32_t assembler::assemblefile(const QString &sourcepath, assemblymode mode, assemblyprogress *progress)
{
    runprogress = progress; // for the progress shown before the run starts
    runmode = mode;
    yieldevents();
    showprogress(QStringLiteral("Loading source file."), QString());
    QFile file(sourcepath);
    if (!file.open(QIODevice::ReadOnly)) {
        // Clears the tables of the previous run, which would otherwise look like the result of
        // this one.
        startrun(mode, progress);
        addfailure("The file " + sourcepath + " could not be read.");
        return errortotal;
    }
    assemblesource(file.readAll(), mode, progress);
    writeoutputs(outputbase(sourcepath));
    return errortotal;
}

void assembler::writeoutputs(const QString &base)
{
    // A failed output is recorded and the remaining ones are still attempted.
    const auto check = [this](bool written, const QString &path) {
        if (!written)
            addfailure(filenotwritten(path));
    };
    showprogress(QStringLiteral("Writing LST file."), QString());
    check(replacefile(base + ".lst", listing), base + ".lst");
    yieldevents();
    showprogress(QStringLiteral("Writing OBJ file."), QString());
    // The OBJ file starts at address 0 whatever the first ORG is: a single byte at 0100H gives 257
    // bytes, the first 256 of them zero. With no bytes at all lastaddress is -1 and the file is
    // empty.
    const auto objsize = static_cast<qsizetype>(lastaddress + 1);
    check(replacefile(base + ".obj", QByteArray(reinterpret_cast<const char *>(image.data()), objsize)), base + ".obj");
    if (generatehex == QLatin1String("ON"))
        check(writehexfile(base + ".hex", image, lastaddress), base + ".hex");
}

int32_t assembler::assemblegenerated(const QString &basepath, assemblyprogress *progress)
{
    // Read before anything else, because both the deletion and the output stage decide by it
    // whether the HEX file is concerned.
    generatehex = generatehexsetting();
    const QString sourcepath = basepath + ".asm";
    deleteoutputs(sourcepath);
    const int32_t result = assemblefile(sourcepath, assemblymode::silent, progress);
    // The result also counts outputs that could not be written, so one failed file removes the
    // others as well.
    if (result != 0)
        deleteoutputs(sourcepath);
    return result;
}

void assembler::deleteoutputs(const QString &sourcepath) const
{
    const QString base = outputbase(sourcepath);
    deletefile(base + ".lst");
    deletefile(base + ".obj");
    if (generatehex == QLatin1String("ON"))
        deletefile(base + ".hex");
}

QString assembler::assemblererrorlist() const
{
    constexpr size_t shown = 10;
    QString text;
    if (errors.size() > shown)
        text = "Here is the list of the first 10 assembler errors:\r\n";
    for (size_t k = 0; k < std::min(errors.size(), shown); ++k)
        text += errors[k].text + "\r\n";
    return text;
}

// ---- labels and expressions ----

int32_t assembler::findlabel(asmview name) const
{
    // The index holds positions from 1, which leaves 0 free for "not found"; labels are only
    // appended during a run, so the positions stay valid.
    const auto found = labelindex.find(uppercase(name));
    return found == labelindex.end() ? 0 : found->second;
}

int32_t assembler::findsignedlabel(asmview text) const
{
    // Only one sign is dropped, and the caller must apply it to the value.
    if (text.starts_with(U'+') || text.starts_with(U'-'))
        text.remove_prefix(1);
    return findlabel(text);
}

void assembler::addlabel(asmstring name, int32_t line)
{
    // The name is copied into the table before it is moved into the index, and the size after the
    // append is the new label's position. The caller has to exclude duplicates, because emplace()
    // would keep the old entry.
    labels.push_back({name, line, invalidvalue});
    labelindex.emplace(std::move(name), static_cast<int32_t>(labels.size()));
}

int32_t assembler::operandside(asmview side) const
{
    // A label is tried before a number, so it wins when a text could be read as both. A signed
    // label is not recognised on this level.
    const int32_t label = findlabel(side);
    return label > 0 ? labels[static_cast<size_t>(label - 1)].value : parsenumber(side);
}

int32_t assembler::evaluateexpression(asmview text) const
{
    if (const int32_t label = findsignedlabel(text); label > 0) {
        const int64_t value = labels[static_cast<size_t>(label - 1)].value;
        return representable(text.starts_with(U'-') ? -value : value);
    }
    // The whole text is tried as a number before it is cut, so a sign or operator character that
    // belongs to a number or literal is not taken as an operator.
    if (const int32_t value = parsenumber(text); value < invalidvalue)
        return value;
    const std::optional<expressionparts> parts = splitexpression(text);
    // "$" counts only on the left: "$+3" is accepted and "3+$" is not.
    if (!parts || parts->right == U"$" || parts->left.empty() || parts->right.empty())
        return invalidvalue;
    // The counter is passed on as decimal digits. No label starts with a digit, so it is read as a
    // number.
    const int64_t left = parts->left == U"$" ? operandside(widen(std::to_string(locationcounter)))
                                             : operandside(parts->left);
    const int64_t right = operandside(parts->right);
    if (left >= invalidvalue || right >= invalidvalue)
        return invalidvalue;
    switch (parts->op) {
    case U'+': return representable(left + right);
    case U'-': return representable(left - right);
    case U'*': return representable(left * right);
    // Division by zero yields no value, and 7/2 yields 4 through the rounding.
    default: return right == 0 ? invalidvalue : representable(dividehalfeven(left, right));
    }
}

// ---- pass 1 ----

void assembler::flag(asmline &line, const char *message)
{
    // Each call counts one error and replaces the text, so callers return at once after flagging a
    // line.
    line.errortext = QString::fromLatin1(message);
    line.errorflag = true;
    ++errortotal;
}

int32_t assembler::labellengthlimit()
{
    // Read at most once per run, and only when a label longer than 32 characters turns up.
    if (!labellimit)
        labellimit = getsettingnum(settings::assemblerlabel32characterslimit);
    return *labellimit;
}

void assembler::pass1(asmline &line, int32_t number, asmview stored)
{
    // Set before any return, so empty and flagged lines have an address for the listing and for
    // pass 2 as well. An ORG line keeps the address from before its jump.
    line.address = locationcounter;
    line.cleantext = stripcomment(decryptline(stored));
    asmview text = line.cleantext;
    if (text.empty())
        return;
    asmstring upper = uppercase(text);
    // An EQU line may be indented: its leading blanks go, so that its label stands in the first
    // column. On other lines a leading blank means that there is no label.
    if (upper.find(U" EQU ") != asmstring::npos || upper.find(U" .EQU ") != asmstring::npos) {
        text = trimleadingblanks(text);
        upper = uppercase(text);
    }

    asmview instruction = text;
    int32_t label = 0;
    // The text is not empty here, so front() is valid. An instruction needs a blank before it:
    // "MOV A,B" in the first column is read as a label MOV followed by "A,B".
    if (islabelstart(upper.front())) {
        const size_t blank = upper.find(U' ');
        asmstring name = upper.substr(0, blank);
        // The colon is optional, so "LOOP:" and "LOOP" define the same label.
        if (name.ends_with(U':'))
            name.pop_back();
        instruction = blank == asmstring::npos ? asmview{} : text.substr(blank);
        // A line refused here or below defines no label and takes no space, so the next line gets
        // the same address.
        if (name.size() > 32 && labellengthlimit() == 1)
            return flag(line, message::labeltoolong);
        if (findlabel(name) > 0)
            return flag(line, message::duplicatelabel);
        // The label is entered without a value, so an EQU that refers to its own name finds none.
        addlabel(std::move(name), number);
        label = static_cast<int32_t>(labels.size());
    }

    instructionparts parts = splitinstruction(instruction);
    // Undoes the cut at the first comma: "DB 1,2,3" arrives as "1" and "2,3" and becomes "1,2,3"
    // again. The strings are expanded now so that both passes work on the same items.
    if ((isdbmnemonic(parts.mnemonic) || isdwmnemonic(parts.mnemonic)) && !parts.operandtext.empty()) {
        if (!parts.b.empty())
            parts.a += U',' + parts.b;
        parts.a = expandlistitems(parts.a);
        parts.b.clear();
    }
    formedpattern formed = formpattern(parts.mnemonic, parts.a, parts.b);
    line.pattern = std::move(formed.pattern);
    line.operand1 = std::move(formed.operand1);
    line.operand2 = std::move(formed.operand2);

    const patterninfo *info = findpattern(line.pattern);
    if (label > 0) {
        asmlabel &entry = labels[static_cast<size_t>(label - 1)];
        // An EQU label takes the operand's value instead of an address. If the operand uses a
        // label further down, the value stays open until pass 2.
        if (info && info->what == directive::equ) {
            line.operand2 = entry.name;
            const int32_t value = evaluateexpression(line.operand1);
            if (value < invalidvalue)
                entry.value = value;
        } else {
            // Must happen before sizeinstruction() moves the counter, or the label would point
            // behind its own line.
            entry.value = locationcounter;
        }
    }
    sizeinstruction(line);
}

void assembler::advance(asmline &line, int32_t size)
{
    // At FFFFH a one-byte instruction fits, since 65535 + 1 = 65536, but a two-byte one is
    // refused. The counter then stays where it is.
    if (locationcounter + size > addresslimit)
        return flag(line, message::addressoutofrange);
    locationcounter += size;
}

void assembler::sizeinstruction(asmline &line)
{
    // A line with only a label has nothing to measure.
    if (line.pattern.empty())
        return;
    const patterninfo *info = findpattern(line.pattern);
    if (!info)
        return flag(line, message::unrecognized);
    switch (info->what) {
    case directive::org: {
        // The value is needed at once to place the following lines, so ORG and DS can only use
        // labels that already have one in pass 1.
        const int32_t value = evaluateexpression(line.operand1);
        if (value < 0 || value > 0xFFFF)
            return flag(line, message::badorg);
        locationcounter = value;
        return;
    }
    case directive::ds: {
        const int32_t value = evaluateexpression(line.operand1);
        // The sum is taken in 64 bits so that a huge value cannot wrap around. At FFF0H, DS 15
        // leads to FFFFH and is accepted, while DS 16 is refused.
        if (value < 0 || int64_t{locationcounter} + value > 0xFFFF)
            return flag(line, message::badds);
        locationcounter += value;
        return;
    }
    // Only the items are counted here; their values are checked in pass 2, when all labels are
    // known.
    case directive::db: return advance(line, countitems(line.operand1, dbitemlimit));
    case directive::dw: return advance(line, 2 * countitems(line.operand1, dwitemlimit));
    case directive::equ:
    case directive::end: return;
    case directive::none: return advance(line, info->size());
    }
}

// ---- pass 2 ----

void assembler::pass2(asmline &line)
{
    // Gives "$" the same value as in pass 1.
    locationcounter = line.address;
    if (line.errorflag || line.pattern.empty())
        return;
    const patterninfo *info = findpattern(line.pattern);
    // Cannot be null: pass 1 flagged every line with an unknown pattern, and those have returned
    // above.
    if (info->what == directive::equ) {
        // Evaluated again for operands that were still open in pass 1. With COUNT EQU BASE+1 above
        // BASE EQU 4, COUNT becomes 5 only here, so a line above it that uses COUNT is still
        // flagged.
        const int32_t value = evaluateexpression(line.operand1);
        const int32_t label = findlabel(line.operand2);
        if (value == invalidvalue)
            return flag(line, message::badequ);
        if (label == 0)
            return flag(line, message::labelmissing);
        labels[static_cast<size_t>(label - 1)].value = value;
    }
    int32_t operandvalue = 0;
    // DB and DW hold a list instead of one expression, and encodelist() evaluates it item by item.
    if (info->what != directive::db && info->what != directive::dw && !line.operand1.empty()) {
        operandvalue = evaluateexpression(line.operand1);
        if (operandvalue == invalidvalue)
            return flag(line, message::badargument);
    }
    encodeinstruction(line, operandvalue);
}

void assembler::encodeinstruction(asmline &line, int32_t operandvalue)
{
    const patterninfo &info = *findpattern(line.pattern);
    switch (info.what) {
    case directive::db: return encodelist(line, false);
    case directive::dw: return encodelist(line, true);
    case directive::none: break;
    // ORG, DS, EQU and END produce no bytes.
    default: return;
    }
    std::optional<int32_t> v;
    // The number of bytes stored must match the size() that pass 1 added to the counter, or the
    // next line's address would overlap them or leave a gap.
    switch (info.operand) {
    case operandkind::none: line.objectbytes = {info.opcode}; return;
    case operandkind::byte:
        if (!(v = checkbyte(operandvalue)))
            return flag(line, message::badargument);
        line.objectbytes = {info.opcode, static_cast<uint8_t>(*v)};
        return;
    case operandkind::word:
        if (!(v = checkword(operandvalue)))
            return flag(line, message::badargument);
        line.objectbytes = lowbytefirst(info.opcode, *v);
        return;
    case operandkind::address:
        if (!(v = checkaddress(operandvalue)))
            return flag(line, message::badargument);
        line.objectbytes = lowbytefirst(info.opcode, *v);
        return;
    }
}

// DB items are bytes and DW items words in the ranges of checkbyte and
// checkword; at most 16 DB or 8 DW items.
void assembler::encodelist(asmline &line, bool words)
{
    const char *failure = words ? message::baddw : message::baddb;
    if (countitems(line.operand1, words ? dwitemlimit : dbitemlimit) == 0)
        return flag(line, failure);
    // Collected apart from the line, so a bad item leaves the line without any bytes. The space
    // reserved in pass 1 remains and stays zero in the image.
    std::vector<uint8_t> bytes;
    for (const asmview item : splititems(line.operand1)) {
        const int32_t value = evaluateexpression(item);
        const std::optional<int32_t> v = words ? checkword(value) : checkbyte(value);
        if (!v)
            return flag(line, failure);
        // DW 1234H stores 34H and then 12H; DB -1 stores FFH.
        bytes.push_back(static_cast<uint8_t>(*v & 0xFF));
        if (words)
            bytes.push_back(static_cast<uint8_t>(*v >> 8));
    }
    line.objectbytes = std::move(bytes);
}

} // namespace kestrel
