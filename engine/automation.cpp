/*
 * Gives callers access to the running simulation: the getters read the machine state directly, the
 * memory and port setters check their range, store and then refresh the displays, and the
 * interrupt and RESET methods go through the simulator's own click handlers. The C table at the
 * end wraps the same methods in plain functions, which carry no object pointer and so find their
 * target through the file-wide pointer current. With no automation object alive, those functions
 * return -1 or an empty text, or do nothing.
 */
#include "engine/automation.h"

#include "engine/clocktext.h"
#include "engine/simulator.h"

#include <algorithm>
#include <limits>
#include <string>

namespace kestrel {

namespace {

// The object that the C table acts on: set by each constructor, so the newest wins, and null when
// there is none.
automation *current = nullptr;

bool inrange(int32_t value, int32_t last) { return value >= 0 && value <= last; }

} // namespace

automation::automation(simulator &simulation) : sim(simulation) { current = this; }

// Destroying an older object leaves a newer one registered. Destroying the registered one leaves
// null, not its predecessor, even if that still exists.
automation::~automation()
{
    if (current == this)
        current = nullptr;
}

// -1 marks an address outside 0 to FFFFH; it cannot be mistaken for a byte, which is 0 to 255.
int32_t automation::getmem(int32_t address) const { return inrange(address, 0xFFFF) ? sim.m.memory[address] : -1; }

void automation::setmem(int32_t address, int32_t vl)
{
    // Both checks come before the store: the address indexes the memory unchecked, and the cast
    // would cut 100H down to 00H.
    if (!inrange(address, 0xFFFF) || !inrange(vl, 0xFF))
        return;
    sim.m.memory[address] = static_cast<uint8_t>(vl);
    sim.refreshmemoryeditors();
}

int32_t automation::getio(int32_t address) const
{
    if (!inrange(address, 0xFF))
        return -1;
    const peripheraldevices &devices = sim.m.devices;
    int32_t value = sim.m.ioports[address];
    // A panel that listens at this address overrides the stored port byte; if several do, the
    // highest-numbered panel wins.
    for (int panel = 0; panel < 4; ++panel)
        if (devices.listens(panel, false, address))
            value = devices.devicevalue[panel];
    return value;
}

void automation::setio(int32_t address, int32_t vl)
{
    if (!inrange(address, 0xFF) || !inrange(vl, 0xFF))
        return;
    sim.m.ioports[address] = static_cast<uint8_t>(vl);
    sim.showoninputpanels(static_cast<uint8_t>(address), static_cast<uint8_t>(vl));
    sim.refreshioports();
}

void automation::i8085trap()
{
    if (sim.controls.enabled(trapbutton))
        sim.interruptclick(interruptkind::trap);
}

void automation::i8085rst75()
{
    if (sim.controls.enabled(rst75button))
        sim.interruptclick(interruptkind::rst75);
}

void automation::i8085rst65()
{
    if (sim.controls.enabled(rst65button))
        sim.interruptclick(interruptkind::rst65);
}

void automation::i8085rst55()
{
    if (sim.controls.enabled(rst55button))
        sim.interruptclick(interruptkind::rst55);
}

void automation::i8085intr()
{
    if (sim.controls.enabled(intrbutton))
        sim.interruptclick(interruptkind::intr);
}

void automation::i8085reset()
{
    if (sim.controls.enabled(resetbutton))
        sim.clickreset();
}

int32_t automation::gethalt() const { return sim.m.state.halted; }
QString automation::getinst() const { return QString::fromStdString(sim.m.state.lastinstruction.text()); }
// Drops the three letters of "MHz", so "4.0MHz" gives "4.0".
QString automation::getcrystal() const { return getclockfrequency(sim.clockfrequency).chopped(3); }

int32_t automation::getclockcycles() const
{
    // The 64-bit count stops at 2147483647. The limit applies before the cast, since a wrapped
    // count could turn negative and look like the -1 of a missing object.
    return static_cast<int32_t>(std::min<uint64_t>(sim.m.state.clockcycles, std::numeric_limits<int32_t>::max()));
}

int32_t automation::geta() const { return sim.m.state.rega; }
int32_t automation::getf() const { return sim.m.state.regf(); }
int32_t automation::getb() const { return sim.m.state.regb; }
int32_t automation::getc() const { return sim.m.state.regc; }
int32_t automation::getd() const { return sim.m.state.regd; }
int32_t automation::gete() const { return sim.m.state.rege; }
int32_t automation::geth() const { return sim.m.state.regh; }
int32_t automation::getl() const { return sim.m.state.regl; }
int32_t automation::getsp() const { return sim.m.state.regsp; }
int32_t automation::getpc() const { return sim.m.state.regpc; }

// --- The C table for the external modules ---------------------------------------------------------------

namespace {

// The method is a template argument, so the table's lambdas need no capture and still convert to C
// function pointers.
template <auto method, typename result = int32_t>
result call(result fallback)
{
    return current ? (current->*method)() : fallback;
}

// The returned pointer stays valid only until the same kept string is assigned again. Each text
// function in the table has its own static string, so fetching the crystal text leaves the
// instruction text intact.
const char *keeptext(std::string &kept, const QString &text)
{
    kept = text.toStdString();
    return kept.c_str();
}

// The entries are matched to the fields of kestrel_server by position, so their order must follow
// that declaration.
const kestrel_server table = {
    [](int32_t address) { return current ? current->getmem(address) : -1; },
    [](int32_t address, int32_t vl) { if (current) current->setmem(address, vl); },
    [](int32_t address) { return current ? current->getio(address) : -1; },
    [](int32_t address, int32_t vl) { if (current) current->setio(address, vl); },
    [] { if (current) current->i8085trap(); },
    [] { if (current) current->i8085rst75(); },
    [] { if (current) current->i8085rst65(); },
    [] { if (current) current->i8085rst55(); },
    [] { if (current) current->i8085intr(); },
    [] { if (current) current->i8085reset(); },
    [] { return call<&automation::gethalt>(-1); },
    []() -> const char * { static std::string kept; return keeptext(kept, current ? current->getinst() : QString()); },
    []() -> const char * { static std::string kept; return keeptext(kept, current ? current->getcrystal() : QString()); },
    [] { return call<&automation::getclockcycles>(-1); },
    [] { return call<&automation::geta>(-1); },
    [] { return call<&automation::getf>(-1); },
    [] { return call<&automation::getb>(-1); },
    [] { return call<&automation::getc>(-1); },
    [] { return call<&automation::getd>(-1); },
    [] { return call<&automation::gete>(-1); },
    [] { return call<&automation::geth>(-1); },
    [] { return call<&automation::getl>(-1); },
    [] { return call<&automation::getsp>(-1); },
    [] { return call<&automation::getpc>(-1); },
};

} // namespace

const kestrel_server *automation::servertable() { return &table; }

} // namespace kestrel
