// The simulated clock as text.
#pragma once

#include <QString>

#include <cstdint>

namespace kestrel {

// "4.0MHz", "0.5MHz", "3.579545MHz": the frequency as a single-precision
// number is written, with a leading 0 before the point and ".0" when whole.
QString getclockfrequency(float clockfrequency);

// Clock cycles as time at the frequency, in hundredths of a microsecond:
// "1.00µs" for 4 cycles at 4 MHz.
QString cyclestime(uint64_t cycles, float clockfrequency);

// A frequency as the setting stores it: "4", "2.5", ".5".
QString frequencytext(float clockfrequency);

} // namespace kestrel
