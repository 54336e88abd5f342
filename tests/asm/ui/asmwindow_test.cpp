// The assembler window driven through its keys and menus: typing, opening
// and saving sources, Assemble, Assemble & Load with and without a run,
// error marks, printing, the splitter and the auto-start reload.
#include "asm/ui/asmwindow.h"

#include "common/editor/edittextboxpro.h"
#include "common/mainmenulock.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/asm/ui/asmuitesting.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/toolwindowfixture.h"
#include "tests/support/widgettest.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

using kestreltest::stored;

// Drives the assembler window with key presses, menu actions and fake dialogs, then checks the
// files on disk, the stored settings, the error marks and the simulator's memory. open() builds
// the window and must come before source(), listing(), action() and press(), which look inside it;
// settings that the window reads at its start are saved before that. Answers are put into files,
// dialogs or views ahead of the command that asks for them, and the fakes record what was asked or
// shown. The end of a simulator run is awaited with waituntil before its result is checked.
class AsmWindow : public kestreltest::toolwindowtest {
protected:
    // The window holds the addresses of menus and files, so it is deleted here, before the members
    // are destroyed. A test may delete it earlier: the QPointer is then null and the delete does
    // nothing.
    void TearDown() override { delete window.data(); }

    // Shows a window on the fixture's simulator and dialogs, makes it active and gives the source
    // pane the focus, so that key presses and shortcuts arrive as from a user.
    Form6 &open()
    {
        window = showasmwindow({sim, programs, dialogs, &menus, &files});
        QApplication::setActiveWindow(window);
        source()->windowhandle()->setFocus();
        return *window;
    }

    // The panes and actions are looked up by object name; a renamed object makes these lookups
    // return null.
    edittextboxpro *source() const { return window->findChild<edittextboxpro *>("edittextboxpro1"); }
    edittextboxpro *listing() const { return window->findChild<edittextboxpro *>("edittextboxpro2"); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    // The cast is unchecked and relies on the pane's inner widget being a QsciScintilla.
    static QsciScintilla *view(edittextboxpro *pane) { return static_cast<QsciScintilla *>(pane->windowhandle()); }
    // Takes a line counted from 1, as in asmerror, while the editor counts its lines from 0. Any
    // kind of marker on the line counts.
    static bool marked(edittextboxpro *pane, int line) { return view(pane)->markersAtLine(line - 1) != 0; }

    // Types the lines into the source pane, each ended with Enter.
    void typelines(std::initializer_list<const char *> lines) const
    {
        for (const char *line : lines) {
            QTest::keyClicks(source()->windowhandle(), line);
            QTest::keyClick(source()->windowhandle(), Qt::Key_Return);
        }
    }
    // Menu shortcuts are sent to the editor widget as well, so a test also notices when the editor
    // keeps a key from the menu.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(source()->windowhandle(), key, modifiers);
    }

    // A source file in the folder, opened with Ctrl+O.
    void opensource(const char *name, const QByteArray &bytes)
    {
        writebytes(path(name), bytes);
        // The answer has to be set before Ctrl+O, since the dialog replies while the key press is
        // still being handled.
        files.openanswer = path(name);
        press(Qt::Key_O, Qt::ControlModifier);
    }

    fakeasmfiledialogs files;
    countingmenulock menus;
    // Becomes null by itself when a test deletes the window.
    QPointer<Form6> window;
};

TEST_F(AsmWindow, EveryCaptionIsShownWhole)
{
    open();
    EXPECT_TRUE(kestreltest::cutcaptions(window.data()).isEmpty())
        << kestreltest::cutcaptions(window.data()).join(" | ").toStdString();
}

