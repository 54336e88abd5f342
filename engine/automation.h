// The automation methods through which other programs and the external
// modules read and drive the simulation. Calls arrive between instructions;
// the interrupt and RESET methods press their button only while it is enabled.
#pragma once

#include "engine/kestrelmodule.h"

#include <QString>

#include <cstdint>

namespace kestrel {

class simulator;

class automation {
public:
    explicit automation(simulator &sim);
    ~automation();

    int32_t getmem(int32_t address) const;
    void setmem(int32_t address, int32_t vl);
    int32_t getio(int32_t address) const;
    void setio(int32_t address, int32_t vl);
    void i8085trap();
    void i8085rst75();
    void i8085rst65();
    void i8085rst55();
    void i8085intr();
    void i8085reset();
    int32_t gethalt() const;
    QString getinst() const;
    QString getcrystal() const;
    int32_t getclockcycles() const;
    int32_t geta() const;
    int32_t getf() const;
    int32_t getb() const;
    int32_t getc() const;
    int32_t getd() const;
    int32_t gete() const;
    int32_t geth() const;
    int32_t getl() const;
    int32_t getsp() const;
    int32_t getpc() const;

    // The same methods as a table of C functions for the external modules;
    // they act on the most recently created automation object.
    static const kestrel_server *servertable();

private:
    simulator &sim;
};

} // namespace kestrel
