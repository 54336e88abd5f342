#include "engine/logrecord.h"

#include <QDateTime>
#include <QLocale>

#include <cstdio>

namespace kestrel {

QString logrecord(const machinestate &s, uint16_t address)
{
    const std::string instruction = s.lastinstruction.text();
    char line[128];
    std::snprintf(line, sizeof line, "%-7llu%04X  %-16.16s%02X %d%d%d%d%d%d%d%d  %02X %02X %02X %02X %02X %02X %04X",
                  static_cast<unsigned long long>(s.instructioncount), address, instruction.c_str(), s.rega,
                  s.flagsign, s.flagzero, s.flagbit5, s.flagauxcarry, s.flagbit3, s.flagparity, s.flagbit1,
                  s.flagcarry, s.regb, s.regc, s.regd, s.rege, s.regh, s.regl, s.regsp);
    return QString::fromLatin1(line);
}

QString datetimetext()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::LongFormat);
}

} // namespace kestrel