TEST_F(AsmWindow, ATypedSourceAssemblesWithF7IntoListingObjAndHexBesideIt)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Assembler - UNTITLED");
    EXPECT_TRUE(sim.formopen[assemblerwindow]);
    typelines({"START: MVI A,5", "       JMP START"});
    files.saveanswer = path("prog.v2.txt"); // cut before its first "." and given ".asm"
    press(Qt::Key_F7);

    EXPECT_EQ(files.saveasked, 1);
    EXPECT_EQ(window->windowTitle(), "Assembler - prog.asm");
    // Lines ended with Enter are saved with CR LF.
    EXPECT_EQ(bytesof(path("prog.asm")), "START: MVI A,5\r\n       JMP START\r\n");
    EXPECT_EQ(bytesof(path("prog.obj")), QByteArray("\x3E\x05\xC3\x00\x00", 5));
    EXPECT_EQ(bytesof(path("prog.hex")), ":050000003E05C30000F5\r\n:00000001FF\r\n");
    EXPECT_EQ(listing()->text().toUtf8(), bytesof(path("prog.lst")));
    EXPECT_TRUE(listing()->text().endsWith("Number of errors = 0\r\n"));
    EXPECT_EQ(stored("Auto Start Asm File"), path("prog.asm"));
    // The last path is stored with its closing slash.
    EXPECT_EQ(stored("Last Path"), dir + '/');

    // A clean assembly shows no message, no error command and no panel.
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.notes, QStringList{"File " + path("prog.asm") + " saved."});
    EXPECT_FALSE(action("menu5")->isVisible());
    EXPECT_FALSE(window->findChild<QGroupBox *>("Frame1")->isVisible());
    EXPECT_TRUE(window->findChild<QMenu *>("menu1")->menuAction()->isEnabled());
}

TEST_F(AsmWindow, BothPanesColourTheKeywordsInTheSavedEditorSettings)
{
    savesetting(settings::asmeditor::tabsize, "4");
    // The colour number carries red in its lowest byte, so 255 is pure red, as the QColor(255, 0,
    // 0) below expects.
    savesetting(settings::asmeditor::keywordcolor, "255");
    open();
    opensource("colour.asm", "\tMOV A,B ; copy\r\n");
    press(Qt::Key_F7);

    const auto styleat = [](edittextboxpro *pane, long position) {
        // Scintilla styles text lazily as it is displayed. Styling from 0 to the end (-1) first
        // makes the style at the position up to date.
        view(pane)->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        return view(pane)->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position));
    };
    // Position 0 is the tab, so MOV begins at 1 and its operand A stands at 5.
    const long keyword = styleat(source(), 1);
    EXPECT_NE(keyword, styleat(source(), 5)); // "A" is no keyword
    // The listing puts other columns before the source text, so the keyword is searched for there
    // and must have the same style number.
    EXPECT_EQ(styleat(listing(), listing()->text().indexOf("MOV")), keyword);
    for (edittextboxpro *pane : {source(), listing()}) {
        EXPECT_EQ(view(pane)->tabWidth(), 4);
        EXPECT_EQ(view(pane)->lexer()->color(static_cast<int>(keyword)), QColor(255, 0, 0));
    }
}

TEST_F(AsmWindow, AnOpenedSourceKeepsItsBaseNameAndTheHexFileFollowsTheOption)
{
    open();
    opensource("Prog.ASM", "\tMVI A,5\r\n\tHLT\r\n");
    ASSERT_EQ(window->windowTitle(), "Assembler - Prog.ASM");
    // The option is on at first, so one trigger switches it off; the setting is stored at once,
    // before any assembly.
    action("menusavehex")->trigger();
    EXPECT_EQ(stored("Generate HEX File Also"), "OFF");
    press(Qt::Key_F7);

    EXPECT_EQ(bytesof(path("Prog.obj")), QByteArray("\x3E\x05\x76", 3));
    EXPECT_TRUE(exists("Prog.lst"));
    EXPECT_FALSE(exists("Prog.hex"));

    // A source that is not .asm keeps its extension in the base name.
    opensource("prog.txt", "\tNOP\r\n");
    press(Qt::Key_F7);
    EXPECT_TRUE(exists("prog.txt.lst"));
    EXPECT_TRUE(exists("prog.txt.obj"));
}

