// The BASIC compiler window, the second editor and the warnings window,
// driven through their keys and menus: typing, the three compile commands,
// error and warning lines, included files, options, and the files' bytes.
#include "basic/ui/basicwindow.h"

#include "basic/ui/secondeditor.h"
#include "basic/ui/warningswindow.h"
#include "common/editor/edittextboxpro.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/fakesourcedialogs.h"
#include "tests/support/toolwindowfixture.h"
#include "tests/support/widgettest.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kestrel;
using kestrel::testing::countingmenulock;
using kestreltest::waituntil;

namespace {

using kestreltest::bytesof;
using kestreltest::writebytes;

// The cast is unchecked: it holds only while the editor's window handle is the Scintilla widget
// itself.
QsciScintilla *view(const edittextboxpro &editor) { return static_cast<QsciScintilla *>(editor.windowhandle()); }
bool marked(const edittextboxpro &editor, int line) { return view(editor)->markersAtLine(line - 1) != 0; }

// Fixture for tests that drive one compiler window. Each test calls open() first, since editor(),
// action() and press() go through the window pointer that open() sets.
class BasicWindow : public kestreltest::toolwindowtest {
protected:
    void TearDown() override
    {
        // Each window is looked up by its number just before the delete. One that has already
        // closed gives null, and deleting null does nothing, so tests may close windows
        // themselves.
        for (int number : {secondeditorwindow, warningswindow, basiccompilerwindow})
            delete openwindow(number);
    }

    // Shows the window with the fixture's fakes behind it and puts the focus into its editor. It
    // may be called again after a close, as the tests of remembered settings do; the window
    // pointer then follows the new window.
    Form12 &open()
    {
        basicwindowlinks links{sim, programs, dialogs, &menus, &files};
        // Counts the requests to reload the assembler window, so a test can prove that a failed
        // compile made none.
        links.reloadasmwindow = [this] { ++asmreloads; };
        window = showbasicwindow(links);
        QApplication::setActiveWindow(window);
        editor().windowhandle()->setFocus();
        return *window;
    }

    edittextboxpro &editor() const { return window->editor(); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    // A key for the window's editor, with the window active (the warnings
    // window takes the focus to itself).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QApplication::setActiveWindow(window);
        QTest::keyClick(editor().windowhandle(), key, modifiers);
    }
    // Sends real key clicks, so the editor's own handling of typed text takes part. Each line ends
    // with Return, which leaves the caret on a new line after the last one.
    void typelines(std::initializer_list<const char *> lines) const
    {
        for (const char *line : lines) {
            QTest::keyClicks(editor().windowhandle(), line);
            QTest::keyClick(editor().windowhandle(), Qt::Key_Return);
        }
    }

    // The source written to a file and opened with Ctrl+O.
    void opensource(const QString &name, const QByteArray &bytes)
    {
        writebytes(path(name), bytes);
        // The answer has to be in place before the key, because the fake dialog is consulted while
        // Ctrl+O is being handled.
        files.openanswer = path(name);
        press(Qt::Key_O, Qt::ControlModifier);
    }

    // With no note recorded the result is an empty string, so a comparison fails as a normal
    // expectation and does not read past an empty list.
    QString lastnote() const { return dialogs.notes.isEmpty() ? QString() : dialogs.notes.back(); }
    QString lastbox() const { return dialogs.boxes.empty() ? QString() : dialogs.boxes.back().first; }

