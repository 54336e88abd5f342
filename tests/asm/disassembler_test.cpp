// The disassembler engine: its listing and source lines, the label walk,
// the list of labels, the loaders, and the round trip of its source through
// the integrated assembler.
#include "asm/assembler.h"
#include "asm/disassembler.h"
#include "engine/cpu/opcodetable.h"
#include "tests/asm/asmtesting.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace kestrel;
using kestrel::testing::recordingprogress;

namespace {

// Puts the bytes at address 0 and leaves the start address at its default. The copy does no bounds
// check, so the caller must not pass more bytes than the buffer holds, and a full 65,536 is the
// largest size used here.
std::unique_ptr<disasmprogram> programof(const std::vector<uint8_t> &bytes)
{
    auto program = std::make_unique<disasmprogram>();
    std::copy(bytes.begin(), bytes.end(), program->disasmbuffer.begin());
    program->disasmlength = static_cast<int32_t>(bytes.size());
    return program;
}

// Splitting at LF leaves the CR on each line, to be cut off here. "A CR LF B CR LF" gives "A", "B"
// and an empty piece; just that one last piece is dropped, so blank lines inside the text stay and
// keep their index.
std::vector<std::string> linesof(const QByteArray &text)
{
    std::vector<std::string> lines;
    for (const QByteArray &line : text.split('\n'))
        lines.push_back(line.endsWith('\r') ? line.chopped(1).toStdString() : line.toStdString());
    if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // after the last CR LF
    return lines;
}

// Runs a new engine into memory. A failed run is reported here but still returns whatever was
// written, so callers must cope with a short or empty text.
QByteArray disassembled(const disasmprogram &program, disasmmode mode)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    disassembler engine;
    EXPECT_TRUE(engine.disassemble(program, mode, out)) << engine.error().toStdString();
    return out.data();
}

// The lines after the five header lines.
std::vector<std::string> body(const std::vector<uint8_t> &bytes, disasmmode mode)
{
    // The min keeps the first iterator within the vector when a failed run gave fewer than five
    // lines; the result is then empty.
    const std::vector<std::string> all = linesof(disassembled(*programof(bytes), mode));
    return {all.begin() + std::min<size_t>(5, all.size()), all.end()};
}

// The source of the program assembled again by the integrated assembler.
std::vector<uint8_t> reassembled(const disasmprogram &program, int32_t &errors)
{
    // The assembler reads the source text straight from memory, and the image is taken from
    // address 0 on. objend() is the last address used and not a length, hence the + 1: the seven
    // bytes of the example end at 6.
    assembler again;
    errors = again.assemblesource(disassembled(program, disasmmode::source));
    const int32_t end = again.objend();
    return {again.objimage().begin(), again.objimage().begin() + end + 1};
}

// Disassembles the bytes to source, assembles that and compares. It holds for programs at address
// 0, because reassembled cuts its image from there.
void expectroundtrip(const std::vector<uint8_t> &bytes, const std::string &what)
{
    int32_t errors = 0;
    const std::vector<uint8_t> back = reassembled(*programof(bytes), errors);
    EXPECT_EQ(errors, 0) << what;
    // A last instruction that reaches past the program brings its zero operand bytes along.
    std::vector<uint8_t> expected = bytes;
    // C3 alone is written as a jump with the operand 0000, so three bytes come back for one, and
    // the expected bytes grow to C3 00 00. An instruction has at most two operand bytes, so a
    // larger surplus is left alone and fails the comparison.
    if (back.size() > expected.size() && back.size() <= expected.size() + 2)
        expected.resize(back.size(), 0);
    // Comparing inside EXPECT_TRUE makes a failure report the two sizes and not print both
    // vectors, which may hold thousands of bytes.
    EXPECT_TRUE(back == expected) << what << ": " << back.size() << " bytes back of " << bytes.size();
}

