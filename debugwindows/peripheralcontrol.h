// What the peripheral devices window does to the devices, without the
// window: the four LED panels (devices 1..4) and the terminal (device 5)
// switched on and off, their modes and ports, the switches, the settings
// they are kept in, and the texts the window shows for them.
//
// The device state is the machine's own (machine::devices); the IN and OUT
// services keep using it while the window is closed.
#pragma once

#include "engine/cpu/machine.h"

#include <QString>

#include <cstdint>

namespace kestrel {

class simulator;

constexpr int ledpanels = 4;
constexpr int terminaldevice = 5;

class peripheralcontrol {
public:
    explicit peripheralcontrol(simulator &sim);

    const peripheraldevices &devices() const;

    // Reads every device's on state, mode and port from the settings; the
    // panels in IN mode take their port's present value. A stored port
    // outside 00H..FFH leaves its device off.
    void loaddevices();
    // Writes every device's on state, mode and port to the settings and
    // forgets the one-shot values.
    void savedevices();

    // Devices 1..5. Off: mode OUT, port 0, value 0, no one-shot value
    // (terminal: port 0, empty text). On: the port; the mode stays.
    void switchoff(int device);
    void switchon(int device, int port);
    // Panels 1..4.
    void choosein(int panel);  // the panel starts from its port's value
    void chooseout(int panel); // and drops its one-shot value
    void flipbit(int panel, int bit);
    void setvalue(int panel, int32_t value);
    void setoneshot(int panel, int32_t value); // -1 none
    void clearterminal();

    // A shown panel in IN mode drives its port: the port cell takes the
    // panel's value, and the I/O ports editor is refreshed as its option says.
    void drive(int panel);

    // The texts of the window.
    static QString valuetext(int32_t value);      // "0AH"
    static QString portcaption(bool on, int port); // "I/O port" or "I/O port 3FH"
    static QString oneshottext(int32_t value);    // the one-shot box
    // The port prompt's answer: the port, or -1 for an empty or wrong answer.
    static int32_t parseport(const QString &answer);
    // The switch under a click inside a panel's frame, in twips from the
    // frame's corner: the bit 0..7, or -1 outside the eight LEDs.
    static int switchbit(int xtwips, int ytwips);

private:
    simulator &sim;
    peripheraldevices &state;
};

} // namespace kestrel
