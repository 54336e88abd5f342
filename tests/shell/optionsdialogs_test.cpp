// The "Auto Start Options" dialog and the "External Modules" window with
// real widgets over a simulator with recording boxes.
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "engine/externalmodules.h"
#include "engine/simulator.h"
#include "shell/autostart.h"
#include "shell/autostartdialog.h"
#include "shell/externalmodulesdialog.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrel;

namespace {

// Drives two option windows with real widgets and compares what they show with what reaches the
// settings store. The auto start tests read thirteen flags back as one string in the order of this
// table, so a wrong flag shows by its position. The external modules tests run over a simulator
// whose dialogs are scripted: answers are set before a click, and the notes and boxes it caused
// are read afterwards. In both windows an edit stays out of the store until the window is closed
// in a way that saves.
const char *const flagnames[] = {"Auto Start Program",   "Auto Start Devices",   "Auto Start Ports",
                                 "Auto Start Program 2", "Auto Start Program 3", "Auto Start Assembler",
                                 "Auto Start Compiler",  "Auto Start Inter",     "Auto Start Watch",
                                 "Auto Start Hex",       "Auto Start Bas",       "Auto Start Asm",
                                 "Auto Start Remember"};

class AutoStartDialog : public ::testing::Test {
protected:
    std::unique_ptr<Form44> dialog;

    void SetUp() override { kestreltest::clearsettings(); }
    void open()
    {
        // The new dialog is built before the assignment destroys the one before it, so it has to
        // take its boxes from the store, not from its predecessor.
        dialog = std::make_unique<Form44>();
        dialog->show();
    }
    QCheckBox *box(const char *name) { return dialog->findChild<QCheckBox *>(name); }
    // Turns every box over, so that each flag changes.
    void toggleall()
    {
        for (QCheckBox *each : dialog->findChildren<QCheckBox *>())
            each->toggle();
    }
    // Joins the stored values into one string, one character per flag when the values are "0" or
    // "1". A flag missing from the store shows as "?", so it can't pass for an unchecked one.
    static QString flags()
    {
        QString text;
        for (const char *name : flagnames)
            text += getsetting(name, "?");
        return text;
    }
};

} // namespace

TEST_F(AutoStartDialog, ShowsEachFlagInItsBox)
{
    savesetting("Auto Start Watch", "1");
    savesetting("Auto Start Hex", "0");
    savesetting("Auto Start Ports", "2"); // edited outside: shown unchecked
    open();
    EXPECT_EQ(dialog->windowTitle(), "Auto Start Options");
    // Three of these were seeded above. The others show what an emptied store gives: Checkprogram
    // off, and Checkbas, Checkasm and Check1 on.
    const std::pair<const char *, bool> expected[] = {
        {"Checkprogram", false}, {"Checkports", false}, {"Checkwatch", true}, {"Checkhex", false},
        {"Checkbas", true},      {"Checkasm", true},    {"Check1", true}};
    for (const auto &[name, checked] : expected)
        EXPECT_EQ(box(name)->isChecked(), checked) << name;
    EXPECT_EQ(box("Checkinter")->text(), "Interactive Assembler Editor");
    EXPECT_EQ(box("Checkhex")->text(), "Last OBJ/HEX file loaded in the simulator");
    EXPECT_EQ(dialog->findChildren<QCheckBox *>().size(), 13);
}

