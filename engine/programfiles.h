// Programs into and out of the simulated memory: Clear Memory, Load Program
// (Intel HEX or a raw OBJ image), Save Memory, the reload of the current
// program, the automatic reload at start-up, and the simulation parameters
// clock frequency, starting address and OBJ load offset.
#pragma once

#include <QString>

#include <cstdint>

namespace kestrel {

class dialogs;
class simulator;
class views;

class programfiles {
public:
    programfiles(simulator &sim, dialogs &dialog, views &view);

    QString programfile; // the program last loaded or saved, as the program label shows it
    QString lastpath;    // the folder of the last file dialog, ending in "/"
    uint16_t objoffset = 0;

    // Reads clock frequency, starting address and OBJ offset from the
    // settings; a value out of its range is taken as its default.
    void readparameters();

    void clearmemory();
    // Loads lastpath + name: Intel HEX when it ends in ".hex", else an OBJ image.
    bool loadprogramfile(const QString &name);

    void menuclear();
    void menuload();
    void menusave();
    void reload(); // a click on the program label
    void autostartload();

    void menuclock();
    void menuaddress();
    void menuoffset();

    // The folder of the last file dialog of any window, kept in "Last Path".
    void setlastpath(const QString &folder);

private:
    void setprogramfile(const QString &path);
    bool refusedwhilerunning();
    void notice(const QString &text, int32_t style);
    QString askaddress(const QString &prompt, uint16_t current, bool &valid);

    simulator &sim;
    dialogs &dialog;
    views &view;
};

// "Total 100 (.097K) bytes": the K figure of a program size.
QString kilobytes(int32_t size);

} // namespace kestrel
