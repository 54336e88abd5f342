// Only one copy of the program runs for a user: the first one holds a lock
// file in the user's data folder and owns the bus name of the automation
// service; a later one finds either taken and ends.
#pragma once

#include "shell/serveradaptor.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace kestrel {

class singleinstance {
public:
    // lockfolder: where the lock file lies (created when missing);
    // service: the bus name.
    explicit singleinstance(const QString &lockfolder, const QString &service = serverservice);
    ~singleinstance();

    // True when this is the only copy: the lock is taken and, when there is
    // a session bus, the service name too.
    bool claim();

    // Whether the bus name is owned (false without a session bus).
    bool ownsservice() const { return service; }

private:
    std::unique_ptr<QLockFile> lock;
    QString servicename;
    bool service = false;
};

} // namespace kestrel
