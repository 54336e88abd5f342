// The fixture of the tests that start the real main window: an empty
// settings store with the tips seen, a session over a temporary data folder,
// and the main window through its auto start.
#pragma once

#include "common/settingsstore.h"
#include "common/ui/infobox.h"
#include "shell/mainwindow.h"
#include "shell/session.h"
#include "tests/support/widgettest.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kestreltest {

class mainwindowtest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::unique_ptr<kestrel::session> simulation;
    std::unique_ptr<kestrel::Form1> form;

    void SetUp() override
    {
        clearsettings();
        for (int tip = 1; tip <= kestrel::settings::tipcount; ++tip)
            kestrel::savesettingnum(kestrel::settings::tip(tip), 1);
    }

    void TearDown() override
    {
        closeinfobox();
        form.reset();
        simulation.reset();
        QApplication::processEvents();
    }

    // programfolder: where the modules/ folder is looked for besides the data folder.
    void open(const QString &programfolder = {})
    {
        createwindow(programfolder);
        startwindow();
    }

    // The session and the main window, not started yet: open() in two
    // steps, for a test that adds to the window before it starts.
    void createwindow(const QString &programfolder = {})
    {
        simulation = std::make_unique<kestrel::session>(folder.path() + '/',
                                                        programfolder.isEmpty() ? folder.path() : programfolder);
        form = std::make_unique<kestrel::Form1>(*simulation);
    }

    // The main window's auto start; returns once the window is active.
    void startwindow()
    {
        form->autostart();
        form->activateWindow();
        ASSERT_TRUE(waituntil([this] { return QApplication::activeWindow() == form.get(); }));
    }

    // The text of the timed info box, "" when none is open.
    static QString lastnotice()
    {
        kestrel::Form03 *box = kestrel::openinfobox();
        return box ? box->findChild<QLabel *>("Text1")->text() : QString();
    }

    static void closeinfobox()
    {
        if (kestrel::Form03 *box = kestrel::openinfobox())
            while (!box->unloaded())
                box->tick();
    }
};

} // namespace kestreltest