    kestreltest::fakesourcedialogs<> files;
    countingmenulock menus;
    // Becomes null by itself when the window is destroyed, which is how a test sees that a closed
    // window has really gone.
    QPointer<Form12> window;
    int asmreloads = 0;
};

TEST_F(BasicWindow, TypedKeywordsAreColouredAndCompileWritesTheGeneratedSource)
{
    open();
    EXPECT_EQ(window->windowTitle(), "BASIC Compiler - UNTITLED");
    typelines({"dim x as integer", "x = 5", "end"});
    // Scintilla styles text lazily, as it is painted. This call styles from position 0 to the end
    // (-1) at once, so the style bytes can be read without waiting for a repaint.
    view(editor())->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const auto styleat = [this](long position) {
        return view(editor())->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position));
    };
    // Positions count from the start of the text "dim x as integer": "dim" begins at 0, "x" is at
    // 4 and "as" begins at 6.
    EXPECT_NE(styleat(0), styleat(4)); // "dim" is a keyword, "x" is not
    EXPECT_EQ(styleat(0), styleat(6)); // nor is "as" less of one

    // The typed text has no file yet, so F7 has to ask for a name first. The answer ends in .txt,
    // but the source is saved as prog.bas.
    files.saveanswer = path("prog.txt");
    press(Qt::Key_F7);
    EXPECT_EQ(window->windowTitle(), "BASIC Compiler - prog.bas");
    EXPECT_TRUE(exists("prog.bas"));
    EXPECT_TRUE(exists("prog.asm")) << lastbox().toStdString();
    EXPECT_TRUE(lastnote().startsWith("The compilation process was successful.")) << lastnote().toStdString();
    // The saved path is also what the next opening of the window reloads.
    EXPECT_EQ(getsetting(settings::autostartbasfile), path("prog.bas"));
    EXPECT_TRUE(window->findChild<QMenu *>("menu3")->menuAction()->isEnabled());
}

TEST_F(BasicWindow, CompileAndAssembleWritesTheThreeOutputs)
{
    open();
    opensource("prog.bas", "Dim x As Integer\r\nx = 5\r\nEnd\r\n");
    press(Qt::Key_F8);
    for (const char *output : {"prog.asm", "prog.lst", "prog.obj", "prog.hex"})
        EXPECT_TRUE(exists(output)) << output;
    // Copied because a later compile adds a newer note. The three file lines must follow one
    // another in this order, separated by CR LF.
    const QString notice = lastnote();
    EXPECT_TRUE(notice.contains("\r\nListing file: " + path("prog.lst") + "\r\nGenerated OBJ file: " + path("prog.obj") +
                                "\r\nGenerated HEX file: " + path("prog.hex")))
        << notice.toStdString();

    // prog.hex is still there from the first F8, so its existence would prove nothing; the second
    // check therefore looks at the notice for a missing HEX line.
    savesetting(settings::generatehex, "OFF");
    press(Qt::Key_F8);
    EXPECT_FALSE(lastnote().contains("HEX file"));
}

TEST_F(BasicWindow, CompileAssembleAndLoadPutsTheProgramIntoMemoryAndItRunsToItsHalt)
{
    open();
    opensource("five.bas", "Dim x As Integer\r\nx = 5\r\nEnd\r\n");
    press(Qt::Key_F9);
    EXPECT_GT(sim.m.programsize, 0);
    // One disable and one enable: the load locks the menus once and releases them again.
    EXPECT_EQ(menus.disabled, 1);
    EXPECT_EQ(menus.enabled, 1);
    EXPECT_TRUE(lastnote().endsWith(" bytes loaded.")) << lastnote().toStdString();

    sim.menuspeed(ultimate);
    sim.menustart();
    ASSERT_TRUE(waituntil([this] { return !sim.run.simulationrunning; }));
    // x is a 16-bit value stored low byte first, so 5 shows as 05 at FEFEH and 00 at FEFFH.
    EXPECT_EQ(sim.m.memory[0xFEFE], 5);
    EXPECT_EQ(sim.m.memory[0xFEFF], 0);
}

