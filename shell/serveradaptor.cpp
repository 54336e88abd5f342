/*
 * Offers the automation server on the session bus: each slot passes its call to the server and
 * returns the answer unchanged. Nothing can be called until registerobject() has succeeded.
 */
#include "shell/serveradaptor.h"

#include "engine/automation.h"

#include <QDBusConnection>

namespace kestrel {

// Only a reference to the server is kept, so the server must outlive this object.
serveradaptor::serveradaptor(automation &automationserver, QObject *parent) : QObject(parent), server(automationserver)
{
}

bool serveradaptor::registerobject()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // False when there is no session bus or the path is already taken. All slots are exported
    // under their C++ names, so renaming one or changing its parameters changes what clients must
    // call.
    return bus.isConnected() && bus.registerObject(serverpath, this, QDBusConnection::ExportAllSlots);
}

// Qt runs these slots in the thread this object lives in, so calls are answered only while that
// thread's event loop turns.
int serveradaptor::getmem(int address) { return server.getmem(address); }
void serveradaptor::setmem(int address, int vl) { server.setmem(address, vl); }
int serveradaptor::getio(int address) { return server.getio(address); }
void serveradaptor::setio(int address, int vl) { server.setio(address, vl); }
void serveradaptor::i8085trap() { server.i8085trap(); }
void serveradaptor::i8085rst75() { server.i8085rst75(); }
void serveradaptor::i8085rst65() { server.i8085rst65(); }
void serveradaptor::i8085rst55() { server.i8085rst55(); }
void serveradaptor::i8085intr() { server.i8085intr(); }
void serveradaptor::i8085reset() { server.i8085reset(); }
int serveradaptor::gethalt() { return server.gethalt(); }
QString serveradaptor::getinst() { return server.getinst(); }
QString serveradaptor::getcrystal() { return server.getcrystal(); }
int serveradaptor::getclockcycles() { return server.getclockcycles(); }
int serveradaptor::geta() { return server.geta(); }
int serveradaptor::getf() { return server.getf(); }
int serveradaptor::getb() { return server.getb(); }
int serveradaptor::getc() { return server.getc(); }
int serveradaptor::getd() { return server.getd(); }
int serveradaptor::gete() { return server.gete(); }
int serveradaptor::geth() { return server.geth(); }
int serveradaptor::getl() { return server.getl(); }
int serveradaptor::getsp() { return server.getsp(); }
int serveradaptor::getpc() { return server.getpc(); }

} // namespace kestrel
