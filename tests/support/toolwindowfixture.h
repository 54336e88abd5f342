// The fixture of the tool-window tests: an empty settings store, a
// simulator and its program files with recording dialogs and views in place
// of the main window's, and a temporary folder that is the last path.
#pragma once

#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/widgettest.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestreltest {

class toolwindowtest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearsettings();
        programs.lastpath = dir + '/';
    }

    QString path(const QString &name) const { return dir + '/' + name; }
    bool exists(const QString &name) const { return QFile::exists(path(name)); }

    QTemporaryDir folder;
    QString dir = folder.path();
    kestrel::testing::recordingdialogs dialogs;
    kestrel::testing::recordingviews views;
    kestrel::simulator sim{dialogs, views};
    kestrel::programfiles programs{sim, dialogs, views};
};

} // namespace kestreltest