TEST_F(AsmWindow, AnOpenedSourceIsShownFromItsFirstColumn)
{
    open();
    window->resize(500, 400);
    // The DB line is over 400 characters long, far wider than the window, so there is something to
    // scroll.
    opensource("wide.asm", "\tDB " + QByteArray("1,").repeated(200) + "1\r\n\tHLT\r\n");
    // Scrolled sideways with the scroll bar, the caret left at the start.
    QScrollBar *sideways = view(source())->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    QApplication::processEvents();
    // Makes sure that the view has really moved sideways; otherwise the zero offset checked after
    // the next open would prove nothing.
    ASSERT_GT(view(source())->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);

    opensource("next.asm", "START:\tMVI A,5\r\n\tJMP START\r\n");
    QApplication::processEvents();
    EXPECT_EQ(view(source())->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    EXPECT_EQ(sideways->value(), 0);
}

TEST_F(AsmWindow, ErrorsAreMarkedInBothPanesReportedAndTheirOutputsDeleted)
{
    open();
    opensource("bad.asm", "\tNOP\r\n\tMOV A\r\n\tNOP\r\n\tMVI A,300\r\n");
    // A HEX file from an earlier run must not survive a failed assembly, or it would pass for the
    // output of the present source.
    writebytes(path("bad.hex"), "stale");
    press(Qt::Key_F7);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Assembly was not successful.\r\nYour assembler source contains 2 errors.");
    EXPECT_EQ(dialogs.boxes[0].second, msginfo);
    EXPECT_FALSE(exists("bad.lst"));
    EXPECT_FALSE(exists("bad.obj"));
    EXPECT_FALSE(exists("bad.hex"));

    const QStringList listed = listing()->text().split("\r\n");
    // This refers to the window's own error list, and it is read just until the next F7. The later
    // checks use fixed line numbers.
    const std::vector<asmerror> &errors = window->lastassembly().asmerrorlist();
    ASSERT_EQ(errors.size(), 2u);
    // Each error has two line numbers, one in the source and one in the listing. Both count from
    // 1, hence the subtraction for the split list.
    for (const asmerror &error : errors) {
        EXPECT_TRUE(marked(source(), error.line));
        EXPECT_TRUE(marked(listing(), error.listingline));
        EXPECT_TRUE(listed.at(error.listingline - 1).contains("Error: "));
    }
    EXPECT_FALSE(marked(source(), 1));
    EXPECT_FALSE(marked(source(), 3));
    EXPECT_EQ(source()->currentline(), 2);
    EXPECT_EQ(listing()->currentline(), errors[0].listingline);

    // Go To Next Error moves both panes on to the second error.
    ASSERT_TRUE(action("menu5")->isVisible());
    action("menu5")->trigger();
    EXPECT_EQ(source()->currentline(), 4);
    EXPECT_EQ(listing()->currentline(), errors[1].listingline);

    // The next assembly replaces the marks: after line 2 is corrected only
    // line 4 is marked, and once that is corrected the error command goes.
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Down);
    press(Qt::Key_End);
    QTest::keyClicks(source()->windowhandle(), ",B");
    press(Qt::Key_F7);
    EXPECT_FALSE(marked(source(), 2));
    EXPECT_TRUE(marked(source(), 4));
    EXPECT_TRUE(action("menu5")->isVisible());

    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Up);
    press(Qt::Key_End);
    // Removes the last digit: 300 becomes 30, which fits in a byte.
    press(Qt::Key_Backspace);
    press(Qt::Key_F7);
    // The two failed assemblies gave one message each; the successful third adds none.
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_FALSE(action("menu5")->isVisible());
    EXPECT_FALSE(marked(source(), 4));
    EXPECT_TRUE(exists("bad.lst"));
}

