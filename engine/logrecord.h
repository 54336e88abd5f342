// One line of the simulation log: the machine state after an instruction or
// an interrupt entry, 64 characters wide while the count has 7 digits or fewer.
#pragma once

#include "engine/cpu/machinestate.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstddef>

namespace kestrel {

// The log file's header line, which the records line up under.
inline constexpr char logheader[] = "No.    PC    Instruction     A  SZ_A_P_C  B  C  D  E  H  L  SP  ";

// The record written from digit and instruction tables into a buffer of its
// own, so that building it after every instruction allocates nothing. The
// views it gives stay valid until the next write.
class logrecordbuffer {
public:
    // address: the executed instruction's address, or an interrupt's vector.
    QLatin1StringView write(const machinestate &s, uint16_t address);
    // The last record written.
    QLatin1StringView record() const { return QLatin1StringView(bytes.data(), static_cast<qsizetype>(size)); }
    // The last record with the CR LF that ends its line in log.txt.
    QByteArrayView line() const { return QByteArrayView(bytes.data(), static_cast<qsizetype>(size + 2)); }

private:
    std::array<char, 96> bytes{}; // a 20-digit count makes the longest record, 77 characters
    size_t size = 0;
};

// The record as text, for callers outside the per-instruction path.
QString logrecord(const machinestate &s, uint16_t address);

// The current date and time as the logs write them: the locale's short date,
// a blank and its long time.
QString datetimetext();

} // namespace kestrel