// Gives an empty vector for a file that can't be opened as well as for an empty one, so the caller
// has to check for that.
std::vector<uint8_t> filebytes(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// ";" and n dashes.
std::string commentdashes(size_t n) { return std::string(1, ';').append(n, '-'); }

// A countdown loop: MVI A,05H at 0000, DCR A at 0002, JNZ at 0003 and HLT at 0006. The jump's
// operand 02 00 has its low byte first and so means 0002, which gives DCR A the label.
const std::vector<uint8_t> example{0x3E, 0x05, 0x3D, 0xC2, 0x02, 0x00, 0x76};

} // namespace

TEST(Disassembler, ListingAndSourceLinesOfTheExample)
{
    // Each line holds the line number, address, bytes, label field and instruction. The blank
    // line, the rules and the list of labels follow only because the program has a jump target.
    EXPECT_EQ(body(example, disasmmode::listing),
              (std::vector<std::string>{"0001   0000 3E 05               MVI A,05H",
                                        "0002   0002 3D          L0001:  DCR A",
                                        "0003   0003 C2 02 00            JNZ L0001",
                                        "0004   0006 76                  HLT",
                                        "",
                                        std::string(45, '-'),
                                        "LIST OF LABELS",
                                        "Sorted by address:      Sorted by name:",
                                        std::string(45, '-'),
                                        "",
                                        "L0001:  0002            L0001:  0002"}));
    const std::vector<std::string> source = body(example, disasmmode::source);
    EXPECT_EQ(std::vector<std::string>(source.begin(), source.begin() + 4),
              (std::vector<std::string>{"        MVI A,05H", "L0001:  DCR A", "        JNZ L0001", "        HLT"}));
    // The semicolon and 44 dashes are as wide as the 45 dashes of the listing. In the source the
    // list of labels is made of comment lines, so the assembler passes over it.
    EXPECT_EQ(source.at(5), commentdashes(44));
    EXPECT_EQ(source.at(6), ";LIST OF LABELS");
    EXPECT_EQ(source.back(), ";L0001:  0002            L0001:  0002");
}

TEST(Disassembler, HeadersOfBothKinds)
{
    // A lone NOP refers to no address, so no list of labels follows and the whole output can be
    // compared. The first five lines are those that body() skips.
    const std::vector<std::string> listing = linesof(disassembled(*programof({0x00}), disasmmode::listing));
    EXPECT_EQ(listing, (std::vector<std::string>{std::string(50, '-'), "8085 DISASSEMBLER LISTING",
                                                 "Line   Addr Opcodes     Label   Instruction", std::string(50, '-'), "",
                                                 "0001   0000 00                  NOP"}));
    const std::vector<std::string> source = linesof(disassembled(*programof({0x00}), disasmmode::source));
    EXPECT_EQ(source, (std::vector<std::string>{commentdashes(49), ";8085 DISASSEMBLER LISTING",
                                                ";Label  Instruction", commentdashes(49), "",
                                                "        NOP"}));
}

TEST(Disassembler, OperandsPastTheProgramReadAsZero)
{
    // The one-byte program C3 jumps to itself; an empty program still gives one line.
    EXPECT_EQ(body({0xC3}, disasmmode::listing).front(), "0001   0000 C3 00 00    L0001:  JMP L0001");
    // Both operand bytes of the lone C3 lie past the program and count as zero, so its target is
    // 0000, its own address. The label therefore appears on the line itself and in the list.
    EXPECT_EQ(body({0xC3}, disasmmode::listing).back(), "L0001:  0000            L0001:  0000");
    EXPECT_EQ(body({}, disasmmode::listing), (std::vector<std::string>{"0001   0000 00                  NOP"}));

    auto top = std::make_unique<disasmprogram>();
    top->disasmbuffer[0xFFFF] = 0x21;
    top->disasmlength = 0x10000;
    top->disasmstart = 0xFFFF;
    EXPECT_EQ(linesof(disassembled(*top, disasmmode::listing)).back(), "0001   FFFF 21 00 00            LXI H,0000H");
}

