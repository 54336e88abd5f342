/*
 * Finds, makes, reads and shows a program's listing and edits the breakpoint table. The text comes
 * in through load, which expands tabs first, because the address is then found by fixed column
 * positions. draw turns a scroll value into rows, dots and the PC arrow; its arrow row goes into
 * holdpcinfocus, which answers with the scroll value for the next drawing. The table is passed in
 * by the caller and is not kept here.
 */
#include "debugwindows/breakpointlisting.h"

#include "asm/disassembler.h"
#include "common/filehelpers.h"
#include "common/numbertext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace kestrel {

namespace {

int32_t addresscolumns(const QString &line)
{
    return line.size() >= 11 ? parsehex4(line.mid(7, 4).toStdString()) : -1;
}

// UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString decodeline(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

int32_t breakpointrowaddress(const QString &shown)
{
    // The two digits after the address mark a row that holds code, so a row with an address alone
    // gets neither dot nor arrow.
    if (shown.size() < 14 || parsehex2(shown.mid(12, 2).toStdString()) < 0)
        return -1;
    return addresscolumns(shown);
}

QString expandlistingtabs(const QString &line)
{
    QString expanded;
    expanded.reserve(line.size());
    for (const QChar c : line) {
        // At column 10 a tab adds 8 - 2 = 6 blanks; at column 8 it adds a full 8, never none.
        if (c == '\t')
            expanded.append(QString(8 - expanded.size() % 8, ' '));
        else
            expanded.append(c);
    }
    return expanded;
}

listinglocation findlisting(const QString &programfile, const QString &lastpath)
{
    const QFileInfo program(programfile);
    QString name = program.fileName();
    // The first dot counts, not the last: "prog.v2.obj" looks for "prog.lst".
    if (const qsizetype dot = name.indexOf('.'); dot >= 0)
        name.truncate(dot);
    listinglocation where;
    where.besideprogram = program.absolutePath() + '/' + name + ".lst";
    where.inlastpath = lastpath + name + ".lst";
    // The order decides: a listing beside the program wins over one in lastpath. lastpath is
    // joined without a separator, so it must end with one.
    for (const QString &candidate : {where.besideprogram, where.inlastpath}) {
        if (QFileInfo(candidate).isFile()) {
            where.found = candidate;
            break;
        }
    }
    return where;
}

QString makelisting(const machine &m, bool intelhex, const QString &path)
{
    const auto program = std::make_unique<disasmprogram>();
    const int32_t start = std::clamp(m.programstart, 0, 0xFFFF);
    // A HEX program's size counts from address 0, an OBJ image's from its offset.
    const int32_t length = std::clamp(intelhex ? m.programsize : start + m.programsize, start + 1, 0x10000);
    // Cells keep their addresses as positions in the buffer. length is an end address, one past
    // the last cell: an OBJ image of 0x20 bytes at 0x100 gives 0x120 and copies 0x100 to 0x11F.
    // The lower limit start + 1 keeps at least one cell even for a size of 0.
    std::copy(m.memory.begin() + start, m.memory.begin() + length, program->disasmbuffer.begin() + start);
    program->disasmstart = start;
    program->disasmlength = length;

    if (const QString refused = linkrefusal(path); !refused.isEmpty())
        return "The listing file " + path + " could not be written.\r\n" + refused;
    // Unbuffered, so that a write cut short shows at once: QSaveFile does not
    // notice a failed flush at its commit.
    QSaveFile file(path);
    disassembler engine;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return "The listing file " + path + " could not be written.";
    if (!engine.disassemble(*program, disasmmode::listing, file)) {
        // Nothing reaches path without a commit, so an earlier listing there survives a failed
        // run.
        file.cancelWriting();
        return engine.error();
    }
    if (!file.commit())
        return "The listing file " + path + " could not be written.";
    return {};
}

breakpointedit togglebreakpoint(std::array<int32_t, breakpointslots> &table, int32_t address)
{
    // full stands unless a slot is found. The held address is looked for first, so a breakpoint
    // can still be removed from a full table.
    breakpointedit edit = breakpointedit::full;
    if (const auto held = std::find(table.begin(), table.end(), address); held != table.end()) {
        *held = emptybreakpoint;
        edit = breakpointedit::removed;
    } else if (const auto empty = std::find(table.begin(), table.end(), emptybreakpoint); empty != table.end()) {
        *empty = address;
        edit = breakpointedit::added;
    }
    sortbreakpoints(table);
    return edit;
}

void clearallbreakpoints(std::array<int32_t, breakpointslots> &table) { table.fill(emptybreakpoint); }

// Empty slots end up last because emptybreakpoint sorts after the addresses; togglebreakpoint
// relies on this order for its result.
void sortbreakpoints(std::array<int32_t, breakpointslots> &table) { std::sort(table.begin(), table.end()); }

bool breakpointlisting::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<QString> lines;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        lines.push_back(expandlistingtabs(decodeline(bytes)));
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    // Replaced only after a complete read; a failed load leaves the previous lines in place.
    listinglines = std::move(lines);
    return true;
}

breakpointlisting::page breakpointlisting::draw(int32_t value, int rowwidth,
                                                const std::array<int32_t, breakpointslots> &table, uint16_t pc) const
{
    page shown;
    const int32_t first = std::clamp(value, 1, scrollmax());
    for (int r = 0; r < breakpointrows && first + r <= listingcount(); ++r) {
        row &out = shown.rows[static_cast<size_t>(r)];
        out.text = line(first + r).left(std::max(0, rowwidth));
        // Read from the cut text: with a rowwidth below 14 no row can show a dot or the arrow.
        const int32_t address = breakpointrowaddress(out.text);
        if (address < 0)
            continue;
        out.dot = std::find(table.begin(), table.end(), address) != table.end();
        if (address == pc)
            shown.arrowrow = r;
    }
    return shown;
}

int32_t breakpointlisting::holdpcinfocus(int32_t value, int arrowrow, uint16_t pc) const
{
    // Inside this band the view stays still, so it does not jump at each step of a run.
    if (arrowrow >= 2 && arrowrow <= 17)
        return value;
    for (int32_t n = 1; n <= listingcount(); ++n)
        if (addresscolumns(line(n)) == pc)
            return std::clamp(n - 3, 1, scrollmax());
    return value;
}

} // namespace kestrel