TEST_F(AutoStartDialog, CloseEnterAndEscSaveAllFlagsTheCloseBoxNone)
{
    open();
    EXPECT_EQ(flags(), "0000000001111"); // reading created the defaults
    // Turning over all thirteen boxes makes the expected string the exact complement of the one
    // before, so a flag that Close failed to save would keep its old digit.
    toggleall();
    dialog->findChild<QPushButton *>("Command1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(flags(), "1111111110000");

    // The reopened dialog starts from the saved "1111111110000", so a second turn of all boxes
    // leads back to the defaults.
    open();
    toggleall();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(flags(), "0000000001111");

    open();
    // One box is enough here: Watch is the ninth name in flagnames, so the ninth digit alone goes
    // from 0 to 1.
    box("Checkwatch")->toggle();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(flags(), "0000000011111");

    open();
    // Every box now differs from the store. The string expected below is still the one saved by
    // Enter, which shows that the edits were dropped.
    toggleall();
    dialog->close(); // the title bar's close box
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(flags(), "0000000011111");
}

namespace {

class ExternalModules : public ::testing::Test {
protected:
    QTemporaryDir folder;
    kestrel::testing::recordingdialogs dialogs;
    kestrel::testing::recordingviews views;
    std::unique_ptr<simulator> sim;
    // The window deletes itself after closing. QPointer turns null at that moment, which lets
    // TearDown() and the tests ask whether it still exists.
    QPointer<Form21> window;

    // The store is emptied before the simulator is built. The module objects are not created here:
    // a test first seeds the "External Module" settings it needs and then calls kreirajobjekte(),
    // which takes the slots from them.
    void SetUp() override
    {
        kestreltest::clearsettings();
        sim = std::make_unique<simulator>(dialogs, views);
        sim->modules().setfolders(folder.path() + '/', KESTREL_SAMPLE_MODULE_DIR);
    }
    // Closes a window that a test left open and lets its pending deletion run while the simulator
    // and the dialogs it was opened with still exist.
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }
    void open() { window = showexternalmodulesdialog(*sim, dialogs); }
    QPushButton *button(const QString &name) { return window->findChild<QPushButton *>(name); }
    QString shown(int slot) { return window->findChild<QLabel *>(QString("obj%1").arg(slot))->text(); }
    // Slots count from 1, as in the widget names and setting names, while progids() counts from 0.
    QString progid(int slot) { return sim->modules().progids()[slot - 1]; }
};

} // namespace

TEST_F(ExternalModules, EmptySlotsOfferOnlySet)
{
    sim->modules().kreirajobjekte();
    open();
    EXPECT_EQ(openwindow(21), window.data());
    EXPECT_TRUE(sim->formopen[21]);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(shown(slot), "") << slot;
        EXPECT_TRUE(button(QString("set%1").arg(slot))->isEnabled()) << slot;
        EXPECT_FALSE(button(QString("del%1").arg(slot))->isEnabled()) << slot;
    }
    // A second request while the window is open must return the same pointer instead of building
    // another window.
    EXPECT_EQ(showexternalmodulesdialog(*sim, dialogs), window.data()); // one window
}

TEST_F(ExternalModules, SetStoresOnlyNamesTheLoaderCanUse)
{
    sim->modules().kreirajobjekte();
    open();
    // The first name has no dot. The others have one but break the form in another way: a slash
    // before or after the dot, a second dot, or a leading space.
    const struct {
        const char *typed;
        const char *message;
    } refused[] = {
        {"DemoModule", "Dot character '.' is required."},
        {"../x.y", "Only letters, digits and '_' are allowed, in the form ApplicationName.ObjectName."},
        {"lib/demo.Module", "Only letters, digits and '_' are allowed, in the form ApplicationName.ObjectName."},
        {"Demo.Mod/ule", "Only letters, digits and '_' are allowed, in the form ApplicationName.ObjectName."},
        {"Demo.Module.Two", "Only letters, digits and '_' are allowed, in the form ApplicationName.ObjectName."},
        {" Demo.Module", "Only letters, digits and '_' are allowed, in the form ApplicationName.ObjectName."},
    };
    for (const auto &entry : refused) {
        // Emptying the notes first lets the comparison below demand exactly one message per
        // refused name, with none left from the entry before.
        dialogs.notes.clear();
        dialogs.answers = {entry.typed};
        button("set1")->click();
        EXPECT_EQ(dialogs.notes, QStringList{entry.message}) << entry.typed;
        EXPECT_EQ(progid(1), "OFF") << entry.typed;
        EXPECT_EQ(shown(1), "") << entry.typed;
    }
    dialogs.answers = {""}; // Cancel
    button("set1")->click();
    EXPECT_EQ(progid(1), "OFF");
    EXPECT_EQ(dialogs.prompts.back(), "Please enter external module reference in the form:\r\nApplicationName.ObjectName");

    // With confirmations on, the refusal is looked for in boxes, as a pair of text and message
    // flag, instead of in notes.
    sim->options.showconfirmations = true; // the rule's other box
    dialogs.answers = {"NoDot"};
    button("set3")->click();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back(), std::make_pair(QString("Dot character '.' is required."), int32_t{msginfo}));

    // The name is well formed, so the slot takes it although no such module can be reached. That
    // failure is reported later, when Command1 tries to connect.
    dialogs.answers = {"Demo.Module"};
    button("set2")->click();
    EXPECT_EQ(progid(2), "Demo.Module");
    EXPECT_EQ(shown(2), "Demo.Module");
    // The buttons of a filled slot are the reverse of an empty one: a name has to be deleted
    // before another can be set.
    EXPECT_FALSE(button("set2")->isEnabled());
    EXPECT_TRUE(button("del2")->isEnabled());
    EXPECT_EQ(getsetting("External Module 2", "?"), "OFF"); // saved only by Close

    button("Command1")->click();
    EXPECT_FALSE(window->isVisible());
    // Closing hides the window at once, but its deletion waits in the event queue and needs this
    // call to run.
    QApplication::processEvents();
    EXPECT_FALSE(window); // deleted once closed
    EXPECT_EQ(getsetting("External Module 2", "?"), "Demo.Module");
    EXPECT_EQ(dialogs.boxes.back(),
              std::make_pair(QString("Could not establish connection with External Module 2."), int32_t{msgerror}));
    // Closing must also take the window out of the registry and clear its formopen entry, or it
    // would go on counting as open.
    EXPECT_EQ(openwindow(21), nullptr);
    EXPECT_FALSE(sim->formopen[21]);
}

