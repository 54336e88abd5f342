/*
 * Moves program bytes between files and the simulated memory and keeps the settings that decide
 * where they go and how the machine starts. Menu load, reload and the start-up load take the same
 * path: the folder goes into lastpath, clearmemory empties the machine, and loadprogramfile joins
 * lastpath with the bare file name and fills memory. That order matters, because loadprogramfile
 * neither clears old bytes nor checks for a running simulation. Both loading and saving finish by
 * recording the path, size and start of the program.
 */
#include "engine/programfiles.h"

#include "common/dialogs.h"
#include "common/filehelpers.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "engine/clocktext.h"
#include "engine/intelhex.h"
#include "engine/simulator.h"
#include "engine/views.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kestrel {

namespace {

// Both limits are themselves allowed. They are floats because the typed number is cast to float
// before the comparison, so an entry of 0.01 meets its limit exactly. The prompt and the notice in
// menuclock spell out the same range and must change with them.
constexpr float minimumfrequency = 0.01f;
constexpr float maximumfrequency = 120.0f;

QString qhex4(int32_t value) { return QString::fromStdString(hex4(value)); }

} // namespace

// Cuts the figure to four characters without rounding, after dropping a leading zero: 100 bytes
// are 0.09765625K and give ".097", 10000 bytes are 9.765625K and give "9.76", and 65536 bytes give
// "64".
QString kilobytes(int32_t size)
{
    QString text = QString::number(static_cast<double>(size) / 1024.0, 'g', 15);
    if (text.startsWith("0."))
        text.remove(0, 1);
    return text.left(4);
}

programfiles::programfiles(simulator &simulation, dialogs &dialogservice, views &viewservice)
    : sim(simulation), dialog(dialogservice), view(viewservice)
{
}

void programfiles::readparameters()
{
    const float clock = static_cast<float>(leadingnumber(getsetting(settings::clockfrequency).toStdString()));
    sim.clockfrequency = clock >= minimumfrequency && clock <= maximumfrequency ? clock : 4.0f;
    // The range is tested on the 32-bit value, before the cast to 16 bits could wrap an address
    // such as 65536 round to 0.
    const int32_t start = roundhalfeven(leadingnumber(getsetting(settings::startingaddress).toStdString()));
    sim.startingaddress = start >= 0 && start <= 0xFFFF ? static_cast<uint16_t>(start) : 0;
    const int32_t offset = getsettingnum(settings::objoffset);
    objoffset = offset >= 0 && offset <= 0xFFFF ? static_cast<uint16_t>(offset) : 0;
}

void programfiles::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", mainwindow, text, style);
}

// Shows the notice itself, so a caller that gets true has only to return.
bool programfiles::refusedwhilerunning()
{
    if (!sim.run.simulationrunning)
        return false;
    notice("Please stop the simulation first.", msginfo);
    return true;
}

// An empty path clears the program label but leaves the stored start-up path alone, so clearing
// memory does not forget which program to load at the next start.
void programfiles::setprogramfile(const QString &path)
{
    programfile = path;
    if (!path.isEmpty())
        savesetting(settings::autostarthexfile, path);
    view.programfilechanged();
}

// The folder must end in a separator, because loadprogramfile and menusave append the file name to
// it directly.
void programfiles::setlastpath(const QString &folder)
{
    lastpath = folder;
    savesetting(settings::lastpath, lastpath);
}

void programfiles::clearmemory()
{
    if (sim.formopen[breakpointsmanager])
        view.closewindow(breakpointsmanager);
    sim.m.programsize = 0;
    sim.m.programstart = 0;
    sim.m.memory.fill(0);
    clearbreakpoints(sim.m);
    setprogramfile({});
    // Comes after the fill, so that the views it refreshes show the emptied memory, and puts the
    // processor back at the starting address.
    sim.clean();
    view.resetwatchlist();
}

