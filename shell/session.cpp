/*
 * Builds the objects of one simulation in the header's member order, because later ones take
 * references to earlier ones, then joins them up.
 */
#include "shell/session.h"

#include "debugwindows/watchlist.h"
#include "engine/automation.h"
#include "engine/externalmodules.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

namespace kestrel {

session::session(const QString &datafolder, const QString &programfolder)
    : sim(std::make_unique<simulator>(dialog, routing)),
      files(std::make_unique<programfiles>(*sim, dialog, routing)),
      automationserver(std::make_unique<automation>(*sim)),
      watchlist(std::make_unique<watchlistmodel>(*sim, *files, routing))
{
    sim->datafolder = datafolder;
    sim->modules().setfolders(datafolder, programfolder);
    sim->modules().setserver(automation::servertable());
    // The router gets a plain pointer; the session keeps ownership of the watch list.
    routing.debugviews().watchlist = watchlist.get();
}

session::~session() = default;

} // namespace kestrel