TEST_F(BasicWindow, CompileAssembleAndLoadStopsARunFirstOrRefusesToLoad)
{
    open();
    opensource("five.bas", "Dim x As Integer\r\nx = 5\r\nEnd\r\n");
    sim.m.memory[0] = 0xC3; // JMP 0000H: runs until stopped
    sim.menuspeed(fast);
    sim.menustart();
    ASSERT_TRUE(sim.run.simulationrunning);
    press(Qt::Key_F9);
    // Both conditions are waited for, since the end of the old run alone would not show that the
    // new program has been loaded.
    ASSERT_TRUE(waituntil([this] { return !sim.run.simulationrunning && sim.m.programsize > 0; }));
    EXPECT_TRUE(lastnote().endsWith(" bytes loaded."));

    savesettingnum(settings::assembleandloadstopssimulation, 0);
    // Zeroed memory is a field of NOPs without a HLT, so the run is still going when F9 arrives.
    // It also makes a byte loaded at address 0 visible below.
    sim.m.memory.fill(0);
    sim.menustart();
    press(Qt::Key_F9);
    EXPECT_EQ(lastnote(), "Please stop the simulation first.");
    // Only the load is refused: compiling and assembling have already written the object file.
    EXPECT_TRUE(exists("five.obj"));
    EXPECT_EQ(sim.m.memory[0], 0);
    // The run is stopped and waited for here, so that none is active when the fixture is taken
    // down.
    sim.menustop();
    waituntil([this] { return !sim.run.simulationrunning; });
}

TEST_F(BasicWindow, AWindowClosedDuringACompileHidesUntilTheCompileHasEnded)
{
    open();
    opensource("late.bas", "Dim x As Integer\r\nx = 5\r\nEnd\r\n");
    bool hiddenwhilebusy = false;
    // A zero timer fires at the next turn of the event loop. Naming the window as context drops
    // the call if the window is destroyed before that.
    QTimer::singleShot(0, window, [this, &hiddenwhilebusy] {
        window->close(); // served by the compile's first turn of the event loop
        // The pointer is tested first because close() could have destroyed the window; the
        // expected state is alive, still compiling and hidden.
        hiddenwhilebusy = window && window->compiling() && !window->isVisible();
    });
    press(Qt::Key_F7);
    EXPECT_TRUE(hiddenwhilebusy);
    EXPECT_TRUE(exists("late.asm"));
    // The delayed close is completed only after the compile, so the output exists first, and then
    // the window goes and its open flag is cleared.
    EXPECT_TRUE(waituntil([this] { return window.isNull(); }));
    EXPECT_FALSE(sim.formopen[basiccompilerwindow]);
}

TEST_F(BasicWindow, AnErrorMarksItsLineAndNothingIsAssembled)
{
    open();
    opensource("bad.bas", "Dim x As Integer\r\nx = 5\r\nGoto nowhere\r\nEnd\r\n");
    press(Qt::Key_F8);
    EXPECT_TRUE(lastbox().startsWith("Error in line 3: ")) << lastbox().toStdString();
    EXPECT_TRUE(marked(editor(), 3));
    EXPECT_EQ(editor().currentline(), 3);
    // F8 would go on to the assembler after a good compile. No listing and no reload request show
    // that it stopped at the error.
    EXPECT_FALSE(exists("bad.lst"));
    EXPECT_EQ(asmreloads, 0);
}

TEST_F(BasicWindow, AnErrorInAnIncludedFileOpensTheSecondEditorAtItsLine)
{
    writebytes(path("part.bas"), "Dim y As Integer\r\ny = 1\r\nGoto nowhere\r\n");
    open();
    opensource("main.bas", "Include \"part.bas\"\r\nEnd\r\n");
    press(Qt::Key_F7);
    auto *second = qobject_cast<Form65 *>(openwindow(secondeditorwindow));
    ASSERT_TRUE(second) << lastbox().toStdString();
    EXPECT_EQ(second->windowTitle(), "BASIC Compiler - part.bas");
    EXPECT_TRUE(marked(second->editor(), 3));
    EXPECT_EQ(second->editor().currentline(), 3);
    // The second editor keeps its folder in a setting of its own. Both folders are the same here;
    // TheSecondEditorKeepsItsOwnFolderAndFindsDefinitions makes them differ.
    EXPECT_EQ(getsetting(settings::lastpath2, ""), dir + '/');
    EXPECT_EQ(programs.lastpath, dir + '/');
}

