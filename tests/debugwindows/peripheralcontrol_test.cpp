// The peripheral devices' operations without the window: settings, on and
// off, modes, switches, the port an IN-mode panel drives, and the texts.
#include "common/settingsstore.h"
#include "debugwindows/asciikeys.h"
#include "debugwindows/peripheralcontrol.h"
#include "engine/ioservices.h"
#include "tests/engine/simulatorfixture.h"

#include <QSettings>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Drives the peripheral panels through peripheralcontrol on a real simulator and checks the state
// they share, the device arrays and the I/O port cells. Calls to the control number the devices
// from 1, while the arrays start at 0, so device 4 is found at index 3. Settings flow in through
// loaddevices and out through savedevices; in between, a device is switched on with a port, put
// into IN or OUT mode and given a value, which drive copies to the port cell in IN mode. The
// constructor clears the stored settings, so one test's devices are not loaded by the next.
class Devices : public SimulatorTest {
protected:
    peripheralcontrol control{*sim};
    const peripheraldevices &devices = sim->m.devices;

    Devices() { QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings").clear(); }
};

} // namespace

TEST_F(Devices, LoadReadsTheSettingsAndInModePanelsTakeTheirPort)
{
    savesetting("Device 1", "ON");
    savesetting("Device 1 Input", "ON");
    savesetting("Device 1 Port Number", "16");
    savesetting("Device 2", "on"); // only "ON" counts
    savesetting("Device 3", "ON");
    // Ports end at 255, so the device stays off with port 0 although its setting says ON.
    savesetting("Device 3 Port Number", "300"); // no such port
    savesetting("Device 5", "ON");
    savesetting("Device 5 Port Number", "2");
    // The cell must be filled before loading, because an IN-mode panel takes its starting value
    // from its port.
    sim->m.ioports[16] = 0x81;
    control.loaddevices();
    EXPECT_TRUE(devices.deviceon[0]);
    EXPECT_TRUE(devices.deviceinput[0]);
    EXPECT_EQ(devices.deviceport[0], 16);
    EXPECT_EQ(devices.devicevalue[0], 0x81);
    EXPECT_FALSE(devices.deviceon[1]);
    EXPECT_FALSE(devices.deviceon[2]);
    EXPECT_EQ(devices.deviceport[2], 0);
    EXPECT_TRUE(devices.deviceon[4]);
    EXPECT_EQ(devices.deviceport[4], 2);

    // Port numbers are stored in decimal, so 3FH is saved as "63". A device just switched on is in
    // OUT mode, hence Input "OFF".
    control.switchon(4, 0x3F);
    control.setoneshot(1, 0x12);
    control.savedevices();
    EXPECT_EQ(getsetting("Device 4", ""), "ON");
    EXPECT_EQ(getsetting("Device 4 Input", ""), "OFF");
    EXPECT_EQ(getsetting("Device 4 Port Number", ""), "63");
    EXPECT_EQ(getsetting("Device 2", ""), "OFF");
    // The one-shot value set above is no longer pending after saving; -1 means none.
    EXPECT_EQ(devices.oneshotin[0], -1);
}

TEST_F(Devices, SwitchingOffReturnsToOutModeAndLeavesThePortCell)
{
    control.switchon(2, 0x10);
    sim->m.ioports[0x10] = 0x44;
    // Choosing IN copies the port cell into the panel, so the cell has to be set first.
    control.choosein(2);
    control.setoneshot(2, 5);
    EXPECT_EQ(devices.devicevalue[1], 0x44);
    control.switchoff(2);
    EXPECT_FALSE(devices.deviceon[1]);
    EXPECT_FALSE(devices.deviceinput[1]);
    EXPECT_EQ(devices.deviceport[1], 0);
    EXPECT_EQ(devices.devicevalue[1], 0);
    EXPECT_EQ(devices.oneshotin[1], -1);
    // Switching off resets the panel's own state, but a program still finds the last byte at the
    // port.
    EXPECT_EQ(sim->m.ioports[0x10], 0x44);

    control.switchon(5, 1);
    // Device 5 collects the bytes written to its port as text, and switching it off empties that
    // text.
    sim->io().writeport(1, 'A');
    EXPECT_EQ(devices.terminaltext, "A");
    control.switchoff(5);
    EXPECT_TRUE(devices.terminaltext.empty());
}

