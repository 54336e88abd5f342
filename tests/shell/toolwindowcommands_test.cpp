// The tool windows reached from the main window: every outside menu item
// gets its window, and the auto start opens the real windows through them.
#include "shell/toolwindowcommands.h"

#include "asm/ui/asmwindow.h"
#include "basic/ui/basicwindow.h"
#include "common/editor/edittextboxpro.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/debugwindowset.h"
#include "engine/simulator.h"
#include "shell/mainwindow.h"
#include "shell/menucommands.h"
#include "shell/session.h"
#include "shell/toolwindows.h"
#include "tests/shell/mainwindowfixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using namespace kestrel;

class ToolWindowCommands : public kestreltest::mainwindowtest {
protected:
    std::unique_ptr<debugwindowset> debug;

    // The program's own start: the session, the main window, the tool
    // windows' commands, then the auto start.
    void start()
    {
        createwindow();
        debug = std::make_unique<debugwindowset>(simulation->simulation(), simulation->dialogservice(),
                                                 simulation->router().debugviews());
        registertoolwindows(*simulation, *form, *debug);
        form->autostart();
    }

    void TearDown() override
    {
        closetoolwindows();
        QApplication::processEvents();
        for (const char *item : items)
            setmenucommand(item, {});
        debug.reset();
        mainwindowtest::TearDown();
    }

    static constexpr const char *items[] = {
        "menueditor",      "menudisassembler", "menuperipheral",  "menuio",
        "menueditor2",     "menueditor3",      "menuassembler",   "menubreak",
        "menucompiler",    "menulogviewer",    "menuinteractive", "menuwatch",
        "menuhelptopics",  "menubasiccompilerreferencemanual",    "menuexternalmodulesmanual",
        "menuupdates",     "menubugreport",    "menuabout"};
};

TEST_F(ToolWindowCommands, EveryOutsideItemHasItsWindow)
{
    start();
    for (const char *item : items) {
        EXPECT_TRUE(findmenucommand(item)) << item;
        EXPECT_TRUE(form->findChild<QAction *>(item)->isEnabled()) << item;
    }
}

TEST_F(ToolWindowCommands, TheAutoStartOpensTheRealWindows)
{
    savesetting(settings::autostartremember, "0");
    const struct {
        const textsetting &flag;
        int window;
    } flagged[] = {{settings::autostartprogram, 2},  {settings::autostartprogram3, 4},
                   {settings::autostartports, 20},   {settings::autostartdevices, 5},
                   {settings::autostartassembler, 6}, {settings::autostartcompiler, 12},
                   {settings::autostartinter, 17},   {settings::autostartwatch, 39}};
    for (const auto &entry : flagged)
        savesetting(entry.flag, "1");
    start();
    for (const auto &entry : flagged) {
        QWidget *window = openwindow(entry.window);
        ASSERT_TRUE(window) << entry.window;
        EXPECT_TRUE(window->isVisible()) << entry.window;
    }
    EXPECT_FALSE(openwindow(3)); // "Auto Start Program 2" was left off
}

// The assembler window shows the generated source: a compile reloads it
// there without offering the pane's older, edited text for saving, so what
// F8 and F9 assemble and load is what the compiler has just written.
TEST_F(ToolWindowCommands, ACompileReloadsTheGeneratedSourceIntoTheAssemblerWindowWithoutAQuestion)
{
    const QString base = folder.path() + "/prog";
    const auto write = [&base](const char *extension, const char *text) {
        QFile file(base + extension);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(".bas", "Dim x As Integer\r\nx = 1\r\nEnd\r\n");
    write(".asm", "\tHLT\r\n"); // an older compile's output
    savesetting(settings::autostartbasfile, base + ".bas");
    savesetting(settings::autostartasmfile, base + ".asm");
    start();
    findmenucommand("menuassembler")();
    findmenucommand("menucompiler")();
    auto *assembler = qobject_cast<Form6 *>(openwindow(assemblerwindow));
    auto *compiler = qobject_cast<Form12 *>(openwindow(basiccompilerwindow));
    ASSERT_TRUE(assembler && compiler);
    auto *asmsource = assembler->findChild<edittextboxpro *>("edittextboxpro1");
    QWidget *basicsource = compiler->editor().windowhandle();

    QApplication::setActiveWindow(compiler);
    QTest::keyClick(basicsource, Qt::Key_F7);
    ASSERT_TRUE(asmsource->text().contains("x = 1"));

    // The old program edited in the assembler window, the BASIC source changed.
    QTest::keyClicks(asmsource->windowhandle(), "; edited");
    ASSERT_TRUE(asmsource->modified());
    compiler->editor().gotoline(2);
    QTest::keyClick(basicsource, Qt::Key_End);
    QTest::keyClick(basicsource, Qt::Key_Backspace);
    QTest::keyClicks(basicsource, "7");

    // Any box that comes is recorded and given its default answer.
    QStringList asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            for (const QLabel *label : box->findChildren<QLabel *>())
                asked << label->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(10);
    QApplication::setActiveWindow(compiler);
    QTest::keyClick(basicsource, Qt::Key_F9);
    EXPECT_FALSE(asked.join(' ').contains("has been modified")) << asked.join(" | ").toStdString();

    QFile generated(base + ".asm");
    ASSERT_TRUE(generated.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(generated.readAll());
    EXPECT_TRUE(written.contains("x = 7"));
    EXPECT_EQ(asmsource->text(), written);
    EXPECT_FALSE(asmsource->modified());

    simulator &sim = simulation->simulation();
    sim.menuspeed(ultimate);
    sim.menustart();
    ASSERT_TRUE(kestreltest::waituntil([&sim] { return !sim.run.simulationrunning; }));
    EXPECT_EQ(sim.m.memory[0xFEFE], 7);
}

} // namespace
