/*
 * Places a program image and a small console stub in memory, runs the machine, and turns the
 * stub's port writes into text or the end of the run. loadcpm must come before runcpm, which
 * starts from whatever state the machine holds. The console hooks share that machine, so a system
 * call reads its registers and memory directly.
 */
#include "tests/tools/cpmrunner.h"

#include "engine/cpu/executor.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrel::testing {

namespace {

constexpr uint16_t bootaddress = 0x0000;
constexpr uint16_t bdosaddress = 0x0005;

struct console {
    machine &m;
    std::string output;
    bool ended = false;

    uint8_t readport(uint8_t) { return 0; }

    void writeport(uint8_t port, uint8_t value)
    {
        m.ioports[port] = value;
        const machinestate &s = m.state;
        // The address of the OUT, not the port number, tells the stub's calls from the program's
        // own output, so regpc must still point at that instruction here. An OUT elsewhere only
        // sets ioports.
        if (s.regpc == bootaddress)
            ended = true;
        else if (s.regpc == bdosaddress)
            systemcall();
    }

    void systemcall()
    {
        const machinestate &s = m.state;
        if (s.regc == 2) {
            output.push_back(static_cast<char>(s.rege));
        } else if (s.regc == 9) {
            // With D = 01H and E = 09H printing starts at 0109H; the 16-bit address wraps from
            // FFFFH to 0.
            for (uint16_t at = static_cast<uint16_t>(s.regd << 8 | s.rege); m.memory[at] != '$'; ++at)
                output.push_back(static_cast<char>(m.memory[at]));
        }
    }

    void halt() { ended = true; }
    void interruptstatechanged() {}
    bool afterinstruction() { return !ended; }
};

} // namespace

void loadcpm(machine &m, const std::vector<uint8_t> &image, uint16_t address)
{
    // At 0100H at most FF00H (65280) bytes fit.
    if (image.empty() || image.size() > 0x10000u - address)
        throw std::runtime_error("the program does not fit in memory at that address");
    initializestate(m);
    resetcpu(m.state, {true, address});
    static constexpr uint8_t page0[] = {0xD3, 0x00, 0x00, 0x00, 0x00, 0xD3, 0x01, 0xC9};
    std::copy(std::begin(page0), std::end(page0), m.memory.begin());
    std::copy(image.begin(), image.end(), m.memory.begin() + address);
}

cpmresult runcpm(machine &m)
{
    console hooks{m, {}};
    const auto start = std::chrono::steady_clock::now();
    runinstructions(m, hooks);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {std::move(hooks.output), m.state.instructioncount, m.state.clockcycles, elapsed.count()};
}

std::vector<uint8_t> readbinaryfile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    // A missing file throws, while an empty one gives an empty vector, which loadcpm rejects.
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace kestrel::testing
