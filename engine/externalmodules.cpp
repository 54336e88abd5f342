/*
 * Turns names of the form "Library.Class" into instances from shared libraries, at most five, and
 * passes simulation events on to them. setfolders and setserver have to come before
 * kreirajobjekte, which reads the names and has create fill the slots. The event methods then walk
 * the slots in order, while objectrefresh runs over refreshing, a list of pointers into the same
 * slots. Whatever empties a slot must therefore also take it out of that list.
 */
#include "engine/externalmodules.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"

#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

namespace kestrel {

namespace {

const QString offslot = QStringLiteral("OFF");

bool isbyte(int32_t value) { return value >= 0 && value <= 255; }

const QRegularExpression &progidform()
{
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)$"));
    return form;
}

} // namespace

externalmodules::externalmodules(dialogs &dialogservice) : dialog(dialogservice) {}

externalmodules::~externalmodules() { releaseall(); }

void externalmodules::setfolders(const QString &datafolder, const QString &programfolder)
{
    // datafolder must already end in "/", while programfolder gets its "/" here.
    folders = {datafolder + "modules/", programfolder + "/modules/"};
}

void externalmodules::setserver(const kestrel_server *table) { server = table; }

void externalmodules::releaseall()
{
    for (slot &s : instances) {
        // The instance is released before the slot is reset, because the reset drops the function
        // pointer and the library handle.
        if (s.instance && s.release)
            s.release(s.instance);
        s = slot{};
    }
    refreshing.clear();
}

bool validprogid(const QString &name) { return progidform().match(name).hasMatch(); }

void externalmodules::setprogid(int index, const QString &name)
{
    progid[index] = name;
    if (name != offslot)
        return;
    slot &emptied = instances[index];
    // objectrefresh calls through these pointers without a null check, so the entry must be gone
    // before the slot is emptied.
    std::erase(refreshing, &emptied);
    if (emptied.instance && emptied.release)
        emptied.release(emptied.instance);
    emptied = slot{};
}

// Only valid names are looked for, and only inside the module folders.
bool externalmodules::create(slot &target, const QString &name)
{
    const QRegularExpressionMatch match = progidform().match(name);
    if (!match.hasMatch())
        return false;
    for (const QString &folder : folders) {
        const QString path = folder + match.captured(1) + ".so";
        // Only a missing file moves the search to the next folder. A library that lacks
        // kestrel_create or returns no instance ends it, even if the next folder has a file of the
        // same name.
        if (!QFileInfo(path).isFile())
            continue;
        auto library = std::make_shared<QLibrary>(path);
        using createfunction = void *(*)(const char *, const kestrel_server *);
        const auto createinstance = reinterpret_cast<createfunction>(library->resolve("kestrel_create"));
        if (!createinstance)
            return false;
        // The class name is a temporary that ends with this statement, so a module that needs it
        // later must copy it.
        void *instance = createinstance(match.captured(2).toUtf8().constData(), server);
        if (!instance)
            return false;
        target.library = library;
        target.instance = instance;
        target.release = reinterpret_cast<void (*)(void *)>(library->resolve("kestrel_release"));
        target.init = reinterpret_cast<void (*)(void *)>(library->resolve("objectinit"));
        target.objectrefresh = reinterpret_cast<void (*)(void *)>(library->resolve("objectrefresh"));
        target.term = reinterpret_cast<void (*)(void *)>(library->resolve("objectterm"));
        target.read = reinterpret_cast<void (*)(void *, int32_t *, int32_t *)>(library->resolve("readio"));
        target.write = reinterpret_cast<void (*)(void *, int32_t *, int32_t *)>(library->resolve("writeio"));
        return true;
    }
    return false;
}

void externalmodules::kreirajobjekte()
{
    releaseall();
    for (size_t i = 0; i < instances.size(); ++i) {
        progid[i] = getsetting(settings::externalmodule(static_cast<int>(i) + 1));
        if (progid[i] == offslot)
            continue;
        if (!create(instances[i], progid[i])) {
            instances[i] = slot{};
            dialog.mymsgbox(QString("Could not establish connection with External Module %1.").arg(i + 1), msgerror);
        } else if (instances[i].objectrefresh) {
            // The address stays valid because instances is a fixed array whose elements do not
            // move.
            refreshing.push_back(&instances[i]);
        }
    }
}

void externalmodules::objectinit()
{
    for (const slot &s : instances)
        if (s.instance && s.init)
            s.init(s.instance);
}

void externalmodules::objectterm()
{
    for (const slot &s : instances)
        if (s.instance && s.term)
            s.term(s.instance);
}

// Each module sees the value that the modules before it left; the last
// answer that is a byte counts.
int32_t externalmodules::readio(uint8_t port)
{
    int32_t answer = -1;
    for (const slot &s : instances) {
        if (!s.instance || !s.read)
            continue;
        // The port is copied afresh for each module, so a change to it goes no further, unlike in
        // writeio. If the first module sets the value 60 and the second 300, the answer stays 60.
        int32_t modulesport = port;
        int32_t value = answer;
        s.read(s.instance, &modulesport, &value);
        if (isbyte(value))
            answer = value;
    }
    return answer;
}

// The port and the value go on from module to module as each leaves them;
// a port or value that is no byte is not handed on.
void externalmodules::writeio(uint8_t port, uint8_t value)
{
    int32_t passedport = port;
    int32_t passedvalue = value;
    for (const slot &s : instances) {
        if (!s.instance || !s.write)
            continue;
        int32_t modulesport = passedport;
        int32_t modulesvalue = passedvalue;
        s.write(s.instance, &modulesport, &modulesvalue);
        // With port 5 and value 10, a module that leaves 256 and 20 passes port 5 and value 20 to
        // the next one.
        if (isbyte(modulesport))
            passedport = modulesport;
        if (isbyte(modulesvalue))
            passedvalue = modulesvalue;
    }
}

} // namespace kestrel
