/*
 * Holds the settings of the LED panels and the terminal and links the panels to the simulated I/O
 * ports. loaddevices fills the state from the stored settings and savedevices writes it back; the
 * calls between them change one device. A panel set to input supplies its port, but only when
 * drive is called: changing its value does not write the port. Devices count from 1 and the arrays
 * from 0; switches are -1 for on and 0 for off, and a one-shot value of -1 means none.
 */
#include "debugwindows/peripheralcontrol.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "debugwindows/byteentry.h"
#include "engine/simulator.h"

namespace kestrel {

namespace {

// The LEDs of a panel, in twips inside its frame: bit 7 at the left.
constexpr int ledsleft = 1680;
constexpr int ledsright = 3600;
constexpr int ledstop = 240;
constexpr int ledsbottom = 495;
constexpr int ledpitch = 240;

bool ison(const textsetting &setting) { return getsetting(setting) == QLatin1String("ON"); }
QString onoff(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); }

QString hex(int32_t value) { return QString::fromStdString(hex2(value)); }

} // namespace

peripheralcontrol::peripheralcontrol(simulator &simulation) : sim(simulation), state(simulation.m.devices) {}

const peripheraldevices &peripheralcontrol::devices() const { return state; }

void peripheralcontrol::loaddevices()
{
    for (int device = 1; device <= terminaldevice; ++device) {
        const int index = device - 1;
        const int32_t port = roundhalfeven(leadingnumber(getsetting(settings::deviceportnumber(device)).toStdString()));
        // A port outside 0 to 255, such as 300, turns the device off and its port to 0, whatever
        // the stored switch says.
        const bool valid = port >= 0 && port <= 0xFF;
        state.deviceon[index] = valid && ison(settings::device(device)) ? -1 : 0;
        state.deviceport[index] = valid ? port : 0;
        if (device <= ledpanels) {
            state.deviceinput[index] = ison(settings::deviceinput(device)) ? -1 : 0;
            // An input panel starts with what its port already holds. This needs deviceport set
            // above, and an invalid port is excluded because its device is off.
            if (state.deviceon[index] && state.deviceinput[index])
                state.devicevalue[index] = sim.m.ioports[static_cast<size_t>(state.deviceport[index])];
        }
    }
    state.oneshotin.fill(-1);
}

void peripheralcontrol::savedevices()
{
    for (int device = 1; device <= terminaldevice; ++device) {
        const int index = device - 1;
        savesetting(settings::device(device), onoff(state.deviceon[index]));
        if (device <= ledpanels)
            savesetting(settings::deviceinput(device), onoff(state.deviceinput[index]));
        savesetting(settings::deviceportnumber(device), QString::number(state.deviceport[index]));
    }
    // Saving also discards one-shot values still waiting, just as loading does.
    state.oneshotin.fill(-1);
}

void peripheralcontrol::switchoff(int device)
{
    const int index = device - 1;
    state.deviceon[index] = 0;
    state.deviceport[index] = 0;
    // The terminal has text but no direction, one-shot or LED value, so it leaves before the panel
    // steps.
    if (device == terminaldevice) {
        state.terminaltext.clear();
        return;
    }
    // Back to output, which also drops a waiting one-shot value.
    chooseout(device);
    state.devicevalue[index] = 0;
}

void peripheralcontrol::switchon(int device, int port)
{
    state.deviceport[device - 1] = port & 0xFF;
    state.deviceon[device - 1] = -1;
}

void peripheralcontrol::choosein(int panel)
{
    const int index = panel - 1;
    state.deviceinput[index] = -1;
    // Starting from the port's present byte means that a later drive changes only the bits flipped
    // since.
    state.devicevalue[index] = sim.m.ioports[static_cast<size_t>(state.deviceport[index] & 0xFF)];
}

void peripheralcontrol::chooseout(int panel)
{
    state.deviceinput[panel - 1] = 0;
    // One-shot values belong to input, so none may stay behind for the next change to input.
    state.oneshotin[panel - 1] = -1;
}

// bit must be 0 to 7 to keep the value a byte; flipping bit 0 turns 0x81 into 0x80.
void peripheralcontrol::flipbit(int panel, int bit) { state.devicevalue[panel - 1] ^= 1 << bit; }

void peripheralcontrol::setvalue(int panel, int32_t value) { state.devicevalue[panel - 1] = value & 0xFF; }

// Stored unmasked, so that -1 can take a one-shot value back.
void peripheralcontrol::setoneshot(int panel, int32_t value) { state.oneshotin[panel - 1] = value; }

void peripheralcontrol::clearterminal() { state.terminaltext.clear(); }

void peripheralcontrol::drive(int panel)
{
    const int index = panel - 1;
    // An output panel must not write: it would overwrite the port it is there to show.
    if (!state.deviceinput[index])
        return;
    sim.m.ioports[static_cast<size_t>(state.deviceport[index] & 0xFF)] = static_cast<uint8_t>(state.devicevalue[index]);
    // Follows the write so that the refresh finds the new byte.
    sim.refreshioports();
}

QString peripheralcontrol::valuetext(int32_t value) { return hex(value) + 'H'; }

QString peripheralcontrol::portcaption(bool on, int port)
{
    return on ? "I/O port " + hex(port) + 'H' : QStringLiteral("I/O port");
}

QString peripheralcontrol::oneshottext(int32_t value)
{
    if (value < 0)
        return QStringLiteral("Set\r\none-shot\r\nIN value");
    return "One-shot\r\nIN value:\r\n" + hex(value) + 'H';
}

int32_t peripheralcontrol::parseport(const QString &answer) { return answer.isEmpty() ? -1 : parsebyteentry(answer); }

int peripheralcontrol::switchbit(int xtwips, int ytwips)
{
    if (ytwips < ledstop || ytwips > ledsbottom || xtwips < ledsleft || xtwips > ledsright)
        return -1;
    // x = 2000 gives 320 / 240 = 1, the second LED from the left, so bit 6. The right edge, 3600,
    // would give 8 and is held at 7, which is bit 0.
    const int led = std::min((xtwips - ledsleft) / ledpitch, 7);
    return 7 - led;
}

} // namespace kestrel