TEST_F(AsmWindow, AssembleAndLoadPutsTheProgramIntoMemoryForStart)
{
    open();
    opensource("load.asm", "\tMVI A,42H\r\n\tHLT\r\n");
    sim.m.memory[0x100] = 0x55; // cleared by the load
    press(Qt::Key_F8);

    EXPECT_EQ(sim.m.memory[0], 0x3E);
    EXPECT_EQ(sim.m.memory[1], 0x42);
    EXPECT_EQ(sim.m.memory[2], 0x76);
    EXPECT_EQ(sim.m.memory[0x100], 0);
    // The program fills addresses 0 to 2, so its size is 3.
    EXPECT_EQ(sim.m.programsize, 3);
    EXPECT_EQ(programs.programfile, path("load.obj"));
    // The main menus are locked and released once each, so a load must leave the two counts equal.
    EXPECT_EQ(menus.disabled, 1);
    EXPECT_EQ(menus.enabled, 1);

    // Start has to run the loaded program without further preparation. HLT ends the run, and A
    // then holds the value that MVI put there.
    sim.menustart();
    ASSERT_TRUE(kestreltest::waituntil([this] { return !sim.run.simulationrunning; }));
    EXPECT_EQ(sim.m.state.rega, 0x42);
}

TEST_F(AsmWindow, AssembleAndLoadDuringARunStopsItAndLoadsOnceItHasEnded)
{
    open();
    opensource("new.asm", "\tMVI A,7\r\n\tHLT\r\n");
    // Clearing the memory also gives the jump below its two zero address bytes, so it jumps to
    // itself and the run does not end on its own.
    sim.m.memory = {};
    sim.m.memory[0] = 0xC3; // JMP 0000
    sim.menustart();
    ASSERT_TRUE(sim.run.simulationrunning);

    press(Qt::Key_F8);
    // The command has only asked for the stop; it runs again from its timer.
    EXPECT_FALSE(exists("new.lst"));
    // The jump is still in place: loading now would change the program under the running
    // simulation.
    EXPECT_EQ(sim.m.memory[0], 0xC3);

    // Waits for the first byte to turn from C3 to 3E, the opcode of MVI A, which shows that the
    // delayed command has loaded the new program.
    ASSERT_TRUE(kestreltest::waituntil([this] { return sim.m.memory[0] == 0x3E; }));
    EXPECT_FALSE(sim.run.simulationrunning);
    EXPECT_EQ(sim.m.memory[1], 7);
    EXPECT_TRUE(exists("new.obj"));
}

TEST_F(AsmWindow, WithoutTheStopSettingAssembleAndLoadDuringARunOnlyAssembles)
{
    open();
    savesettingnum(settings::assembleandloadstopssimulation, 0);
    opensource("new.asm", "\tMVI A,7\r\n\tHLT\r\n");
    // The operand bytes are not set here; the jump relies on memory that is still zero after it.
    sim.m.memory[0] = 0xC3; // JMP 0000
    sim.menustart();

    press(Qt::Key_F8);
    EXPECT_TRUE(sim.run.simulationrunning);
    EXPECT_TRUE(dialogs.notes.contains("Please stop the simulation first."));
    // The refusal concerns the load alone, so the files of the assembly are still written.
    EXPECT_TRUE(exists("new.obj"));
    EXPECT_EQ(sim.m.memory[0], 0xC3);
    // The endless loop has to be stopped before the fixture is taken down.
    sim.menustop();
    kestreltest::waituntil([this] { return !sim.run.simulationrunning; });
}

