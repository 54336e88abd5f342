// The one simulation of the process, without a window: the dialogs, the
// simulator with its view router, the program files, the automation
// methods and the watch list. main.cpp builds it before any window and hands it to the main
// window and to the registration of every tool window; it outlives them.
#pragma once

#include "common/ui/windowdialogs.h"
#include "shell/viewrouter.h"

#include <QString>

#include <memory>

namespace kestrel {

class automation;
class programfiles;
class simulator;
class watchlistmodel;

class session {
public:
    // datafolder ends in "/"; the program folder's modules/ folder is the
    // second place where external modules are looked for.
    session(const QString &datafolder, const QString &programfolder);
    ~session();
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    dialogs &dialogservice() { return dialog; }
    viewrouter &router() { return routing; }
    simulator &simulation() { return *sim; }
    programfiles &programs() { return *files; }
    automation &server() { return *automationserver; }
    watchlistmodel &watches() { return *watchlist; }

private:
    windowdialogs dialog;
    viewrouter routing;
    std::unique_ptr<simulator> sim;
    std::unique_ptr<programfiles> files;
    std::unique_ptr<automation> automationserver;
    std::unique_ptr<watchlistmodel> watchlist;
};

} // namespace kestrel
