// The program's settings: named text and number values kept for the current
// user in "$XDG_CONFIG_HOME/8085 Kestrel/settings.ini". Reading a value that
// is not there stores the caller's default and returns it; nothing is cached,
// so a value written anywhere is seen by the next read everywhere.
#pragma once

#include "common/settingscatalogue.h"

#include <QString>

#include <cstdint>

namespace kestrel {

QString getsetting(const QString &name, const QString &defaultvalue);
int32_t getsettingnum(const QString &name, int32_t defaultvalue);
void savesetting(const QString &name, const QString &text);
void savesettingnum(const QString &name, int32_t value);

// The same through the catalogue's descriptors, which carry the name and
// the default: getsetting(settings::clockfrequency). A number read through
// its descriptor is clamped to the descriptor's range.
QString getsetting(const textsetting &setting);
QString getsetting(const textsettingname &setting, const QString &defaultvalue);
int32_t getsettingnum(const numbersetting &setting);
void savesetting(const textsetting &setting, const QString &text);
void savesetting(const textsettingname &setting, const QString &text);
void savesettingnum(const numbersetting &setting, int32_t value);

// Every value, one line each: index TAB name TAB value CR LF.
QString dumpsettings();

} // namespace kestrel
