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
#include "tests/shell/toolwindowsfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace kestrel;

class ToolWindowCommands : public kestreltest::toolwindowstest {
protected:

    // The program's own start: the session, the main window, the tool
    // windows' commands, then the auto start.
    void start(const QString &programfolder = {})
    {
        createwithtoolwindows(programfolder);
        form->autostart();
    }

    void TearDown() override
    {
        for (const char *item : items)
            setmenucommand(item, {});
        toolwindowstest::TearDown();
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

// Whether the process has ended (a zombie counts as ended).
bool gone(pid_t process)
{
    QFile stat("/proc/" + QString::number(process) + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) == "Z";
}

// Closing the main window while a tool window is busy ends the program all
// the same: the busy step ends, then the shut-down runs to its end, with the
// external modules' objectterm last.
class ClosingWhileBusy : public ToolWindowCommands {
protected:
    QString modulelog;

    void SetUp() override
    {
        ToolWindowCommands::SetUp();
        modulelog = folder.filePath("modulelog");
        QDir().mkpath(modulelog);
        qputenv("KESTREL_SAMPLE_MODULE_LOG", modulelog.toUtf8());
        savesetting("External Module 2", "samplemodule.Answer");
        start(KESTREL_SAMPLE_MODULE_DIR);
    }

    void TearDown() override
    {
        savesetting("External Module 2", "OFF");
        ToolWindowCommands::TearDown();
    }

    QString file(const QString &name) const { return folder.filePath(name); }
    void write(const QString &name, const QByteArray &bytes, bool executable = false) const
    {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        if (executable)
            out.setPermissions(out.permissions() | QFileDevice::ExeOwner);
    }

    // Opens the file through the window's open command and its file dialog.
    static void openthrough(QWidget *window, const char *item, const QString &path)
    {
        kestreltest::whenmodal([path](QWidget *dialog) {
            kestreltest::choosefile(qobject_cast<QFileDialog *>(dialog), path);
        });
        window->findChild<QAction *>(item)->trigger();
    }

    // Starts the command inside the application's own loop and closes the
    // main window a moment later; returns once the application quits. A
    // program that does not end is stopped with a message after 30 s.
    void closeduring(QAction *command)
    {
        std::atomic<bool> ended{false};
        std::thread watchdog([&ended] {
            for (int tenth = 0; tenth < 300 && !ended; ++tenth)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!ended) {
                std::fputs("The program still runs 30 s after its main window was closed.\n", stderr);
                std::_Exit(1);
            }
        });
        QTimer::singleShot(0, command, &QAction::trigger);
        QTimer::singleShot(300, form.get(), &QWidget::close);
        QApplication::exec();
        ended = true;
        watchdog.join();
    }

    void expectcompleteshutdown() const
    {
        EXPECT_FALSE(form->isVisible());
        for (const int number : trackedwindows)
            EXPECT_FALSE(openwindow(number)) << number;
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible() && window->objectName() != "Form03") // the timed info box goes by itself
                << window->objectName().toStdString() << " is still shown";
        QFile log(modulelog + "/Answer.log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().endsWith("objectterm\n"));
    }
};

TEST_F(ClosingWhileBusy, TasmIsEndedAsAtItsTimeOut)
{
    const QString pid = file("tasm.pid"), childpid = file("child.pid");
    write("FakeTasm", "#!/bin/sh\necho $$ > '" + pid.toUtf8() + "'\nsleep 60 &\necho $! > '" + childpid.toUtf8() +
                          "'\nwait\n",
          true);
    savesetting(settings::tasmpath, file("FakeTasm"));
    savesettingnum(settings::tasmtimeout, 300); // 30 s
    write("prog.asm", "\tHLT\r\n");
    form->findChild<QAction *>("menuassembler")->trigger();
    QPointer<QWidget> assembler = openwindow(6);
    ASSERT_TRUE(assembler);
    openthrough(assembler, "menuopen", file("prog.asm"));

    closeduring(assembler->findChild<QAction *>("menutasm"));
    expectcompleteshutdown();
    EXPECT_TRUE(assembler.isNull() || !assembler->isVisible());
    for (const QString &running : {pid, childpid}) {
        QFile number(running);
        ASSERT_TRUE(number.open(QIODevice::ReadOnly));
        const pid_t process = number.readAll().trimmed().toInt();
        ASSERT_GT(process, 0);
        EXPECT_TRUE(kestreltest::waituntil([process] { return gone(process); }, 3000))
            << "TASM's process " << process << " is left running";
    }
}

TEST_F(ClosingWhileBusy, ADisassemblyIsAbandoned)
{
    write("full.obj", QByteArray(65536, '\0'));
    form->findChild<QAction *>("menudisassembler")->trigger();
    QPointer<QWidget> disassembler = openwindow(9);
    ASSERT_TRUE(disassembler);
    openthrough(disassembler, "menuopen", file("full.obj"));
    ASSERT_TRUE(kestreltest::waituntil([&] {
        return disassembler->findChild<QAction *>("menudisassemble")->isEnabled() &&
               disassembler->findChild<QMenu *>("menu2")->menuAction()->isEnabled();
    }));

    closeduring(disassembler->findChild<QAction *>("menudisassemble"));
    expectcompleteshutdown();
}

} // namespace
