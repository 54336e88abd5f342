// A sample external module for the tests: answers IN on one port and records
// every call it gets in a text file named after its class.
#include "engine/kestrelmodule.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct instance {
    std::string classname;
    const kestrel_server *server;
};

void note(const instance *self, const std::string &line)
{
    const char *folder = std::getenv("KESTREL_SAMPLE_MODULE_LOG");
    if (!folder)
        return;
    if (FILE *file = std::fopen((std::string(folder) + "/" + self->classname + ".log").c_str(), "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

} // namespace

extern "C" {

void *kestrel_create(const char *classname, const kestrel_server *server)
{
    const std::string name = classname;
    if (name == "Refuse")
        return nullptr;
    return new instance{name, server};
}

void kestrel_release(void *self) { delete static_cast<instance *>(self); }

void objectinit(void *self) { note(static_cast<instance *>(self), "objectinit"); }

void objectrefresh(void *self)
{
    auto *module = static_cast<instance *>(self);
    note(module, "objectrefresh pc=" + std::to_string(module->server->getpc()));
}

void objectterm(void *self) { note(static_cast<instance *>(self), "objectterm"); }

// Class "Answer" answers port 42H with 99H; class "Wild" hands back values that are no byte.
void readio(void *self, int32_t *port, int32_t *value)
{
    auto *module = static_cast<instance *>(self);
    note(module, "readio " + std::to_string(*port) + " " + std::to_string(*value));
    if (module->classname == "Answer" && *port == 0x42)
        *value = 0x99;
    if (module->classname == "Wild") {
        *value = 300;
        *port = 7;
    }
}

// Class "Wild" hands on a port and a value that are no byte, "Shift" the
// next port and value, and "Raise" presses RST 7.5 inside the OUT.
void writeio(void *self, int32_t *port, int32_t *value)
{
    auto *module = static_cast<instance *>(self);
    note(module, "writeio " + std::to_string(*port) + " " + std::to_string(*value));
    if (module->classname == "Wild") {
        *port = -1;
        *value = 256;
    }
    if (module->classname == "Shift") {
        *port += 1;
        *value += 1;
    }
    if (module->classname == "Raise")
        module->server->i8085rst75();
}
}
