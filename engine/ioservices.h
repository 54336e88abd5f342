// IN and OUT: the byte an IN reads (external modules, the port cell or the
// IN value dialog) and where an OUT's byte goes (modules, peripheral devices
// or the port cell), with the IN/OUT log io.txt.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

namespace kestrel {

class simulator;
class views;

class ioservices {
public:
    ioservices(simulator &sim, views &view);

    uint8_t readport(uint8_t port);
    void writeport(uint8_t port, uint8_t value);

    // Appends text to io.txt in the data folder; failures are ignored.
    void appendiolog(const QString &text);

    // Sees every OUT (port, value) before the devices do; for test tools.
    void setoutobserver(std::function<void(uint8_t, uint8_t)> observer) { outobserver = std::move(observer); }

private:
    void logtransfer(const QString &data);

    simulator &sim;
    views &view;
    std::function<void(uint8_t, uint8_t)> outobserver;
};

} // namespace kestrel