bool programfiles::loadprogramfile(const QString &name)
{
    machine &m = sim.m;
    const QString path = lastpath + name;
    if (name.endsWith(".hex", Qt::CaseInsensitive)) {
        // Decoding into a separate buffer leaves the machine's memory untouched when the file is
        // refused. Being static, the buffer is shared by all calls.
        static memoryimage hexbuffer;
        const hexreadresult result = readhexfile(path, hexbuffer);
        if (result.size == 0) {
            dialog.mymsgbox(result.message, msgerror);
            return false;
        }
        setprogramfile(path);
        m.programsize = result.size;
        m.programstart = result.first;
        std::copy_n(hexbuffer.begin(), result.size, m.memory.begin());
    } else {
        QFile file(path);
        const qint64 length = file.size();
        if (length > 65536) {
            dialog.mymsgbox("The size of the selected file is greater than 64K.", msginfo);
            return false;
        }
        if (length == 0) {
            dialog.mymsgbox("The size of the selected file is zero.", msginfo);
            return false;
        }
        // The sum is computed in 64 bits and cannot wrap. With an offset of 0x8000 a file of 32768
        // bytes just fits, and one byte more is refused; this keeps the copy below inside memory.
        if (length + objoffset > 65536) {
            dialog.mymsgbox("The selected file can not fit in 64K memory with the current offset for OBJ files loading.",
                            msgerror);
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            dialog.mymsgbox("The file " + path + " could not be read.", msgerror);
            return false;
        }
        const QByteArray bytes = file.readAll();
        // The fit was tested with the length taken before opening, so a read that gives another
        // number of bytes must not reach the copy.
        if (bytes.size() != length) {
            dialog.mymsgbox("The file " + path + " could not be read.", msgerror);
            return false;
        }
        setprogramfile(path);
        m.programsize = static_cast<int32_t>(length);
        m.programstart = objoffset;
        std::copy(bytes.begin(), bytes.end(), m.memory.begin() + objoffset);
    }
    sim.refreshmemoryeditors();
    int32_t sort = 0;
    view.loadwatchlist(sort);
    const QString leftout = view.watchlistleftout() ? "\r\nThe watch list takes the first " +
                                                          QString::number(maximumwatchcount) +
                                                          " variables; the rest was left out."
                                                    : QString();
    notice("Operation completed.\r\nTotal " + QString::number(m.programsize) + " (" + kilobytes(m.programsize) +
               "K) bytes loaded." + leftout,
           msgok);
    return true;
}

void programfiles::menuclear()
{
    if (!refusedwhilerunning())
        clearmemory();
}

// Memory is cleared only once a file is chosen, so Cancel keeps the current program. If the load
// then fails, memory stays empty and no program is current.
void programfiles::menuload()
{
    if (refusedwhilerunning())
        return;
    const QString path = view.openprogramdialog(lastpath);
    if (path.isEmpty())
        return;
    setlastpath(folderof(path));
    clearmemory();
    loadprogramfile(QFileInfo(path).fileName());
}

void programfiles::reload()
{
    if (refusedwhilerunning() || programfile.isEmpty())
        return;
    const QFileInfo file(programfile);
    if (!file.isFile()) {
        notice("The file do not exist any more.", msginfo);
        return;
    }
    const QString name = file.fileName();
    // The name and folder are taken first because clearmemory empties programfile.
    setlastpath(folderof(programfile));
    clearmemory();
    loadprogramfile(name);
}

void programfiles::autostartload()
{
    const QString path = getsetting(settings::autostarthexfile);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // A path whose file is gone is removed from the settings, so the next start does not try it
    // again.
    if (!file.isFile()) {
        savesetting(settings::autostarthexfile, "");
        return;
    }
    setlastpath(folderof(path));
    clearmemory();
    loadprogramfile(file.fileName());
}

