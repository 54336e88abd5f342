// The ten option switches of the main window's Options menu: the setting
// each is kept in, the engine's member it sets, and whether it may change
// while a simulation runs.
#pragma once

#include "common/settingscatalogue.h"
#include "engine/mainoptions.h"

#include <QString>

#include <array>

namespace kestrel {

struct optionswitch {
    const char *item; // the menu item
    textsetting setting;
    bool mainoptions::*member; // nullptr for "Save Always On Top", a number
    bool refusedwhilerunning;
};

const std::array<optionswitch, 10> &optionswitches();

// The switch's check mark for a stored text: true for "ON" ("1" for Save
// Always On Top), false otherwise.
bool switchchecked(const optionswitch &option, const QString &stored);

// The text stored for a check mark: "ON"/"OFF", or "1"/"0".
QString switchtext(const optionswitch &option, bool checked);

} // namespace kestrel
