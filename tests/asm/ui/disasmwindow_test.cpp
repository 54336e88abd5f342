// The disassembler window driven through its menu shortcuts: loading OBJ
// and HEX files with their refusals, both kinds of disassembly, saving with
// the overwrite question, printing and the option.
#include "asm/ui/disasmwindow.h"

#include "common/settingsstore.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/asm/ui/asmuitesting.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/toolwindowfixture.h"
#include "tests/support/widgettest.h"

#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using kestrel::testing::bytesof;
using kestrel::testing::writebytes;

namespace {

// Stands in for the file and print dialogs. A test sets the answers before it presses a key, and
// the calls are recorded so that it can check afterwards what the window asked for.
class fakedisasmdialogs : public disasmfiledialogs {
public:
    choice openanswer;
    QString saveanswer;
    std::vector<bool> saveasked; // source or listing, per question
    std::vector<std::pair<QString, QString>> printed;

    choice openprogram(QWidget *, const QString &) override { return openanswer; }
    QString savelisting(QWidget *, const QString &, bool source) override
    {
        // The question is recorded before the answer is returned, so one that gets an empty name
        // still counts.
        saveasked.push_back(source);
        return saveanswer;
    }
    void print(QWidget *, const QString &title, const QString &text) override { printed.emplace_back(title, text); }
};

class DisasmWindow : public kestreltest::toolwindowtest {
protected:
    void SetUp() override
    {
        toolwindowtest::SetUp();
        // The window is given the address of files, a member of this fixture. TearDown deletes the
        // window before the members are destroyed, so that pointer stays valid for the window's
        // whole life.
        window = showdisasmwindow({sim, programs, dialogs, &files});
        // Qt matches menu shortcuts against the active window, so without this line the Ctrl keys
        // sent by press() might not reach the menu.
        QApplication::setActiveWindow(window);
    }
    // The pointer is null if the window has already deleted itself after closing, and deleting
    // null does nothing.
    void TearDown() override { delete window.data(); }

    void press(Qt::Key key) const { QTest::keyClick(window, key, Qt::ControlModifier); }

    // Loads the file with Ctrl+L under the OBJ or the HEX filter.
    void load(const char *name, bool intelhex = false)
    {
        // The answer has to be in place before the key press, because the shortcut asks for the
        // file at once.
        files.openanswer = {path(name), intelhex};
        press(Qt::Key_L);
    }