TEST(Disassembler, TargetsOutsideTheProgramAreListedAndEquated)
{
    // Labels are numbered as the instructions refer to them: the JMP to 0200 gives L0001 and the
    // CALL to 0100 gives L0002. Sorting by address and sorting by name thus give opposite orders,
    // which tells the two columns apart.
    const std::vector<uint8_t> bytes{0xC3, 0x00, 0x02, 0xCD, 0x00, 0x01, 0xDD};
    const std::vector<std::string> listing = body(bytes, disasmmode::listing);
    EXPECT_EQ(std::vector<std::string>(listing.begin(), listing.begin() + 3),
              (std::vector<std::string>{"0001   0000 C3 00 02            JMP L0001",
                                        "0002   0003 CD 00 01            CALL L0002",
                                        "0003   0006 DD                  UNRECOGNIZED"}));
    EXPECT_EQ(std::vector<std::string>(listing.end() - 2, listing.end()),
              (std::vector<std::string>{"L0002:  0100            L0001:  0200", "L0001:  0200            L0002:  0100"}));
    // No line of the program can carry these labels, so the source defines them by .EQU ahead of
    // the code, in address order. The byte DD becomes a .DB line, with a leading zero so that the
    // operand starts with a digit and is read as a number.
    const std::vector<std::string> source = body(bytes, disasmmode::source);
    EXPECT_EQ(std::vector<std::string>(source.begin(), source.begin() + 6),
              (std::vector<std::string>{"L0002:  .EQU 0100H", "L0001:  .EQU 0200H", "", "        JMP L0001",
                                        "        CALL L0002", "        .DB 0DDH ;UNRECOGNIZED"}));
}

// The two targets inside LXI H take up the lines on which 0003 would have been matched. L0003 is
// therefore defined by .EQU although an instruction starts at 0003, and the jumps still assemble
// to the same bytes.
TEST(Disassembler, OneLabelIsPassedPerLine)
{
    // Targets 0001 and 0002 lie inside LXI H,2000H; 0003, the first NOP, is passed one line late.
    const std::vector<uint8_t> bytes{0x21, 0x00, 0x20, 0x00, 0x00, 0x00, 0xC3, 0x01,
                                     0x00, 0xC3, 0x02, 0x00, 0xC3, 0x03, 0x00};
    // The seven instruction lines carry no label.
    const std::vector<std::string> listing = body(bytes, disasmmode::listing);
    // Columns 24 to 31 are the label field, for example "L0001:" and two blanks.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(listing.at(i).substr(24, 8), std::string(8, ' ')) << listing.at(i);
    const std::vector<std::string> source = body(bytes, disasmmode::source);
    EXPECT_EQ(std::vector<std::string>(source.begin(), source.begin() + 4),
              (std::vector<std::string>{"L0001:  .EQU 0001H", "L0002:  .EQU 0002H", "L0003:  .EQU 0003H", ""}));
    expectroundtrip(bytes, "labels inside instructions");
}

TEST(Disassembler, LabelsBeyondL9999GetLongerNames)
{
    // The number is padded to four digits but not cut to four; otherwise label 10000 would share a
    // name with another one.
    EXPECT_EQ(disasmlabelname(1), "L0001");
    EXPECT_EQ(disasmlabelname(9999), "L9999");
    EXPECT_EQ(disasmlabelname(10000), "L10000");

    // 10,100 jumps, each to a target of its own: every label name is distinct
    // and the source still assembles into the same bytes.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 10100; ++i) {
        // The program takes 30,300 bytes and ends below 8000H, while the targets run from 8000H to
        // A773H. All of them lie outside and become .EQU lines, and since they are met in rising
        // order, jump i refers to label i + 1.
        const int target = 0x8000 + i;
        bytes.insert(bytes.end(), {0xC3, static_cast<uint8_t>(target & 0xFF), static_cast<uint8_t>(target >> 8)});
    }
    const std::vector<std::string> listing = body(bytes, disasmmode::listing);
    // Index 9999 is the 10,000th line, and the line number shows just its last four digits, 0000.
    // Its address is 9999 * 3 = 752DH and its target 8000H + 9999 = A70FH, stored as 0F A7.
    EXPECT_EQ(listing.at(9999), "0000   752D C3 0F A7            JMP L10000");
    EXPECT_EQ(listing.at(10099).substr(24), "        JMP L10100");
    expectroundtrip(bytes, "10,100 labels");
}

