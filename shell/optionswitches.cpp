/*
 * Holds the fixed table that links each option's menu item, setting and engine member, and
 * translates between a check mark and its stored text.
 */
#include "shell/optionswitches.h"

#include "common/numbertext.h"

namespace kestrel {

namespace {

// A null member marks the switch stored as a number; the two functions below and the main window
// branch on it. The last value refuses a change during a run.
const std::array<optionswitch, 10> switches = {{
    {"menuenablelogging", settings::enablelogging, &mainoptions::enablelogging, true},
    {"menuhaltstopssimulation", settings::haltstopssimulation, &mainoptions::haltstopssimulation, false},
    {"menuffpowerondefaults", settings::ffpowerondefaults, &mainoptions::ffpowerondefaults, true},
    {"menurefreshmemoryeditor", settings::refreshmemoryeditor, &mainoptions::refreshmemoryeditor, false},
    {"menurefreshbreakpointsmanager", settings::refreshbreakpointsmanager, &mainoptions::refreshbreakpointsmanager, false},
    {"menusavepositions", settings::savepositions, &mainoptions::savepositions, false},
    {"menuontop", settings::savealwaysontop, nullptr, false},
    {"menuinprompt", settings::promptbeforein, &mainoptions::promptbeforein, false},
    {"menuinlog", settings::loginandout, &mainoptions::loginandout, true},
    {"menuconfirm", settings::showconfirmations, &mainoptions::showconfirmations, false},
}};

} // namespace

const std::array<optionswitch, 10> &optionswitches() { return switches; }

bool switchchecked(const optionswitch &option, const QString &stored)
{
    // Only the number 1 checks the item; 0, 2 or any other number leaves it unchecked.
    if (!option.member)
        return roundhalfeven(leadingnumber(stored.toStdString())) == 1;
    // The comparison is exact, so an empty text or "on" counts as off.
    return stored == QLatin1String("ON");
}

QString switchtext(const optionswitch &option, bool checked)
{
    if (!option.member)
        return checked ? QStringLiteral("1") : QStringLiteral("0");
    return checked ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace kestrel
