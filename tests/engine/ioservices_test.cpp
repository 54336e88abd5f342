// IN and OUT through the modules, the port cells, the IN value dialog and
// the peripheral devices, and the IN/OUT log.
#include "common/settingsstore.h"
#include "engine/automation.h"
#include "engine/externalmodules.h"
#include "engine/ioservices.h"
#include "tests/engine/simulatorfixture.h"

#include <QDir>
#include <QFile>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Splits at the line feed only, so a CRLF line keeps its carriage return and a blank line reads as
// "\r". The empty piece after the last line feed is dropped: "A\r\n\r\n" gives "A\r" and "\r". A
// file that can't be opened gives an empty list, the same as an empty file.
QStringList readlines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Calls readport and writeport without a run. The constructor sets the machine as if IN 05H at
// 0100H were being executed, because the prompt's label is made from the address and the last
// instruction.
class IoTest : public SimulatorTest {
protected:
    IoTest()
    {
        sim->m.state.regpc = 0x0100;
        sim->m.state.lastinstruction = instructionrecord::of(0xDB, 0x05, 0);
    }
};

} // namespace

TEST_F(IoTest, InReadsThePortCellWhenThePromptIsOff)
{
    sim->options.promptbeforein = false;
    sim->m.ioports[0x05] = 0x5A;
    EXPECT_EQ(sim->io().readport(0x05), 0x5A);
    EXPECT_EQ(sim->m.ioports[0x05], 0x5A);
    // No label means that the dialog was never opened.
    EXPECT_TRUE(views.inlabels.empty());
}

TEST_F(IoTest, InPromptsForTheValue)
{
    // The prompt option isn't touched here: the test relies on it being on in the state the
    // fixture hands over.
    views.invalues = {0x07};
    views.checkstepbox = true;
    EXPECT_EQ(sim->io().readport(0x05), 0x07);
    ASSERT_EQ(views.inlabels.size(), 1u);
    EXPECT_EQ(views.inlabels[0].first, "0100H: IN 05H");
    EXPECT_EQ(views.inlabels[0].second, "Enter data received on port 05H [00-FF].");
    EXPECT_EQ(sim->m.ioports[0x05], 0x07);
    // The step box in the dialog leaves a step request for the run. The value typed is accepted
    // all the same and also goes into the port cell.
    EXPECT_TRUE(sim->run.steprequest);
}

TEST_F(IoTest, InPromptGivenUpAtTheCloseKeepsThePortAndEndsTheRun)
{
    sim->m.ioports[0x05] = 0x3C;
    // The dialog still hands back a value while closing. It differs from the cell's 3CH, so taking
    // it by mistake would show.
    views.invalues = {0x00};
    dialogs.closing = true;
    EXPECT_EQ(sim->io().readport(0x05), 0x3C);
    EXPECT_EQ(sim->m.ioports[0x05], 0x3C);
    EXPECT_TRUE(sim->run.stoprequest);
}

TEST_F(IoTest, DevicesTakeTheirPorts)
{
    peripheraldevices &devices = sim->m.devices;
    sim->formopen[peripheraldeviceswindow] = true;
    sim->options.promptbeforein = false;
    // The arrays count from 0, so index 1 is device 2, whose window is refreshed as refresh2. The
    // flags use -1 for true.
    devices.deviceon[1] = -1; // device 2 in IN mode on port 5
    devices.deviceinput[1] = -1;
    devices.deviceport[1] = 5;
    sim->m.ioports[5] = 0x3C;
    sim->io().readport(5);
    // The device takes over the byte that IN found in the port cell.
    EXPECT_EQ(devices.devicevalue[1], 0x3C);
    EXPECT_EQ(views.count("refresh2"), 1);

    devices.deviceon[0] = -1; // device 1 in OUT mode on port 10H
    devices.deviceport[0] = 0x10;
    // The cell starts with a value other than the byte sent, so the test can tell whether the
    // write reached it.
    sim->m.ioports[0x10] = 0x11;
    sim->io().writeport(0x10, 0x77);
    EXPECT_EQ(devices.devicevalue[0], 0x77);
    EXPECT_EQ(sim->m.ioports[0x10], 0x11); // a byte a device took leaves the cell
    EXPECT_EQ(views.count("refresh1"), 1);

    devices.deviceon[4] = -1; // the terminal on port 20H
    devices.deviceport[4] = 0x20;
    sim->io().writeport(0x20, 0x41);
    sim->io().writeport(0x20, 0x0D);
    // The terminal appends each byte as a character, control codes included: 41H is A and 0DH is
    // kept as a carriage return. Each byte brings one refresh.
    EXPECT_EQ(devices.terminaltext, "A\r");
    EXPECT_EQ(views.count("refresh5"), 2);

    sim->formopen[ioportseditor] = true;
    // No device is set to port 30H, so the byte goes to the cell, and the open port editor is told
    // once.
    sim->io().writeport(0x30, 0x12);
    EXPECT_EQ(sim->m.ioports[0x30], 0x12);
    EXPECT_EQ(views.count("ioprint"), 1);
}