TEST_F(AsmWindow, WhileAssemblingTheMenusAndPanesAreLockedAndTheProgressPanelShows)
{
    open();
    opensource("lock.asm", "\tNOP\r\n\tMOV A\r\n");
    auto *panel = window->findChild<QGroupBox *>("Frame1");
    QAction *tools = window->findChild<QMenu *>("menu3")->menuAction();
    bool seen = false;
    // Both start as true, the opposite of what is expected, so they pass the checks just when the
    // poll has really read them.
    bool menuenabled = true;
    bool paneenabled = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The panel is visible just during the assembly, and seen limits the reading and the key
        // presses to one time.
        if (seen || !panel->isVisible())
            return;
        seen = true;
        menuenabled = tools->isEnabled();
        paneenabled = source()->isEnabled();
        // Neither command can start meanwhile.
        QTest::keyClick(window.data(), Qt::Key_F7);
        QTest::keyClick(window.data(), Qt::Key_F8);
    });
    // A timer of 0 ms fires whenever events are processed, and so also when the assembler yields
    // in the middle of its work.
    poll.start(0);
    press(Qt::Key_F7);
    poll.stop();

    ASSERT_TRUE(seen);
    EXPECT_FALSE(menuenabled);
    EXPECT_FALSE(paneenabled);
    EXPECT_TRUE(tools->isEnabled());
    EXPECT_TRUE(source()->isEnabled());
    EXPECT_FALSE(panel->isVisible());
    QTest::qWait(400); // a retry of Assemble & Load would have come by now
    // The source has one error, so one assembly gives one message. A second one would mean that F7
    // or F8 had started another assembly.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    // Loading a program locks the main menus, so a count of 0 shows that F8 did not get that far.
    EXPECT_EQ(menus.disabled, 0);
}

// Writes beyond a few bytes fail while it lives, as on a full disk: a file
// size limit with its signal ignored (the limit holds for root as well).
class filesizelimit {
public:
    // Lowers the process's file size limit to the given number of bytes until the object is
    // destroyed. It affects every file the process writes in that time, so the object should live
    // no longer than the save being tested.
    explicit filesizelimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write fails with an error that the program can report.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is kept as it was, because a process without privileges could not raise
        // it again and the destructor could not restore the old state.
        const rlimit limited{bytes, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~filesizelimit()
    {
        // The limit is restored before the signal handler, so no write can meet the low limit
        // while the signal is active again.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
    }
    // A copy would restore the limit and the handler a second time, and too early if it were
    // destroyed first.
    filesizelimit(const filesizelimit &) = delete;
    filesizelimit &operator=(const filesizelimit &) = delete;

private:
    rlimit before{};
    void (*previous)(int) = nullptr;
};

// Every save that fails keeps the old file whole, says so, and leaves no
// temporary file behind.
TEST_F(AsmWindow, FailedSavesKeepTheOldFileAndSaySo)
{
    open();
    // On disk the file stays at these few bytes, while the line typed next makes the text in the
    // editor too long for the limit of 64.
    opensource("prog.asm", "; old\n");
    typelines({"\tMVI A,5 ; a line long enough to pass the limit of the test, and a few more bytes"});
    // Setting bit 0 leaves no zero byte in the 512, so no record of the HEX file is left out as
    // empty and both memory files pass the limit.
    for (uint16_t address = 0; address < 512; ++address)
        sim.m.memory[address] = static_cast<uint8_t>(address | 1);
    const struct {
        const char *what;
        const char *file;
        std::function<void()> save;
    } cases[] = {
        {"Save Memory as Intel HEX", "prog.hex",
         [this] {
             // The second value chooses the format: true stands for Intel HEX, false for OBJ.
             views.saveanswer = {path("prog.hex"), true};
             programs.menusave();
         }},
        {"Save Memory as OBJ", "prog.obj",
         [this] {
             views.saveanswer = {path("prog.obj"), false};
             programs.menusave();
         }},
        {"the assembler window's Save", "prog.asm", [this] { press(Qt::Key_S, Qt::ControlModifier); }},
    };
    for (const auto &c : cases) {
        // prog.asm is already there and open in the editor; writing to it here would change the
        // file that the save is to replace.
        if (QString(c.file) != "prog.asm")
            writebytes(path(c.file), "old");
        const QByteArray old = bytesof(path(c.file));
        // Hidden files are listed too, since a temporary file may have a name that begins with a
        // dot.
        const QStringList before = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        dialogs.boxes.clear();
        {
            // The inner block ends the limit before the checks, so that reading back and reporting
            // run under normal conditions.
            const filesizelimit limit(64);
            c.save();
        }
        ASSERT_FALSE(dialogs.boxes.empty()) << c.what;
        EXPECT_EQ(dialogs.boxes.back(), std::make_pair("The file " + path(c.file) + " could not be written.",
                                                       static_cast<int32_t>(msgerror)))
            << c.what;
        EXPECT_EQ(bytesof(path(c.file)), old) << c.what;
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), before) << c.what;
    }
}

