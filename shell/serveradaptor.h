// The automation methods on the session bus: the object "/server" with the
// interface "i8085kestrel._server" of the service "i8085kestrel.server".
// Numbers travel as 32-bit signed integers, getinst and getcrystal as
// strings. Calls are served by the event loop, so they arrive between
// instructions.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

namespace kestrel {

class automation;

inline constexpr char serverservice[] = "i8085kestrel.server";
inline constexpr char serverpath[] = "/server";
inline constexpr char serverinterface[] = "i8085kestrel._server";

class serveradaptor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "i8085kestrel._server")
public:
    explicit serveradaptor(automation &server, QObject *parent = nullptr);

    // Puts the object on the session bus; false when there is no bus.
    bool registerobject();

public slots:
    int getmem(int address);
    void setmem(int address, int vl);
    int getio(int address);
    void setio(int address, int vl);
    void i8085trap();
    void i8085rst75();
    void i8085rst65();
    void i8085rst55();
    void i8085intr();
    void i8085reset();
    int gethalt();
    QString getinst();
    QString getcrystal();
    int getclockcycles();
    int geta();
    int getf();
    int getb();
    int getc();
    int getd();
    int gete();
    int geth();
    int getl();
    int getsp();
    int getpc();

private:
    automation &server;
};

} // namespace kestrel