TEST_F(BasicWindow, WarningsShowInTheirWindowAndALineLeadsBackToTheSource)
{
    open();
    opensource("warn.bas", "Dim x As Integer\r\nEnd\r\n");
    press(Qt::Key_F7);
    auto *warnings = qobject_cast<Form66 *>(openwindow(warningswindow));
    ASSERT_TRUE(warnings);
    EXPECT_EQ(warnings->windowTitle(), "BASIC Compiler Warnings");
    auto *text = warnings->findChild<QPlainTextEdit *>("Text1");
    EXPECT_TRUE(text->toPlainText().startsWith("Line 1: ")) << text->toPlainText().toStdString();
    EXPECT_EQ(getsetting(settings::windowwidth(warningswindow), ""), "7000");

    press(Qt::Key_End, Qt::ControlModifier);
    // A fresh cursor stands at the start of the document, so this is the place of the first
    // warning. The rectangle is in viewport coordinates, which is why the click goes to the
    // viewport and not to the text widget.
    const QRect first = text->cursorRect(QTextCursor(text->document()));
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(editor().currentline(), 1);
    EXPECT_FALSE(warnings->focustimerrunning());

    // Off: the open window closes at once; on again: the last warnings come back.
    action("menuwarnings")->trigger();
    EXPECT_EQ(getsettingnum(settings::showwarnings), 0);
    EXPECT_TRUE(waituntil([] { return openwindow(warningswindow) == nullptr; }));
    // No compile happens in between, so the text has to come from warnings that were kept.
    action("menuwarnings")->trigger();
    EXPECT_TRUE(openwindow(warningswindow));

    // A compile without warnings closes the window.
    opensource("quiet.bas", "End\r\n");
    press(Qt::Key_F7);
    // Show Warnings is on again by now, so the window goes because this compile had no warnings,
    // not because of the option.
    EXPECT_TRUE(waituntil([] { return openwindow(warningswindow) == nullptr; }));
}

TEST_F(BasicWindow, TheOptionsAreKeptInTheSettingsAndReadAtTheNextOpening)
{
    open();
    // Each row holds a menu item, its literal key in the settings and its state with no stored
    // value.
    const struct {
        const char *item;
        const char *setting;
        bool checked;
    } options[] = {{"menuwarnings", "Show Warnings", true},
                   {"menudonotcomp", "Do Not Compile Unused", false},
                   {"menuinitvar", "Initialize Variables", false},
                   {"menuoptimvar", "Optimize Variables", true},
                   {"menuassistant", "Assistant", true}};
    for (const auto &option : options) {
        EXPECT_EQ(action(option.item)->isChecked(), option.checked) << option.item;
        action(option.item)->trigger();
        // A trigger flips the item: one that was checked stores 0, an unchecked one stores 1. The
        // fallback -1 matches neither, so a key that was not written fails the test.
        EXPECT_EQ(getsettingnum(option.setting, -1), option.checked ? 0 : 1) << option.setting;
    }
    EXPECT_EQ(window->compiler().result().compileerrorline, 0);
    // The second window starts from the settings alone, so each item must come up in the flipped
    // state.
    window->close();
    open();
    for (const auto &option : options)
        EXPECT_EQ(action(option.item)->isChecked(), !option.checked) << option.item;
}

TEST_F(BasicWindow, NewLinesAreIndentedAsTheLineBefore)
{
    open();
    // Only this first line is typed with a tab. The tabs expected before the later lines, and the
    // lone one after the last Return, come from the editor.
    QTest::keyClicks(editor().windowhandle(), "\tIf x = 1 Then");
    press(Qt::Key_Return);
    QTest::keyClicks(editor().windowhandle(), "y = 2");
    press(Qt::Key_Return);
    QTest::keyClicks(editor().windowhandle(), "ASM: MVI A,1");
    press(Qt::Key_Return);
    EXPECT_TRUE(editor().text().contains("\tIf x = 1 Then\r\n\ty = 2\r\n\tASM: MVI A,1\r\n\t"))
        << editor().text().toStdString();
}