TEST_F(AsmWindow, AFileOpenedAndSavedUnchangedIsByteIdentical)
{
    open();
    // Holds what a careless save would change: a byte outside ASCII, LF and CR LF line ends side
    // by side, trailing blanks and a last line without an end.
    const QByteArray bytes = "; caf\xE9 in Latin-1\n\tMVI A,5\r\n\r\n  \tHLT   \n; no line end";
    opensource("keep.asm", bytes);
    // Loading must not count as an edit, or closing and opening would ask to save a file that
    // nobody has changed.
    ASSERT_FALSE(source()->modified());
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(bytesof(path("keep.asm")), bytes);
    EXPECT_EQ(files.saveasked, 0);
    EXPECT_TRUE(dialogs.notes.isEmpty()); // Save gives no notice
    EXPECT_EQ(stored("Auto Start Asm File"), path("keep.asm"));
}

TEST_F(AsmWindow, FileCommandsRefuseOutputsAskBeforeOverwritingAndStartAnew)
{
    open();
    // The check ignores case, as x.OBJ shows. The file is refused before it is loaded, so the
    // window keeps its title.
    for (const char *name : {"x.hex", "x.OBJ", "x.lst"}) {
        opensource(name, "\tNOP\r\n");
        EXPECT_EQ(dialogs.notes.last(), "This extension is not allowed for assembler source files.");
        EXPECT_EQ(window->windowTitle(), "Assembler - UNTITLED");
    }

    writebytes(path("a.asm"), "old");
    typelines({"NOP"});
    // The name is cut before its first dot and given .asm, so a.b.c becomes a.asm. The question
    // has to be about that final name, which already exists.
    files.saveanswer = path("a.b.c");
    dialogs.buttons = {resultno};
    window->menusaveas();
    EXPECT_EQ(dialogs.boxes.back().first, "Do you want to overwrite existing file " + path("a.asm") + "?");
    EXPECT_EQ(bytesof(path("a.asm")), "old");
    EXPECT_EQ(window->windowTitle(), "Assembler - UNTITLED");

    dialogs.buttons = {resultyes};
    window->menusaveas();
    EXPECT_EQ(bytesof(path("a.asm")), "NOP\r\n");
    EXPECT_EQ(window->windowTitle(), "Assembler - a.asm");

    // New on a modified source asks to save it first.
    typelines({"HLT"});
    // No means that the changes are dropped, and New still goes on: the file keeps its old text
    // and the editor is emptied.
    dialogs.buttons = {resultno};
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.boxes.back().first, "Assembler source has been modified.\r\nDo you want to save it?");
    EXPECT_EQ(bytesof(path("a.asm")), "NOP\r\n");
    EXPECT_EQ(window->windowTitle(), "Assembler - UNTITLED");
    EXPECT_TRUE(source()->isempty());
    // New also clears the remembered source, so the next start does not bring back the old file.
    EXPECT_EQ(stored("Auto Start Asm File"), "");

    // So does Open.
    typelines({"HLT"});
    // The count is taken first, so that the check below proves that exactly one more question was
    // asked.
    const size_t asked = dialogs.boxes.size();
    dialogs.buttons = {resultno};
    opensource("b.asm", "\tNOP\r\n");
    ASSERT_EQ(dialogs.boxes.size(), asked + 1);
    EXPECT_EQ(dialogs.boxes.back().first, "Assembler source has been modified.\r\nDo you want to save it?");
    EXPECT_EQ(window->windowTitle(), "Assembler - b.asm");
}

