// The five external-module instances: creation from the settings "External
// Module 1" .. "External Module 5" and the calls at the fixed points of a
// simulation. Every call ignores a slot without instance or a function the
// module does not export.
#pragma once

#include "engine/kestrelmodule.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QLibrary;

namespace kestrel {

class dialogs;

// Whether the module loader can use the name: "Library.Class", both parts
// made of letters, digits and "_".
bool validprogid(const QString &name);

class externalmodules {
public:
    explicit externalmodules(dialogs &dialog);
    ~externalmodules();

    // The folders searched for "Library.so", in order.
    void setfolders(const QString &datafolder, const QString &programfolder);
    // The table handed to each new instance.
    void setserver(const kestrel_server *server);

    // Re-reads the five settings and creates the instances anew; a slot whose
    // module cannot be created gets an error message and stays empty.
    void kreirajobjekte();

    const std::array<QString, 5> &progids() const { return progid; }
    // Changes the ProgID of slot 0..4 in memory only (the settings and the
    // instances stay until the next kreirajobjekte); emptying a slot with
    // "OFF" releases its instance, so that it is no longer called.
    void setprogid(int slot, const QString &name);

    // True when some module follows the simulation instruction by instruction.
    bool refreshes() const { return !refreshing.empty(); }

    void objectinit();
    void objectrefresh()
    {
        for (const slot *active : refreshing)
            active->objectrefresh(active->instance);
    }
    void objectterm();
    // -1 when no module answered, else the byte of the last module that did.
    int32_t readio(uint8_t port);
    void writeio(uint8_t port, uint8_t value);

private:
    struct slot {
        std::shared_ptr<QLibrary> library;
        void *instance = nullptr;
        void (*release)(void *) = nullptr;
        void (*init)(void *) = nullptr;
        void (*objectrefresh)(void *) = nullptr;
        void (*term)(void *) = nullptr;
        void (*read)(void *, int32_t *, int32_t *) = nullptr;
        void (*write)(void *, int32_t *, int32_t *) = nullptr;
    };

    bool create(slot &target, const QString &progid);
    void releaseall();

    dialogs &dialog;
    QStringList folders;
    const kestrel_server *server = nullptr;
    std::array<QString, 5> progid;
    std::array<slot, 5> instances;
    std::vector<const slot *> refreshing; // instances with an instance that exports objectrefresh
};

} // namespace kestrel
