/*
 * Decides whether this process is the only copy by taking a lock file and then a bus name;
 * destruction gives both back.
 */
#include "shell/singleinstance.h"

#include <QDBusConnection>
#include <QDir>

namespace kestrel {

singleinstance::singleinstance(const QString &lockfolder, const QString &name) : servicename(name)
{
    QDir().mkpath(lockfolder);
    lock = std::make_unique<QLockFile>(lockfolder + "kestrel.lock");
    lock->setStaleLockTime(0); // only a lock whose process is gone is stale
}

singleinstance::~singleinstance()
{
    if (service)
        QDBusConnection::sessionBus().unregisterService(servicename);
}

bool singleinstance::claim()
{
    if (!lock->tryLock(0))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the lock alone decides, and service stays false, so the destructor
    // unregisters nothing.
    if (!bus.isConnected())
        return true;
    service = bus.registerService(servicename);
    return service;
}

} // namespace kestrel