TEST_F(BasicWindow, TheOpeningReloadsTheRememberedFile)
{
    writebytes(path("again.bas"), "End\r\n");
    // Set before open(), because the remembered path is read while the window opens.
    savesetting(settings::autostartbasfile, path("again.bas"));
    open();
    EXPECT_EQ(window->windowTitle(), "BASIC Compiler - again.bas");
    EXPECT_EQ(editor().text(), "End\r\n");
    window->close();

    savesetting(settings::autostartbasfile, path("gone.bas"));
    open();
    EXPECT_EQ(window->windowTitle(), "BASIC Compiler - UNTITLED");
    // A remembered file that no longer exists is also forgotten, so the next opening does not look
    // for it again.
    EXPECT_EQ(getsetting(settings::autostartbasfile), "");
}

TEST_F(BasicWindow, OpenAndSaveKeepTheFileBytes)
{
    // Bytes that a careless round trip would change: a two-byte UTF-8 character, CR LF line ends
    // and a leading tab.
    const QByteArray bytes = "' caf\xC3\xA9\r\nDim x As Integer\r\n\tx = 5\r\nEnd\r\n";
    open();
    opensource("keep.bas", bytes);
    EXPECT_EQ(window->windowTitle(), "BASIC Compiler - keep.bas");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(bytesof(path("keep.bas")), bytes);
}

TEST_F(BasicWindow, ASaveThatFailsKeepsTheOldFileAndTheText)
{
    open();
    opensource("locked.bas", "End\r\n");
    QTest::keyClicks(editor().windowhandle(), "x");
    // Only the folder is made read-only, not the file. The save therefore fails if it has to
    // create a file there, and would succeed if it wrote straight over the old one.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    press(Qt::Key_S, Qt::ControlModifier);
    // Write permission comes back before any check, so that the temporary folder can be removed
    // even when a check fails.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not held back by permissions. If the file did change, the failure could not be
    // provoked and the test has nothing to check.
    if (bytesof(path("locked.bas")) != "End\r\n")
        GTEST_SKIP() << "the folder stays writable here (running as root)";
    EXPECT_EQ(lastbox(), "The file " + path("locked.bas") + " could not be written.");
    EXPECT_TRUE(editor().modified());
    EXPECT_TRUE(editor().text().startsWith("x"));
}

TEST_F(BasicWindow, TheSecondEditorKeepsItsOwnFolderAndFindsDefinitions)
{
    open();
    QDir(dir).mkdir("other");
    writebytes(path("other/inc.bas"), "count = total\r\nDim count As Integer\r\nConst total = 3\r\n");
    press(Qt::Key_W, Qt::ControlModifier);
    auto *second = qobject_cast<Form65 *>(openwindow(secondeditorwindow));
    ASSERT_TRUE(second);
    files.openanswer = path("other/inc.bas");
    second->menuopen();
    EXPECT_EQ(second->windowTitle(), "BASIC Compiler - inc.bas");
    // Opening a file in the second editor moves only its own folder; the program's last path stays
    // where the compiler window opened files.
    EXPECT_EQ(getsetting(settings::lastpath2, ""), path("other/"));
    EXPECT_EQ(programs.lastpath, dir + '/');

    // Line and column count from 0 and the end is exclusive: in "count = total" the word fills
    // columns 8 to 12, so the selection ends at 13.
    view(second->editor())->setSelection(0, 8, 0, 13); // "total"
    second->menudefinition(); // no label, no Symbol: the Const line, and no Dim after it
    EXPECT_EQ(second->editor().currentline(), 3);

    // Closing the compiler window closes the second editor with it.
    window->close();
    EXPECT_TRUE(waituntil([] { return openwindow(secondeditorwindow) == nullptr; }));
}

} // namespace