TEST_F(Devices, AnInModePanelDrivesItsPortAndRefreshesThePortsEditor)
{
    control.switchon(3, 0x20);
    control.choosein(3);
    // Flipping bits 7 and 0 of a zero value gives 80H + 01H = 81H. The two flips are sent to the
    // port by one drive, which refreshes the editor once.
    control.flipbit(3, 7);
    control.flipbit(3, 0);
    sim->formopen[ioportseditor] = true;
    control.drive(3);
    EXPECT_EQ(sim->m.ioports[0x20], 0x81);
    EXPECT_EQ(views.calls["ioprint"], 1);
    // The option holds back the refresh, not the write: the cell changes to 80H while the call
    // count stays at 1.
    sim->options.refreshmemoryeditor = false;
    control.flipbit(3, 0);
    control.drive(3);
    EXPECT_EQ(sim->m.ioports[0x20], 0x80);
    EXPECT_EQ(views.calls["ioprint"], 1);
    // Without this the IN could ask for a value instead of reading the cell.
    sim->options.promptbeforein = false;
    EXPECT_EQ(sim->io().readport(0x20), 0x80) << "the next IN reads the switches";

    control.chooseout(3); // an OUT-mode panel leaves the port cell alone
    control.setvalue(3, 0x55);
    control.drive(3);
    EXPECT_EQ(sim->m.ioports[0x20], 0x80);
}

TEST_F(Devices, SwitchUnderAClick)
{
    // Eight switches of 240 units start at x = 1680, with bit 7 on the left: 1919 is still bit 7
    // and 1920 is bit 6. The right edge 3600 belongs to bit 0, although dividing alone would give
    // a ninth switch. Vertically, 240 to 495 count.
    const std::tuple<int, int, int> cases[] = {
        {1680, 240, 7}, {1919, 495, 7}, {1920, 300, 6}, {3599, 300, 0}, {3600, 300, 0},
        {1679, 300, -1}, {3601, 300, -1}, {2000, 239, -1}, {2000, 496, -1},
    };
    for (const auto &[x, y, bit] : cases)
        EXPECT_EQ(peripheralcontrol::switchbit(x, y), bit) << x << "," << y;
}

TEST_F(Devices, Texts)
{
    EXPECT_EQ(peripheralcontrol::valuetext(10), "0AH");
    EXPECT_EQ(peripheralcontrol::portcaption(true, 63), "I/O port 3FH");
    EXPECT_EQ(peripheralcontrol::portcaption(false, 63), "I/O port");
    EXPECT_EQ(peripheralcontrol::oneshottext(-1), "Set\r\none-shot\r\nIN value");
    EXPECT_EQ(peripheralcontrol::oneshottext(0x1F), "One-shot\r\nIN value:\r\n1FH");
    // Ports are typed in hexadecimal, one or two digits, so "3f" is 63 and "100" is refused for
    // its length.
    const std::pair<const char *, int32_t> answers[] = {{"5", 5}, {"3f", 0x3F}, {"", -1}, {"1G", -1}, {"100", -1}};
    for (const auto &[answer, port] : answers)
        EXPECT_EQ(peripheralcontrol::parseport(answer), port) << answer;
}

TEST(AsciiKeys, SeventyOneKeysWithTheirCodes)
{
    const std::vector<asciikey> &keys = asciikeys();
    ASSERT_EQ(keys.size(), 71u);
    // Returns a copy of the key with this face. The face must exist in the table, since the search
    // result is used without a check.
    const auto find = [&](const QString &face) {
        return *std::find_if(keys.begin(), keys.end(), [&](const asciikey &key) { return key.face == face; });
    };
    EXPECT_EQ(keycode(find("A"), false), 0x41);
    // The flag adds 20H to a letter's code and makes its face lower case; a sign such as "&" keeps
    // its code.
    EXPECT_EQ(keycode(find("A"), true), 0x61);
    EXPECT_EQ(keyface(find("A"), true), "a");
    EXPECT_EQ(keycode(find("&"), true), 0x26);
    EXPECT_EQ(keycode(find("(enter)"), false), 13);
    EXPECT_EQ(keycode(find("(tab)"), false), 9);
    EXPECT_EQ(keycode(find("(space)"), false), 32);
    EXPECT_EQ(find("Q").left, 540);
    EXPECT_EQ(find("Q").colour, 0xC0C0FF);
    EXPECT_EQ(find("1").colour, 0xC0E0FF);
    EXPECT_EQ(find("?").top, 1800);
}
