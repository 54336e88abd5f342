// A simulator, its program loader and the watch list over recording fakes,
// in a folder of their own that is both the data folder and the program
// folder; the loader's watch-list calls reach the model as in the program.
#pragma once

#include "debugwindows/watchlist.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/support/fakefrontend.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrel::testing {

// The views of the recording fake, with the watch-list calls handed on and
// the watch window's refresh passed to its slot, as the view router does.
class watchforwardingviews : public recordingviews {
public:
    watchlistservice *watchlist = nullptr;
    debugviewtable table;
    void refreshwatch() override
    {
        recordingviews::refreshwatch();
        if (table.watchvariables)
            table.watchvariables->refreshwatch();
    }
    void resetwatchlist() override
    {
        recordingviews::resetwatchlist();
        if (watchlist)
            watchlist->resetwatchlist();
    }
    void loadwatchlist(int32_t &sort) override
    {
        recordingviews::loadwatchlist(sort);
        if (watchlist)
            watchlist->loadwatchlist(sort);
    }
    bool watchlistleftout() const override { return watchlist && watchlist->watchlistleftout(); }
};

// A listing line as the assembler copies a comment line: the columns of a
// line without code, then the comment.
inline QByteArray listed(const QByteArray &comment) { return "0000           " + comment + "\r\n"; }

inline const QByteArray currentheader = listed("; Compiled with: 8085 Kestrel v3.36");
inline const QByteArray addressofx = listed(";       The address of 'x' (integer) (global) is FEFEH (-2)");

class WatchTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    recordingdialogs dialogs;
    watchforwardingviews views;
    simulator sim{dialogs, views};
    programfiles programs{sim, dialogs, views};
    watchlistmodel watches{sim, programs, views};

    WatchTest()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings").clear();
        sim.datafolder = folder.path() + '/';
        programs.lastpath = folder.path() + '/';
        views.watchlist = &watches;
    }

    QString path(const QString &name) const { return folder.path() + '/' + name; }

    void writefile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readfile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A compiled BASIC program: its source, generated source, image and listing.
    void writeprogram(const QString &base, const QByteArray &listing) const
    {
        writefile(base + ".bas", "dim x as integer\r\n");
        writefile(base + ".asm", "\tHLT\r\n");
        writefile(base + ".obj", QByteArray(1, '\x76'));
        writefile(base + ".lst", listing);
    }

    void load(const QString &name)
    {
        programs.clearmemory();
        ASSERT_TRUE(programs.loadprogramfile(name));
    }

    // The address of the last entry of that name; 0 when there is none.
    int32_t addressof(const QString &name) const
    {
        int32_t address = 0;
        for (const watchvariable &entry : watches.watchlist())
            if (entry.name == name)
                address = entry.address;
        return address;
    }

    QStringList names() const
    {
        QStringList all;
        for (const watchvariable &entry : watches.watchlist())
            all << entry.name;
        return all;
    }
};

} // namespace kestrel::testing
