/*
 * Goes through the window table and, for each row marked repaired, resets a saved left or top that
 * rounds below zero: -0.5 rounds to 0 and stays, -0.6 goes.
 */
#include "shell/fixwindowpositions.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"

namespace kestrel {

namespace {

void repair(const textsetting &value)
{
    if (roundhalfeven(leadingnumber(getsetting(value).toStdString())) < 0)
        savesetting(value, value.defaultvalue);
}

} // namespace

void fixwindowpositions()
{
    for (const settings::windowpositions &row : settings::windowtable) {
        if (!row.repaired)
            continue;
        repair(settings::windowleft(row.window));
        repair(settings::windowtop(row.window));
    }
}

} // namespace kestrel