TEST_F(SimulatorTest, InOutLogLines)
{
    sim->options.loginandout = true;
    views.invalues = {0x3A};
    load(0x0100, {0xDB, 0x05, 0xD3, 0xA5, 0x76}); // IN 05H; OUT 0A5H; HLT
    sim->startingaddress = 0x0100;
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitstopped());
    const QStringList lines = readlines(sim->datafolder + "io.txt");
    // Two records and the two blank lines that close the run's part of the log. The lines still
    // end in "\r" because they are split at the line feed.
    ASSERT_EQ(lines.size(), 4);
    // OUT sends back the 3AH that IN left in the accumulator. The instruction text writes A5H with
    // a leading 0, as assembler source does, while the port in the message goes without it.
    EXPECT_TRUE(lines[0].endsWith("\t0100H: IN 05H\tData 3AH received on port 05H\r")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\t0102H: OUT 0A5H\tData 3AH sent to port A5H\r")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "\r");
    EXPECT_EQ(lines[3], "\r");

    load(0x0100, {0x76}); // a run without IN or OUT adds nothing, not even at Stop
    sim->menustart();
    ASSERT_TRUE(waitstopped());
    EXPECT_EQ(readlines(sim->datafolder + "io.txt").size(), 4);
}

// The sample module is built as a real shared library into a modules folder.
class ModulesTest : public SimulatorTest {
protected:
    // The temporary folder belongs to the base class, which is built first, so its path can be
    // used here.
    QString logfolder = folder.path() + "/modulelog";
    automation server{*sim};

    ModulesTest()
    {
        QDir().mkpath(logfolder);
        // Tells the sample module where to write its call logs, so it has to be set before a test
        // loads the module.
        qputenv("KESTREL_SAMPLE_MODULE_LOG", logfolder.toUtf8());
        sim->modules().setfolders(sim->datafolder, KESTREL_SAMPLE_MODULE_DIR);
        sim->modules().setserver(automation::servertable());
        // Every slot starts at OFF, so a test loads just the modules it names itself.
        for (int slot = 1; slot <= 5; ++slot)
            savesetting(QString("External Module %1").arg(slot), "OFF");
    }
    // The settings outlive the fixture, so the slots are turned off again to keep one test's
    // modules out of the next.
    ~ModulesTest() override
    {
        for (int slot = 1; slot <= 5; ++slot)
            savesetting(QString("External Module %1").arg(slot), "OFF");
    }
    QStringList calls(const QString &classname) { return readlines(logfolder + "/" + classname + ".log"); }
};

TEST_F(ModulesTest, CallOrderOfAModule)
{
    savesetting("External Module 2", "samplemodule.Answer");
    sim->modules().kreirajobjekte();
    EXPECT_TRUE(dialogs.boxes.empty());
    sim->options.promptbeforein = true;
    load(0, {0xDB, 0x42, 0xD3, 0x10, 0x76}); // IN 42H; OUT 10H; HLT
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitstopped());
    // Called by hand before the log is read, since the last line expected there is objectterm.
    sim->modules().objectterm();
    EXPECT_EQ(state().rega, 0x99);
    EXPECT_TRUE(views.inlabels.empty()); // the module's answer takes the place of the prompt
    // The module logs in decimal: port 42H is 66, port 10H is 16 and the answer 99H is 153. The -1
    // given to readio means that no module has answered yet. Refreshes follow the instructions,
    // and the last one repeats pc=4 because the program counter stands at the HLT.
    EXPECT_EQ(calls("Answer"), (QStringList{"objectinit", "readio 66 -1", "objectrefresh pc=2", "writeio 16 153",
                                            "objectrefresh pc=4", "objectrefresh pc=4", "objectterm"}));
}

TEST_F(ModulesTest, MissingModulesGiveAMessageAndTheOthersWork)
{
    savesetting("External Module 1", "nosuchlibrary.Answer");
    savesetting("External Module 3", "samplemodule.Refuse");
    savesetting("External Module 4", "../samplemodule.Answer");
    savesetting("External Module 5", "samplemodule.Answer");
    sim->modules().kreirajobjekte();
    // Slot 3 fails although it names the same library as slot 5, and slot 4 because it reaches
    // that library through a parent folder. Slot 2 is OFF and gives no message.
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[0].first, "Could not establish connection with External Module 1.");
    EXPECT_EQ(dialogs.boxes[1].first, "Could not establish connection with External Module 3.");
    EXPECT_EQ(dialogs.boxes[2].first, "Could not establish connection with External Module 4.");
    EXPECT_EQ(dialogs.boxes[0].second, msgerror);
    // The failures before it do not keep slot 5 from being loaded and asked.
    EXPECT_EQ(sim->modules().readio(0x42), 0x99);
}