    fakedisasmdialogs files;
    QPointer<Form9> window;
};

// The length is given because the sixth byte is zero: built from the literal alone, the array
// would end after five bytes. The jump at offset 3 names address 0002, low byte first, which is
// why the tests expect a label at offset 2.
const QByteArray example("\x3E\x05\x3D\xC2\x02\x00\x76", 7);

TEST_F(DisasmWindow, LoadsAnObjFileAndDisassemblesItOnDemand)
{
    EXPECT_EQ(window->windowTitle(), "Disassembler");
    EXPECT_TRUE(sim.formopen[disassemblerwindow]);
    press(Qt::Key_D);
    EXPECT_EQ(dialogs.notes, QStringList{"Please load program file first."});

    writebytes(path("hundred.obj"), QByteArray(100, '\0'));
    dialogs.notes.clear();
    load("hundred.obj");
    // The size in K is cut to three decimals, not rounded: 100 / 1024 = 0.0976..., shown as .097K.
    // Zero before the point is left out.
    EXPECT_EQ(dialogs.notes, QStringList{"Operation completed.\r\nTotal 100 (.097K) bytes loaded."});
    EXPECT_EQ(window->loadedprogram(), path("hundred.obj"));
    EXPECT_EQ(window->viewertext(), "") << "loading does not disassemble";
    // A separate QSettings object reads the value back, which shows that it reached the stored
    // settings. The folder is kept with its closing slash.
    EXPECT_EQ(QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings")
                  .value("Last Path")
                  .toString(),
              dir + '/');

    writebytes(path("prog.obj"), example);
    load("prog.obj");
    press(Qt::Key_D);
    EXPECT_TRUE(window->viewertext().contains("0002   0002 3D          L0001:  DCR A\n"));
    EXPECT_FALSE(window->findChild<QGroupBox *>("Frame1")->isVisible());
    EXPECT_TRUE(window->findChild<QMenu *>("menu1")->menuAction()->isEnabled());

    // The option chooses source at the next Disassemble.
    window->findChild<QAction *>("menunoopcodes")->trigger();
    EXPECT_EQ(getsetting(settings::listingwithoutopcodes), "ON");
    EXPECT_TRUE(window->viewertext().contains("0002   0002 3D")) << "the viewer is not redone";
    press(Qt::Key_D);
    // Without the opcodes the jump still names the label, so the text can serve as source.
    EXPECT_TRUE(window->viewertext().contains("\nL0001:  DCR A\n        JNZ L0001\n"));
}

TEST_F(DisasmWindow, RefusesFilesItCannotLoadAndKeepsWhatItHas)
{
    writebytes(path("prog.obj"), example);
    load("prog.obj");
    press(Qt::Key_D);
    // Taken after a good load and disassembly, as the state that the three refusals below must
    // leave alone.
    const QString shown = window->viewertext();
    dialogs.notes.clear();

    // One byte more than the 65536 that still fit.
    writebytes(path("big.obj"), QByteArray(65537, '\0'));
    load("big.obj");
    writebytes(path("empty.obj"), {});
    load("empty.obj");
    EXPECT_EQ(dialogs.notes, (QStringList{"The size of the selected file is greater than 64K.",
                                          "The size of the selected file is zero."}));
    // The record announces one data byte, so with length, address, type and checksum it needs six
    // bytes, but it holds five.
    writebytes(path("bad.hex"), ":0100000000\r\n");
    load("bad.hex", true);
    // HEX errors come as a message box, while the two size refusals were plain notes.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].first.startsWith("Input program file in Intel Hex Format contains errors."));
    EXPECT_EQ(window->loadedprogram(), path("prog.obj"));
    EXPECT_EQ(window->viewertext(), shown);

    // A full 64K file loads; a HEX file chosen under the OBJ filter is read as raw bytes.
    writebytes(path("full.obj"), QByteArray(65536, '\0'));
    load("full.obj");
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 65536 (64K) bytes loaded.");
    // As raw text this is 19 + 13 = 32 characters, line ends included. Read as HEX it holds three
    // data bytes, so the reported total tells which reader was used.
    writebytes(path("prog.hex"), ":030000003E057644\r\n:00000001FF\r\n");
    load("prog.hex");
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 32 (.031K) bytes loaded.");
    load("prog.hex", true);
    // 3 / 1024 = 0.0029..., again cut and not rounded, which gives .002K.
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 3 (.002K) bytes loaded.");
}

TEST_F(DisasmWindow, SavesTheViewerAsListingOrSourceAndAsksBeforeOverwriting)
{
    press(Qt::Key_S);
    EXPECT_EQ(dialogs.notes, QStringList{"There is no listing to save."});
    press(Qt::Key_P);
    EXPECT_EQ(dialogs.notes.last(), "The viewer is empty.");

    writebytes(path("prog.obj"), example);
    load("prog.obj");
    press(Qt::Key_D);
    // The name is cut at its first dot and gets the extension of the kind saved, so "run.old.txt"
    // becomes "run.lst".
    files.saveanswer = path("run.old.txt");
    press(Qt::Key_S);
    const QByteArray listing = bytesof(path("run.lst"));
    EXPECT_TRUE(listing.contains("0004   0006 76                  HLT\r\n"));
    EXPECT_EQ(dialogs.notes.last(), "File " + path("run.lst") + " saved.");

    // The option at the time of saving chooses ".asm", whatever the viewer holds.
    window->findChild<QAction *>("menunoopcodes")->trigger();
    press(Qt::Key_S);
    // The viewer has not been disassembled again, so the same listing text lands under the other
    // extension.
    EXPECT_EQ(bytesof(path("run.asm")), listing);
    EXPECT_EQ(files.saveasked, (std::vector<bool>{false, true}));

    // An existing file: No keeps it, Yes replaces it.
    writebytes(path("run.asm"), "old");
    dialogs.buttons = {resultno};
    press(Qt::Key_S);
    // The two earlier saves created new files and asked nothing, so this is the first box.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Do you want to overwrite existing file " + path("run.asm") + "?");
    EXPECT_EQ(dialogs.boxes[0].second, msgyesno);
    EXPECT_EQ(bytesof(path("run.asm")), "old");
    dialogs.buttons = {resultyes};
    press(Qt::Key_S);
    EXPECT_EQ(bytesof(path("run.asm")), listing);

    press(Qt::Key_P);
    ASSERT_EQ(files.printed.size(), 1u);
    // The printed title is the file name without its folder.
    EXPECT_EQ(files.printed[0].first, "prog.obj");
    // The printer gets the same text as the saved file, with its CR LF line ends.
    EXPECT_EQ(files.printed[0].second, QString::fromLatin1(listing));
}

TEST_F(DisasmWindow, AnUnwritableFolderLeavesNoFileAndSaysSo)
{
    writebytes(path("prog.obj"), example);
    load("prog.obj");
    press(Qt::Key_D);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    files.saveanswer = path("missing/run.lst");
    press(Qt::Key_S);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "The file " + path("missing/run.lst") + " could not be written.");
    EXPECT_FALSE(QFile::exists(path("missing/run.lst")));
}

TEST_F(DisasmWindow, ClosingClearsItsFlagAndSavesItsPlace)
{
    window->close();
    EXPECT_FALSE(sim.formopen[disassemblerwindow]);
    // The flag is cleared during close(), but the window object goes later through the event loop,
    // so the test has to wait for it.
    EXPECT_TRUE(kestreltest::waituntil([this] { return window.isNull(); }));
    EXPECT_FALSE(getsetting(settings::windowwidth(disassemblerwindow), "").isEmpty());
}

} // namespace