// With a progress view, the line counter of pass 1 shows the first and the
// last line and then a line every 10 ms, each followed by one yield; the
// result is the same as without a view.
TEST(Disassembler, ProgressShowsTheLineCounterEveryFewMillisecondsNotEveryLine)
{
    const auto program = programof(std::vector<uint8_t>(65536, 0x00)); // 65,536 NOPs
    // This lambda hides the function of the same name in this test, so that a progress view can be
    // passed in. The array is declared before the buffer writing to it and so outlives it.
    const auto disassembled = [&program](assemblyprogress *progress) {
        QByteArray text;
        QBuffer out(&text);
        out.open(QIODevice::WriteOnly);
        disassembler engine;
        EXPECT_TRUE(engine.disassemble(*program, disasmmode::listing, out, progress));
        return text;
    };
    recordingprogress shown;
    QElapsedTimer clock;
    clock.start();
    const QByteArray withprogress = disassembled(&shown);
    // Read before the second run, so that the time covers only the run with the view.
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(withprogress, disassembled(nullptr));

    const QStringList lines = shown.shown.filter("Performing pass 1.|");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), "Performing pass 1.|Line  1");
    EXPECT_EQ(lines.last(), "Performing pass 1.|Line  65536");
    // Two for the first and last line, one for each full 10 ms and one to spare: a run of 35 ms
    // may show at most 2 + 3 + 1 = 6 lines. The time includes the work after pass 1, which only
    // makes the bound looser.
    EXPECT_LE(lines.size(), 2 + elapsed / 10 + 1);
    EXPECT_EQ(shown.shown.last(), "Preparing listing.|");
    EXPECT_EQ(shown.yields, shown.shown.size());

    // With a single line the first line is also the last, and it must not be shown twice.
    const auto one = programof({0x76}); // one line: shown once
    recordingprogress single;
    QByteArray text;
    QBuffer out(&text);
    out.open(QIODevice::WriteOnly);
    disassembler engine;
    EXPECT_TRUE(engine.disassemble(*one, disasmmode::source, out, &single));
    EXPECT_EQ(single.shown, (QStringList{"Performing pass 1.|Line  1", "Preparing listing.|"}));
}

TEST(Disassembler, EveryOpcodeRoundTrips)
{
    // Each opcode alone with sample operand bytes, then all 256 in one program.
    std::vector<uint8_t> all;
    for (int op = 0; op < 256; ++op) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(op), 0xA5, 0x03};
        // Cuts the sample to the length of the instruction, so a one-byte opcode loses both
        // operand bytes and a two-byte one keeps A5.
        bytes.resize(opcodetable[op].length);
        expectroundtrip(bytes, "opcode " + std::to_string(op));
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    // Here the instructions stand at different addresses. The 256 of them take at most 768 bytes,
    // so the target 03A5H (933) stays past the end, and the jumps and calls refer to a label
    // defined by .EQU.
    expectroundtrip(all, "all opcodes");
}

TEST(Disassembler, RealProgramsRoundTrip)
{
    const std::filesystem::path folder = std::filesystem::path(KESTREL_TESTDATA_DIR) / "cpu";
    // Only the first program decides whether the test is skipped. Once it is there, the others
    // must be readable too.
    if (!std::filesystem::exists(folder / "TST8080.COM"))
        GTEST_SKIP() << "the outside test programs are not present in " << folder;
    for (const char *name : {"TST8080.COM", "8080PRE.COM", "8085EXER.COM"}) {
        const std::vector<uint8_t> bytes = filebytes(folder / name);
        // An empty program would pass the round trip unnoticed: it gives one NOP line, one zero
        // byte comes back, and expectroundtrip pads the expected bytes from none to one.
        ASSERT_FALSE(bytes.empty()) << name;
        expectroundtrip(bytes, name);
    }
}