void programfiles::menusave()
{
    if (refusedwhilerunning())
        return;
    const machine &m = sim.m;
    // Searches backwards for the last nonzero cell, since trailing zeros are not saved. If that is
    // address 99, rend - last is 100, highest becomes 99 and 100 bytes are written, counted from
    // address 0.
    const auto last = std::find_if(m.memory.rbegin(), m.memory.rend(), [](uint8_t cell) { return cell != 0; });
    if (last == m.memory.rend()) {
        notice("The memory is empty.", msginfo);
        return;
    }
    const auto highest = static_cast<int32_t>(m.memory.rend() - last - 1);
    const savefilechoice choice = view.saveprogramdialog(lastpath);
    if (choice.path.isEmpty())
        return;
    setlastpath(folderof(choice.path));
    const QString chosen = QFileInfo(choice.path).fileName();
    // The name is cut at its first dot and the chosen format supplies the extension, by which
    // loadprogramfile later picks its reader: "prog.v2.txt" saved as HEX becomes "prog.hex". The
    // overwrite question therefore has to test this final path.
    const QString file = chosen.left(chosen.indexOf('.') < 0 ? chosen.size() : chosen.indexOf('.')) +
                         (choice.hex ? ".hex" : ".obj");
    const QString path = lastpath + file;
    if (QFileInfo::exists(path) &&
        dialog.mymsgbox("Do you want to overwrite existing file " + path + "?", msgyesno) != resultyes)
        return;

    bool written = false;
    if (choice.hex) {
        written = writehexfile(path, m.memory, highest);
    } else {
        written = replacefile(path, QByteArray(reinterpret_cast<const char *>(m.memory.data()), highest + 1));
    }
    if (!written) {
        dialog.mymsgbox(filenotwritten(path), msgerror);
        return;
    }
    setprogramfile(path);
    sim.m.programsize = highest + 1;
    sim.m.programstart = 0;
    notice("Operation completed.\r\nTotal " + QString::number(highest + 1) + " (" + kilobytes(highest + 1) +
               "K) bytes saved.",
           msgok);
}

void programfiles::menuclock()
{
    if (refusedwhilerunning())
        return;
    const QString answer = dialog.myinputbox("Enter new clock frequency [0.01-120MHz]:", getclockfrequency(sim.clockfrequency));
    const auto clock = static_cast<float>(leadingnumber(answer.toStdString()));
    if (clock < minimumfrequency || clock > maximumfrequency) {
        notice("Allowed range 0.01-120MHz.", msginfo);
        return;
    }
    sim.clockfrequency = clock;
    savesetting(settings::clockfrequency, frequencytext(clock));
}

// The address typed at a prompt: "" after Cancel; fewer than four characters
// are filled with "0" on the left; valid is false for anything but four
// hexadecimal digits.
QString programfiles::askaddress(const QString &prompt, uint16_t current, bool &valid)
{
    QString answer = dialog.myinputbox(prompt, qhex4(current));
    valid = false;
    if (answer.isEmpty())
        return answer;
    // Padding turns "1f" into "001F", while a longer entry such as "12345" keeps its length and is
    // refused by the check. Cancel has already returned with valid false and no notice, so callers
    // need to test only valid.
    answer = answer.rightJustified(4, '0').toUpper();
    valid = parsehex4(answer.toStdString()) >= 0;
    if (!valid)
        notice("Wrong entry!", msginfo);
    return answer;
}

void programfiles::menuaddress()
{
    if (refusedwhilerunning())
        return;
    bool valid = false;
    const QString answer = askaddress("Enter new starting address for the simulation [0000-FFFF]:", sim.startingaddress, valid);
    if (!valid)
        return;
    sim.startingaddress = static_cast<uint16_t>(parsehex4(answer.toStdString()));
    // Stored in decimal, the form readparameters reads back: "001F" is saved as "31".
    savesetting(settings::startingaddress, QString::number(sim.startingaddress));
    sim.clean();
}

// Works during a run too, because the offset touches nothing in the machine and counts only when
// the next OBJ file is loaded.
void programfiles::menuoffset()
{
    bool valid = false;
    const QString answer = askaddress("Enter new offset address for OBJ files loading [0000-FFFF]:", objoffset, valid);
    if (!valid)
        return;
    objoffset = static_cast<uint16_t>(parsehex4(answer.toStdString()));
    savesettingnum(settings::objoffset, objoffset);
}

} // namespace kestrel