TEST_F(AsmWindow, AnEmptyEditorIsNotAssembledAndPrintingNeedsAFileAndText)
{
    open();
    press(Qt::Key_F7);
    // The empty editor is noticed before the file name is asked for, so no Save As dialog appears.
    EXPECT_EQ(dialogs.notes.last(), "The editor is empty.");
    EXPECT_EQ(files.saveasked, 0);

    typelines({"NOP"});
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs.notes.last(), "Please save the file first.");

    files.saveanswer = path("print.asm");
    window->menusave();
    // The source is saved but not yet assembled, so there is text for the editor pane and none for
    // the listing.
    window->menuprint2();
    EXPECT_EQ(dialogs.notes.last(), "The listing viewer is empty.");
    EXPECT_TRUE(files.printed.empty());

    press(Qt::Key_F7);
    window->menuprint();
    window->menuprint2();
    ASSERT_EQ(files.printed.size(), 2u);
    EXPECT_EQ(files.printed[0], std::make_pair(QString("print.asm"), QString("NOP\r\n")));
    // The title of the listing is the source's name with .lst in place of .asm.
    EXPECT_EQ(files.printed[1].first, "print.lst");
    EXPECT_EQ(files.printed[1].second, listing()->text());
}

TEST_F(AsmWindow, FindAndReplaceAllWorkOnTheSourcePane)
{
    open();
    typelines({"MOV A,B", "MOV B,C", "NOP"});
    press(Qt::Key_Home, Qt::ControlModifier);
    // The lower-case answer has to find MOV, so Find ignores case.
    dialogs.answers = {"mov"};
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(dialogs.prompts.last(), "Find what:");
    EXPECT_EQ(source()->currentline(), 1);
    press(Qt::Key_F3);
    EXPECT_EQ(source()->currentline(), 2);

    // Two answers are queued because Replace All asks twice, first for the text to find and then
    // for its replacement.
    dialogs.answers = {"MOV", "LDA"};
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(dialogs.prompts.last(), "Replace with:");
    EXPECT_EQ(dialogs.boxes.back().first, "2 words replaced.");
    EXPECT_EQ(source()->text(), "LDA A,B\r\nLDA B,C\r\nNOP\r\n");

    // An empty answer ends Replace All without a question or a change.
    dialogs.answers = {"NOP", ""};
    press(Qt::Key_H, Qt::ControlModifier);
    // The one box is still the message of the first replacement.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(source()->text(), "LDA A,B\r\nLDA B,C\r\nNOP\r\n");
}

TEST_F(AsmWindow, EnterRepeatsTheLeadingTabsOfTheEndedLine)
{
    // Tabs at the start are repeated even if the line holds nothing else, while leading spaces are
    // not. For the second case the text is three tabs, a line break and three tabs again.
    const struct {
        const char *line;
        const char *next;
    } cases[] = {
        {"\t\tMOV A,B", "\t\t"},
        {"\t\t\t", "\t\t\t"},
        {"  MOV A,B", ""},
        {"NOP", ""},
    };
    open();
    for (const auto &c : cases) {
        window->menunew();
        typelines({c.line});
        EXPECT_EQ(source()->text(), QString(c.line) + "\r\n" + c.next) << c.line;
    }
}

