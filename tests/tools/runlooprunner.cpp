#include "tests/tools/runlooprunner.h"

#include "common/dialogs.h"
#include "engine/ioservices.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "engine/views.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace kestrel::testing {

namespace {

void printmessage(const QString &text)
{
    QString line = text;
    // Keeps a message of several lines on one line of standard error.
    line.replace("\r\n", " ");
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

class printingdialogs : public dialogs {
public:
    int32_t mymsgbox(const QString &text, int32_t style) override
    {
        printmessage(text);
        // Yes/no questions are answered yes, and other styles get OK.
        return style == msgyesno ? resultyes : resultok;
    }
    QString myinputbox(const QString &prompt, const QString &) override
    {
        printmessage(prompt);
        return {};
    }
    void showmessage(int, const QString &text) override { printmessage(text); }
    void showtext(const QString &caption, const QString &) override { printmessage(caption); }
};

class noviews : public views {
public:
    uint8_t invaluedialog(const QString &, const QString &, bool &) override { return 0; }
};

} // namespace

bool runthroughrunloop(const runloopjob &job, cpmresult &result)
{
    printingdialogs dialog;
    noviews view;
    auto sim = std::make_unique<simulator>(dialog, view);
    sim->datafolder = job.datafolder;
    sim->options.promptbeforein = false;
    sim->startingaddress = job.address;

    if (job.kind == loadkind::raw) {
        loadcpm(sim->m, readbinaryfile(job.file.toStdString()), job.address);
    } else {
        programfiles files(*sim, dialog, view);
        files.lastpath = QFileInfo(job.file).absolutePath() + '/';
        files.objoffset = job.address;
        files.clearmemory();
        const QString name = QFileInfo(job.file).fileName();
        // The loader receives the name but not job.kind, so a name whose ending contradicts the
        // kind is refused first.
        if (job.kind == loadkind::hex && !name.endsWith(".hex", Qt::CaseInsensitive)) {
            printmessage("kestrel-cpurun: a HEX file must end in .hex");
            return false;
        }
        if (job.kind == loadkind::obj && name.endsWith(".hex", Qt::CaseInsensitive)) {
            printmessage("kestrel-cpurun: an OBJ file must not end in .hex");
            return false;
        }
        if (!files.loadprogramfile(name))
            return false;
        // Written after loading, so it replaces whatever the image put in bytes 0 to 7. Address 0
        // holds OUT 0; address 5 holds OUT 1 and RET, so a CALL 5 returns to the program.
        static constexpr uint8_t page0[] = {0xD3, 0x00, 0x00, 0x00, 0x00, 0xD3, 0x01, 0xC9};
        std::copy(std::begin(page0), std::end(page0), sim->m.memory.begin());
    }

    simulator &s = *sim;
    // The port and value are ignored: the address of the OUT tells an exit (0) from a console call
    // (5), where C selects the function.
    s.io().setoutobserver([&s, &result](uint8_t, uint8_t) {
        const machinestate &st = s.m.state;
        if (st.regpc == 0x0000) {
            s.menustop();
        } else if (st.regpc == 0x0005 && st.regc == 2) {
            result.output.push_back(static_cast<char>(st.rege));
        } else if (st.regpc == 0x0005 && st.regc == 9) {
            // D is the high byte: D = 12h, E = 34h starts at 1234h. The '$' is not output.
            for (uint16_t at = static_cast<uint16_t>(st.regd << 8 | st.rege); s.m.memory[at] != '$'; ++at)
                result.output.push_back(static_cast<char>(s.m.memory[at]));
        }
    });

    QElapsedTimer clock;
    clock.start();
    s.menuspeed(ultimate);
    s.menustart();
    // Sleeps until events arrive instead of spinning.
    while (s.run.simulationrunning)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    result.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    result.instructions = s.m.state.instructioncount;
    result.cycles = s.m.state.clockcycles;
    return true;
}

} // namespace kestrel::testing
