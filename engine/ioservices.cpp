/*
 * Carries out the data transfer of IN and OUT instructions. On IN the external modules are asked
 * first, and only without an answer does the port cell or the value dialog supply the byte, which
 * then goes into the cell. On OUT the byte goes to the devices that listen on the port, to the
 * cell only when none took it, and to the modules in either case. Both directions log through
 * logtransfer, which takes the address and instruction from the simulator's state.
 */
#include "engine/ioservices.h"

#include "common/numbertext.h"
#include "engine/externalmodules.h"
#include "engine/logrecord.h"
#include "engine/simulator.h"
#include "engine/views.h"

#include <QFile>

namespace kestrel {

namespace {

QString hex(const std::string &text) { return QString::fromStdString(text); }

} // namespace

ioservices::ioservices(simulator &simulation, views &viewservice) : sim(simulation), view(viewservice) {}

uint8_t ioservices::readport(uint8_t port)
{
    machine &m = sim.m;
    int32_t value = sim.modules().readio(port);
    if (value < 0) {
        value = m.ioports[port];
        if (sim.options.promptbeforein) {
            const QString label1 = hex(hex4(m.state.regpc)) + "H: " + QString::fromStdString(m.state.lastinstruction.text());
            const QString label2 = "Enter data received on port " + hex(hex2(port)) + "H [00-FF].";
            value = view.invaluedialog(label1, label2, sim.run.steprequest);
            sim.run.entryvalue = 0;
            if (sim.programclosing()) { // the prompt gave up: the cell keeps its value, and the run ends
                value = m.ioports[port];
                sim.endrun();
            }
        }
    }
    m.ioports[port] = static_cast<uint8_t>(value);
    sim.showoninputpanels(port, static_cast<uint8_t>(value));
    sim.refreshioportsafterio();
    if (sim.options.loginandout)
        logtransfer("Data " + hex(hex2(value)) + "H received on port " + hex(hex2(port)) + "H");
    return static_cast<uint8_t>(value);
}

void ioservices::writeport(uint8_t port, uint8_t value)
{
    machine &m = sim.m;
    if (outobserver)
        outobserver(port, value);
    if (sim.options.loginandout)
        logtransfer("Data " + hex(hex2(value)) + "H sent to port " + hex(hex2(port)) + "H");
    bool taken = false;
    peripheraldevices &devices = m.devices;
    // There is no early exit, because several panels may listen on one port. Indexes run from 0
    // but refreshdevice counts from 1, which makes the terminal at index 4 number 5.
    for (int panel = 0; panel < 4; ++panel) {
        if (devices.listens(panel, false, port)) {
            devices.devicevalue[panel] = value;
            if (sim.formopen[peripheraldeviceswindow])
                view.refreshdevice(panel + 1);
            taken = true;
        }
    }
    if (devices.deviceon[4] && devices.deviceport[4] == port) {
        devices.terminaltext += static_cast<char>(value);
        if (sim.formopen[peripheraldeviceswindow])
            view.refreshdevice(5);
        taken = true;
    }
    if (!taken) {
        m.ioports[port] = value;
        sim.refreshioportsafterio();
    }
    // The modules get the original port and value; what they pass on to one another stays inside
    // this call.
    sim.modules().writeio(port, value);
}

// One line of io.txt: date and time, the instruction and what it moved.
void ioservices::logtransfer(const QString &data)
{
    const machinestate &s = sim.m.state;
    appendiolog(datetimetext() + '\t' + hex(hex4(s.regpc)) + "H: " + QString::fromStdString(s.lastinstruction.text()) + '\t' + data +
                "\r\n");
    sim.run.iologwritten = true;
}

void ioservices::appendiolog(const QString &text)
{
    // datafolder has to end in "/", as the name is simply appended. Opening for append creates a
    // missing file.
    QFile file(sim.datafolder + "io.txt");
    if (file.open(QIODevice::Append))
        file.write(text.toUtf8());
}

} // namespace kestrel
