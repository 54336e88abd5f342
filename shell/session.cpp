#include "shell/session.h"

#include "engine/automation.h"
#include "engine/externalmodules.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

namespace kestrel {

session::session(const QString &datafolder, const QString &programfolder)
    : sim(std::make_unique<simulator>(dialog, routing)),
      files(std::make_unique<programfiles>(*sim, dialog, routing)),
      automationserver(std::make_unique<automation>(*sim))
{
    sim->datafolder = datafolder;
    sim->modules().setfolders(datafolder, programfolder);
    sim->modules().setserver(automation::servertable());
}

session::~session() = default;

} // namespace kestrel
