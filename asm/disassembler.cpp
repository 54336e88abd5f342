/*
 * Decodes a memory image into 8085 assembly text by way of a temporary work file. Pass 1 decodes
 * forward and writes one fixed-column line per instruction, while jump and call targets collect as
 * numbered labels. A target may lie before or after the line that names it, so labels are placed
 * only after the whole range is decoded: they are sorted by address and pass 2 merges them into
 * the reread lines in a single walk. The walks find addresses and fields by column, so a change to
 * the line layout of pass 1 must be matched in the column constants and lineaddress.
 */
#include "asm/disassembler.h"

#include "common/dialogs.h"
#include "common/numbertext.h"
#include "engine/cpu/instructiontext.h"
#include "engine/cpu/opcodetable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <numeric>

namespace kestrel {

namespace {

// Both modes of header() return this many lines. The walks over the work file skip by this count,
// so a changed header must change it too.
constexpr int headerlines = 5;
constexpr int labelcolumn = 24;   // the label field starts at column 25
constexpr int textcolumn = 32;    // the instruction text at column 33
constexpr int bytescolumns = 12;  // columns 13-24
constexpr qint64 lineprogressinterval = 10; // ms between two showings of the line counter

void showline(assemblyprogress &progress, int32_t count)
{
    progress.showprogress(QStringLiteral("Performing pass 1."), "Line  " + QString::number(count));
    progress.yieldevents();
}

const std::string listingdashes(50, '-');
const std::string sourcedashes = ";" + std::string(49, '-');

std::vector<std::string> header(disasmmode mode)
{
    if (mode == disasmmode::source)
        return {sourcedashes, ";8085 DISASSEMBLER LISTING", ";Label  Instruction", sourcedashes, ""};
    return {listingdashes, "8085 DISASSEMBLER LISTING", "Line   Addr Opcodes     Label   Instruction", listingdashes, ""};
}

// The last four decimal digits, zero-filled.
std::string fourdigits(int32_t number)
{
    // A number has at least one digit, so three zeros are enough: 7 becomes 0007. From 10000 on
    // the front digits are lost, and 12345 gives 2345.
    std::string text = std::to_string(number);
    text.insert(0, 3, '0');
    return text.substr(text.size() - 4);
}

bool isjumporcall(uint8_t op)
{
    // The mask 0xC7 drops bits 3 to 5, which hold the condition: 0xCA (JZ) becomes 0xC2 and 0xDC
    // (CC) becomes 0xC4.
    return op == 0xC3 || op == 0xCD || (op & 0xC7) == 0xC2 || (op & 0xC7) == 0xC4;
}

// Operand bytes past FFFF read as 0 instead of wrapping round to address 0000.
uint8_t cell(const memoryimage &cells, int32_t address) { return address <= 0xFFFF ? cells[address] : 0; }

bool writeline(QIODevice &device, const std::string &line)
{
    const std::string ended = line + "\r\n";
    return device.write(ended.data(), static_cast<qint64>(ended.size())) == static_cast<qint64>(ended.size());
}

// The next line without its line end; false at the end of the device.
bool readline(QIODevice &device, std::string &line)
{
    if (device.atEnd())
        return false;
    QByteArray bytes = device.readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// The address stands in columns 8 to 11 of a work line. A shorter line gives -1, which is below
// every label target and so matches none.
int32_t lineaddress(const std::string &line) { return line.size() >= 11 ? parsehex4(line.substr(7, 4)) : -1; }

} // namespace

std::string disasmlabelname(int32_t number)
{
    std::string name(1, 'L');
    // fourdigits would cut 10001 to 0001, the name of label 1, so longer numbers are written out
    // in full.
    name += number < 10000 ? fourdigits(number) : std::to_string(number);
    return name;
}

disasmloadresult loaddisasmobj(const QString &path, disasmprogram &program)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {false, "The file " + path + " could not be read.", msgerror};
    if (info.size() > 65536)
        return {false, QStringLiteral("The size of the selected file is greater than 64K."), msginfo};
    if (info.size() == 0)
        return {false, QStringLiteral("The size of the selected file is zero."), msginfo};
    QFile file(path);
    QByteArray bytes;
    // Asks for one byte more than the limit, so a file that grew after the size check is noticed.
    // A failed open leaves bytes empty and ends in the same message.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(65537);
    if (bytes.isEmpty() || bytes.size() > 65536)
        return {false, "The file " + path + " could not be read.", msgerror};
    // The program is touched only from here on, after the last check. Clearing first keeps the
    // cells beyond a shorter new image at 0.
    program.disasmbuffer.fill(0);
    std::copy(bytes.begin(), bytes.end(), program.disasmbuffer.begin());
    program.disasmlength = static_cast<int32_t>(bytes.size());
    program.disasmstart = 0;
    return {true, {}, 0};
}

disasmloadresult loaddisasmhex(const QString &path, disasmprogram &program)
{
    // Reading into a separate image keeps the caller's program intact when the file turns out to
    // be bad.
    const auto hexbuffer = std::make_unique<memoryimage>();
    const hexreadresult result = readhexfile(path, *hexbuffer);
    if (result.size < 1)
        return {false, result.message, msgerror};
    program.disasmbuffer = *hexbuffer;
    program.disasmlength = result.size;
    program.disasmstart = 0;
    return {true, {}, 0};
}

int32_t disassembler::disasmlabel(uint16_t target)
{
    // The number is the count of labels plus one, so label n always sits at labels[n - 1]. A
    // target seen before keeps its first number.
    const auto [found, added] = labelnumbers.try_emplace(target, static_cast<int32_t>(labels.size()) + 1);
    if (added)
        labels.push_back(target);
    return found->second;
}

disassembler::instruction disassembler::disassembleone(const memoryimage &cells, uint16_t address, disasmmode mode)
{
    const uint8_t op = cells[address];
    const uint8_t byte2 = cell(cells, address + 1), byte3 = cell(cells, address + 2);
    instruction result{instructiontext(op, byte2, byte3), opcodetable[op].length};
    if (isjumporcall(op)) {
        // Only the mnemonic survives; the numeric operand gives way to a label name. The low byte
        // comes first, so C3 00 10 targets 1000H and, as the first label, reads JMP L0001.
        const std::string mnemonic = result.text.substr(0, result.text.find(' '));
        result.text = mnemonic + " " + disasmlabelname(disasmlabel(static_cast<uint16_t>(byte2 | byte3 << 8)));
    } else if (isundocumented(op) && mode == disasmmode::source) {
        result.text = ".DB " + asmhex2(op) + "H ;UNRECOGNIZED";
    }
    return result;
}

bool disassembler::disassemble(const disasmprogram &program, disasmmode mode, QIODevice &out,
                               assemblyprogress *progress)
{
    // Labels left from an earlier run or from direct calls of disassembleone would otherwise shift
    // the numbering and show up in this result.
    labels.clear();
    labelnumbers.clear();
    byaddress.clear();
    failure.clear();
    abandoned = false;

    // Declared before the work file, so the file is closed before the folder's destructor removes
    // it.
    const QTemporaryDir workfolder;
    QFile work(workfolder.filePath(QStringLiteral("pass1")));
    if (!workfolder.isValid() || !work.open(QIODevice::ReadWrite)) {
        failure = QStringLiteral("The disassembler could not create its work file.");
        return false;
    }
    if (!pass1(program, mode, work, progress)) {
        failure = abandoned ? QStringLiteral("The disassembly was abandoned.")
                            : QStringLiteral("The disassembler could not write its work file.");
        return false;
    }
    if (progress) {
        progress->showprogress(QStringLiteral("Preparing listing."), {});
        progress->yieldevents();
    }

    // Sorts label numbers, not targets, because labels must stay in order of creation. Targets
    // 0100, 0005, 0050 give the numbers 2, 3, 1. Targets are unique, so there are no ties.
    byaddress.resize(labels.size());
    std::iota(byaddress.begin(), byaddress.end(), 1);
    std::sort(byaddress.begin(), byaddress.end(),
              [this](int32_t a, int32_t b) { return labels[a - 1] < labels[b - 1]; });

    // A listing gets no .EQU lines, so it skips the additional read of the work file.
    std::vector<bool> online(labels.size(), true);
    if (mode == disasmmode::source && !labels.empty())
        online = labelsonlines(work);
    if (!pass2(work, mode, out, online)) {
        failure = QStringLiteral("The disassembly could not be written.");
        return false;
    }
    return true;
}

bool disassembler::pass1(const disasmprogram &program, disasmmode mode, QFile &work, assemblyprogress *progress)
{
    bool written = true;
    // writeline stands first in the condition so that it runs even after a failure, while the
    // failure itself sticks in written.
    for (const std::string &line : header(mode))
        written = writeline(work, line) && written;
    int32_t address = std::clamp(program.disasmstart, 0, 0xFFFF);
    int32_t count = 0;
    int32_t shown = 0; // the line counter last shown
    // Shows the counter and yields; false when the view has given the run up.
    const auto showlineandgoon = [&](int32_t line) {
        showline(*progress, line);
        abandoned = progress->abandoned();
        return !abandoned;
    };
    QElapsedTimer progressclock;
    do {
        ++count;
        // The test for the first line must come first: the clock has not been started then and
        // elapsed() would have no meaning.
        if (progress && (count == 1 || progressclock.elapsed() >= lineprogressinterval)) {
            if (!showlineandgoon(count))
                return false;
            shown = count;
            // Restarted after the yield, so time spent on events does not count towards the
            // interval.
            progressclock.start();
        }
        const instruction one = disassembleone(program.disasmbuffer, static_cast<uint16_t>(address), mode);
        std::string bytes;
        for (int i = 0; i < one.size; ++i) {
            if (i > 0)
                bytes += ' ';
            bytes += hex2(cell(program.disasmbuffer, address + i));
        }
        bytes.resize(bytescolumns, ' ');
        // The fields add up to the column constants: 4 digits, 3 blanks, 4 address digits and 1
        // blank make 12, the padded bytes reach 24, and the 8 blanks kept for a label reach 32.
        written = writeline(work, fourdigits(count) + "   " + hex4(address) + " " + bytes + std::string(8, ' ') +
                                      one.text) &&
                  written;
        // The test follows the step, so an empty program still gives one line, and an instruction
        // that begins inside the program is decoded whole even if it ends beyond it.
        address += one.size;
    } while (address < program.disasmlength && address <= 0xFFFF);
    if (progress && shown != count && !showlineandgoon(count))
        return false;
    // Flushing brings out write errors still held in the buffer before the file is read back.
    return written && work.flush();
}

// Which labels fall on the first byte of an instruction line. The walk
// passes at most one label per line, as the placing of pass 2 does.
std::vector<bool> disassembler::labelsonlines(QIODevice &work)
{
    std::vector<bool> online(labels.size(), true);
    work.seek(0);
    std::string line;
    for (int skipped = 0; skipped < headerlines && readline(work, line); ++skipped) {
    }
    size_t p = 0;
    while (p < byaddress.size() && readline(work, line)) {
        const int32_t address = lineaddress(line);
        const int32_t target = labels[byaddress[p] - 1];
        if (target == address) {
            ++p;
        } else if (target < address) {
            online[byaddress[p] - 1] = false;
            ++p;
        }
    }
    // Labels still waiting when the lines run out lie beyond the last instruction line.
    for (; p < byaddress.size(); ++p)
        online[byaddress[p] - 1] = false;
    return online;
}

bool disassembler::pass2(QIODevice &work, disasmmode mode, QIODevice &out, const std::vector<bool> &online)
{
    const bool source = mode == disasmmode::source;
    bool written = true;
    const auto put = [&](const std::string &line) { written = writeline(out, line) && written; };

    work.seek(0);
    std::string line;
    for (int copied = 0; copied < headerlines && readline(work, line); ++copied)
        put(line);

    if (source) {
        bool equates = false;
        for (const int32_t number : byaddress) {
            if (online[number - 1])
                continue;
            put(disasmlabelname(number) + ":  .EQU " + asmhex4(labels[number - 1]) + "H");
            equates = true;
        }
        if (equates)
            put("");
    }

    size_t q = 0;
    const size_t last = byaddress.empty() ? 0 : byaddress.size() - 1;
    while (readline(work, line)) {
        const int32_t address = lineaddress(line);
        if (!byaddress.empty()) {
            if (labels[byaddress[q] - 1] == address) {
                // A name of five characters with its colon and two blanks fills the 8 columns of
                // the label field exactly; names from L10000 on push the text to the right.
                line = line.substr(0, labelcolumn) + disasmlabelname(byaddress[q]) + ":  " + line.substr(textcolumn);
                // q stops at the last label to remain a valid index. That label cannot match
                // twice, since line addresses rise.
                if (q != last)
                    ++q;
            }
            // After a match the next label is higher than this address, so this step passes only
            // labels that fell inside an instruction. It must advance just as labelsonlines does,
            // or a label could be lost or defined twice.
            if (labels[byaddress[q] - 1] < address && q != last)
                ++q;
        }
        put(source ? line.substr(labelcolumn) : line);
    }

    if (!labels.empty()) {
        const std::string mark = source ? ";" : "";
        const std::string dashes = source ? ";" + std::string(44, '-') : std::string(45, '-');
        put("");
        put(dashes);
        put(mark + "LIST OF LABELS");
        put(mark + "Sorted by address:      Sorted by name:");
        put(dashes);
        put("");
        // The left column follows byaddress, the right one the order of creation. With targets
        // 0100 and 0005 the first row shows L0002 at 0005 beside L0001 at 0100.
        for (size_t i = 0; i < labels.size(); ++i) {
            const int32_t number = byaddress[i];
            put(mark + disasmlabelname(number) + ":  " + hex4(labels[number - 1]) + std::string(12, ' ') +
                disasmlabelname(static_cast<int32_t>(i + 1)) + ":  " + hex4(labels[i]));
        }
    }
    return written;
}

} // namespace kestrel