TEST_F(ExternalModules, AnEmptiedSlotIsNoLongerCalledAndCloseSavesIt)
{
    const QString logfolder = folder.filePath("modulelog");
    QDir().mkpath(logfolder);
    // The sample module writes a log per object into this folder, First.log and Fourth.log here,
    // so the files tell which slots were called.
    qputenv("KESTREL_SAMPLE_MODULE_LOG", logfolder.toUtf8());
    savesetting("External Module 1", "samplemodule.First");
    savesetting("External Module 4", "samplemodule.Fourth");
    sim->modules().kreirajobjekte();
    open();
    EXPECT_EQ(shown(1), "samplemodule.First");
    EXPECT_FALSE(button("set1")->isEnabled());

    button("del1")->click();
    EXPECT_EQ(progid(1), "OFF");
    EXPECT_TRUE(button("set1")->isEnabled());
    // Slot 1 has been emptied and slot 4 is still filled, so these two calls may reach the fourth
    // object alone. The absence of First.log proves the first half, and the content of Fourth.log
    // the second, with 0x42 logged as decimal 66.
    sim->modules().objectinit();
    sim->modules().readio(0x42);
    EXPECT_FALSE(QFile::exists(logfolder + "/First.log"));
    QFile fourth(logfolder + "/Fourth.log");
    ASSERT_TRUE(fourth.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fourth.readAll().startsWith("objectinit\nreadio 66"));

    // Positions are stored in twips, 15 to the pixel: 40 becomes 600 and 60 becomes 900.
    window->move(40, 60);
    window->close(); // the close box keeps the edit in memory only
    EXPECT_EQ(getsetting("External Module 1", "?"), "samplemodule.First");
    EXPECT_EQ(getsetting("Window21 Left", "?"), "600"); // its place is kept all the same
    EXPECT_EQ(getsetting("Window21 Top", "?"), "900");
    EXPECT_EQ(progid(1), "OFF");

    // The window shows the slots held in memory, not the store, which still names
    // samplemodule.First at this point. Command1 then writes the memory state over it.
    open();
    EXPECT_EQ(shown(1), "");
    button("Command1")->click();
    EXPECT_EQ(getsetting("External Module 1", "?"), "OFF");
    EXPECT_EQ(getsetting("External Module 4", "?"), "samplemodule.Fourth");
    // No box means that slot 4 connected again and that the slots holding OFF were not reported as
    // failures.
    EXPECT_TRUE(dialogs.boxes.empty());
    // The variable belongs to the whole test process, so it is removed before other tests run.
    qunsetenv("KESTREL_SAMPLE_MODULE_LOG");
}