TEST(Disassembler, LoadsObjAndHexFiles)
{
    QTemporaryDir folder;
    const QString obj = folder.filePath("prog.obj"), hex = folder.filePath("prog.hex");
    auto program = std::make_unique<disasmprogram>();
    // Fills the buffer with a value other than zero, so that bytes left over from before a load
    // can be told from cleared ones.
    program->disasmbuffer.fill(0x55);

    // 65,536 bytes fill the address space exactly and are the largest size accepted; one byte more
    // is refused below. This load also leaves 76 throughout the buffer for the next, shorter load
    // to clear.
    kestrel::testing::writefile(obj, QByteArray(65536, '\x76'));
    EXPECT_TRUE(loaddisasmobj(obj, *program).loaded);
    EXPECT_EQ(program->disasmlength, 65536);

    kestrel::testing::writefile(obj, QByteArray("\x3E\x05", 2));
    EXPECT_TRUE(loaddisasmobj(obj, *program).loaded);
    EXPECT_EQ(program->disasmlength, 2);
    EXPECT_EQ(program->disasmbuffer[2], 0) << "the rest of the buffer is cleared";

    kestrel::testing::writefile(obj, QByteArray(65537, '\0'));
    EXPECT_EQ(loaddisasmobj(obj, *program).message, "The size of the selected file is greater than 64K.");
    kestrel::testing::writefile(obj, {});
    EXPECT_EQ(loaddisasmobj(obj, *program).message, "The size of the selected file is zero.");
    EXPECT_FALSE(loaddisasmobj(folder.filePath("missing.obj"), *program).loaded);
    // Three loads have been refused since the two-byte file, so a loader must not touch the length
    // before it has accepted the file.
    EXPECT_EQ(program->disasmlength, 2) << "a refused file leaves the program as it was";

    // Data at 8000-800F only: 32,768 NOPs before the code.
    kestrel::testing::writefile(hex, ":108000003E053DC2020076000000000000000000B6\r\n:00000001FF\r\n");
    // The length is the last address loaded plus one, 800FH + 1, and not the 16 data bytes, so the
    // gap below 8000H is disassembled as zeros.
    ASSERT_TRUE(loaddisasmhex(hex, *program).loaded);
    EXPECT_EQ(program->disasmlength, 0x8010);
    const std::vector<std::string> listing = linesof(disassembled(*program, disasmmode::listing));
    EXPECT_EQ(listing.at(5 + 32767), "2768   7FFF 00                  NOP");
    EXPECT_EQ(listing.at(5 + 32768), "2769   8000 3E 05               MVI A,05H");

    // The end record alone is a well-formed file but carries no data, so it is refused and the
    // length from the load before must remain.
    kestrel::testing::writefile(hex, ":00000001FF\r\n");
    EXPECT_EQ(loaddisasmhex(hex, *program).message, "Input program file in Intel Hex Format contains no data.");
    EXPECT_EQ(program->disasmlength, 0x8010);
}

namespace {

// A progress view that gives up after a number of turns, as the window does
// when the program closes.
class givingup : public kestrel::assemblyprogress {
public:
    explicit givingup(int turns) : left(turns) {}
    // Each yield uses up one turn, and from zero downwards abandoned() stays true. With
    // givingup(2) the first yield lets the run go on and the second ends it.
    void yieldevents() override { --left; }
    bool abandoned() const override { return left <= 0; }
    // Public so that the test can read how many turns were used.
    int left;
};

} // namespace

TEST(Disassembler, AnAbandonedRunEndsAtTheNextTurnAndWritesNothing)
{
    const auto program = programof(std::vector<uint8_t>(65536, 0x00));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    kestrel::disassembler engine;
    givingup progress(2); // the first and the last line yield at least
    EXPECT_FALSE(engine.disassemble(*program, kestrel::disasmmode::listing, out, &progress));
    EXPECT_TRUE(engine.wasabandoned());
    // Exactly zero shows that the engine yielded no more once the view had given up; one further
    // yield would make it -1.
    EXPECT_EQ(progress.left, 0);
    EXPECT_TRUE(out.data().isEmpty());

    // The same engine runs again with more turns than one line can use. The mark of the abandoned
    // run must be reset by a new run, or wasabandoned() would still be true.
    givingup never(1000000);
    EXPECT_TRUE(engine.disassemble(*programof({0x76}), kestrel::disasmmode::listing, out, &never));
    EXPECT_FALSE(engine.wasabandoned());
}