TEST_F(AsmWindow, TheSplitterPositionIsKeptWithinItsRangeInTheSettings)
{
    // The position is stored in ten-thousandths of the client height and kept from 2500 to 7500,
    // so 9000 is brought down to 7500 and written back on opening.
    savesettingnum(settings::assemblerlineposition, 9000);
    open();
    auto *client = window->findChild<QWidget *>("client");
    auto *splitter = window->findChild<QFrame *>("razdelnik");
    EXPECT_EQ(getsettingnum(settings::assemblerlineposition), 7500);
    // The pixel position is rounded with halves to even, so the test has to use the same function
    // to match it for any window height.
    EXPECT_EQ(splitter->y(), roundhalfeven(client->height() * 0.75));
    // The panes leave 15 pixels between them: with the splitter at y = 300 the source ends at 293
    // and the listing begins at 308.
    EXPECT_EQ(source()->height(), splitter->y() - 7);
    EXPECT_EQ(listing()->y(), splitter->y() + 8);

    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(10, 2));
    // The coordinates are relative to the splitter, so 2 - y points at the top of the client area,
    // beyond the upper end of the range. The event reports the left button as held, which makes
    // the movement a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 2 - splitter->y()), splitter->mapToGlobal(QPointF(10, 2 - splitter->y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(10, 2));
    // The drag stops at the lower limit of 2500, and the new position is in the settings once the
    // button is released.
    EXPECT_EQ(getsettingnum(settings::assemblerlineposition), 2500);
    EXPECT_EQ(splitter->y(), roundhalfeven(client->height() * 0.25));
}

TEST_F(AsmWindow, OpeningReloadsTheRememberedSourceAndForgetsAMissingOne)
{
    writebytes(path("last.asm"), "\tHLT\r\n");
    savesetting(settings::autostartasmfile, path("last.asm"));
    // Set to another folder first, so that the check below shows that the reload has changed it.
    programs.lastpath = "/elsewhere/";
    open();
    EXPECT_EQ(window->windowTitle(), "Assembler - last.asm");
    EXPECT_EQ(source()->text(), "\tHLT\r\n");
    EXPECT_EQ(programs.lastpath, dir + '/');

    // The reload after a compile replaces edits without a question: the
    // file holds what the compiler has just written.
    typelines({"NOP"});
    writebytes(path("last.asm"), "\tRET\r\n");
    // Called directly, as after a compile. The typed NOP is dropped without being saved, which the
    // file's unchanged content confirms.
    window->autostartload();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(source()->text(), "\tRET\r\n");
    EXPECT_EQ(bytesof(path("last.asm")), "\tRET\r\n");
    // The old window has to go before open() is called again, so that the new one reads the
    // changed settings at its start.
    delete window.data();

    // The remembered file still exists, so this setting alone keeps it from being opened.
    savesetting(settings::autostartasm, "0");
    open();
    EXPECT_EQ(window->windowTitle(), "Assembler - UNTITLED");
    delete window.data();

    savesetting(settings::autostartasm, "1");
    QFile::remove(path("last.asm"));
    open();
    EXPECT_EQ(window->windowTitle(), "Assembler - UNTITLED");
    // The path of the missing file is removed from the settings, so it is not tried again at the
    // next start.
    EXPECT_EQ(stored("Auto Start Asm File"), "");
}

TEST_F(AsmWindow, ClosingAsksToSaveThenCloseEvenWhenSaveAsIsCancelledAndSavesThePosition)
{
    open();
    typelines({"NOP"});
    // No file name has been prepared, so the Save As that follows the question counts as
    // cancelled.
    window->close();
    EXPECT_EQ(dialogs.boxes.back().first, "Assembler source has been modified.\r\nDo you want to save it?");
    EXPECT_EQ(files.saveasked, 1);
    // The window closes all the same, and the typed text is not kept in a file.
    EXPECT_FALSE(sim.formopen[assemblerwindow]);
    // Closing hides the window without deleting it, which is why it can still be asked here.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(stored("Window6 Left").isEmpty());
    EXPECT_FALSE(stored("Window6 Width").isEmpty());
}

} // namespace