// An interrupt or RESET pressed while IN or OUT is served at Step By Step
// (by a module, or by a server call that the IN prompt's loop serves) comes
// after the instruction, as at every other rate.
TEST_F(ModulesTest, RequestsMadeInsideInOrOutAreServedAfterIt)
{
    savesetting("External Module 1", "samplemodule.Raise");
    sim->modules().kreirajobjekte();
    const struct {
        const char *what;
        int port; // OUT 10H (0xD3) or IN 20H (0xDB)
        // Run while the IN prompt is open. It is empty for the OUT case, where the module raises
        // the interrupt itself.
        std::function<void()> whilein;
        uint16_t pc;
    } cases[] = {
        {"a module's writeio raises RST 7.5", 0xD3, {}, 0x003C},
        {"a server call raises TRAP in the IN prompt", 0xDB, [this] { server.i8085trap(); }, 0x0024},
        {"a server call raises RST 7.5 in the IN prompt", 0xDB, [this] { server.i8085rst75(); }, 0x003C},
        {"a server call resets in the IN prompt", 0xDB, [this] { server.i8085reset(); }, 0x0000},
    };
    sim->options.promptbeforein = true;
    for (const auto &c : cases) {
        // c.port holds the opcode, and the port number is chosen from it. LXI takes addresses 0 to
        // 2, EI is at 3 and the IN or OUT at 4 and 5, so the third step runs it and the next
        // address is 0006H.
        load(0, {0x31, 0x00, 0x80, 0xFB, c.port, c.port == 0xD3 ? 0x10 : 0x20, 0x00}); // LXI SP,8000H; EI; OUT/IN; NOP
        views.whilein = c.whilein;
        sim->menuspeed(stepbystep);
        sim->menustart();
        for (int step = 0; step < 3; ++step)
            sim->menustep();
        EXPECT_EQ(state().regpc, c.pc) << c.what;
        if (c.pc != 0) {
            // A single push: the request was served once, and only after the IN or OUT had moved
            // the program counter on.
            EXPECT_EQ(state().regsp, 0x7FFE) << c.what;
            EXPECT_EQ(sim->m.memory[0x7FFE], 0x06) << c.what; // the address after the IN or OUT
            EXPECT_EQ(state().interruptenable, 0) << c.what;
        } else {
            EXPECT_EQ(state().lastinstruction.text(), "RESET") << c.what;
        }
        sim->menustop();
        ASSERT_FALSE(sim->run.simulationrunning);
    }
}

TEST_F(ModulesTest, TheLastAnswerThatIsAByteCounts)
{
    savesetting("External Module 1", "samplemodule.Answer");
    savesetting("External Module 2", "samplemodule.Wild");
    sim->modules().kreirajobjekte();
    EXPECT_EQ(sim->modules().readio(0x42), 0x99); // Wild's 300 is no answer and leaves Answer's byte
    // Each module is handed the answer so far: 153 is the 99H that Answer gave just before.
    EXPECT_EQ(calls("Wild"), QStringList{"readio 66 153"});
    savesetting("External Module 1", "samplemodule.Wild");
    savesetting("External Module 2", "samplemodule.Answer");
    // Creating the objects again puts the changed settings into effect, now with Wild asked before
    // Answer.
    sim->modules().kreirajobjekte();
    EXPECT_EQ(sim->modules().readio(0x42), 0x99); // Answer sees port 42H, not Wild's 7
    // Neither module gives a byte for port 43H, and -1 tells the caller so.
    EXPECT_EQ(sim->modules().readio(0x43), -1);
}

TEST_F(ModulesTest, WriteHandsPortAndValueOnUnlessTheyAreNoByte)
{
    savesetting("External Module 1", "samplemodule.Shift");
    savesetting("External Module 2", "samplemodule.Wild");
    savesetting("External Module 3", "samplemodule.Shift");
    savesetting("External Module 5", "samplemodule.Answer");
    sim->modules().kreirajobjekte();
    sim->modules().writeio(0x10, 0x20);
    // Both Shift slots write to one log. The first gets 16 and 32 and hands on 17 and 33. Wild's
    // changes are no bytes and are dropped, so the second Shift gets 17 and 33 as well and hands
    // on 18 and 34 to Answer.
    EXPECT_EQ(calls("Shift"), (QStringList{"writeio 16 32", "writeio 17 33"}));
    EXPECT_EQ(calls("Wild"), QStringList{"writeio 17 33"});
    EXPECT_EQ(calls("Answer"), QStringList{"writeio 18 34"});
}
