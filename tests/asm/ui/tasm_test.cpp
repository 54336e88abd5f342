// "Assemble With TASM" (F9) in the assembler window, with fake TASM
// programs that the tests write as shell scripts.
#include "asm/ui/asmwindow.h"

#include "asm/tasmcall.h"
#include "common/editor/edittextboxpro.h"
#include "common/settingsstore.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/asm/ui/asmuitesting.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/toolwindowfixture.h"
#include "tests/support/widgettest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Whether the process is gone (a zombie counts as gone).
bool processgone(const QString &pidfile)
{
    const QByteArray pid = bytesof(pidfile).trimmed();
    // The script has not written its number yet, so nothing is known about the process and the
    // caller keeps waiting.
    if (pid.isEmpty())
        return false;
    const QByteArray stat = bytesof("/proc/" + QString::fromLatin1(pid) + "/stat");
    // Linux removes the entry once the process has ended and been collected, and the read then
    // gives nothing.
    if (stat.isEmpty())
        return true;
    // The name stands in brackets and may itself contain brackets or blanks, so the last one is
    // sought. The state letter follows after a blank: in "123 (sleep) Z" the bracket is at 10 and
    // the letter at 12.
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && stat.mid(close + 2, 1) == "Z";
}

class Tasm : public kestreltest::toolwindowtest {
protected:
    void SetUp() override
    {
        toolwindowtest::SetUp();
        window = showasmwindow({sim, programs, dialogs, nullptr, &files});
        QApplication::setActiveWindow(window);
        // The answer and the file must both exist before Ctrl+O below, which loads the source that
        // F9 assembles.
        files.openanswer = path("prog.asm");
        writebytes(path("prog.asm"), "\tMVI A,5\r\n\tHLT\r\n");
        QTest::keyClick(source(), Qt::Key_O, Qt::ControlModifier);
    }
    void TearDown() override { delete window.data(); }

    // Keys go to the inner widget of the edit box, the one that handles typing, and not to the box
    // around it.
    QWidget *source() const { return window->findChild<edittextboxpro *>("edittextboxpro1")->windowhandle(); }
    QString listing() const { return window->findChild<edittextboxpro *>("edittextboxpro2")->text(); }

    // A fake TASM: checks its command line, then runs the body in the source's folder.
    QString faketasm(const QByteArray &body)
    {
        const QString script = path("FakeTasm");
        // A wrong option or number of arguments ends the script with 9 before it writes anything,
        // so a test that expects outputs also checks the command line. The last argument makes the
        // file executable.
        writebytes(script,
                  "#!/bin/sh\n"
                  "[ \"$1\" = -85 ] && [ \"$2\" = -b ] && [ $# = 3 ] || exit 9\n"
                  "cd \"$(dirname \"$3\")\" || exit 9\n" +
                      body,
                  true);
        // F9 takes the program from this setting, so a test has to call faketasm() before pressing
        // the key.
        savesetting(settings::tasmpath, script);
        return script;
    }
    void pressf9() const { QTest::keyClick(source(), Qt::Key_F9); }

    fakeasmfiledialogs files;
    QPointer<Form6> window;
};

const QByteArray writesoutputs(int errors)
{
    // The first line demands that the source was handed over under the fixed name. The double
    // backslashes leave \r\n for printf to turn into line ends. The count in the last line of the
    // listing is what decides between success and failure.
    return "[ -f 00000000.asm ] || exit 9\n"
           "printf 'OBJ' > 00000000.obj\n"
           "printf '0001 0000 3E 05 MVI A,5\\r\\nNumber of errors = " +
           QByteArray::number(errors) + "\\r\\n' > 00000000.lst\n";
}

TEST_F(Tasm, ACleanRunPutsObjAndListingBesideTheSource)
{
    faketasm(writesoutputs(0));
    // Planted to show that a successful run also clears away what it does not produce.
    writebytes(path("prog.hex"), "from an earlier assembly");
    pressf9();

    EXPECT_EQ(bytesof(path("prog.obj")), "OBJ");
    EXPECT_TRUE(bytesof(path("prog.lst")).endsWith("Number of errors = 0\r\n"));
    EXPECT_TRUE(listing().endsWith("Number of errors = 0\r\n"));
    EXPECT_FALSE(exists("prog.hex")) << "TASM makes no HEX file: the older one would not match";
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(exists("00000000.asm")) << "the working files live in a folder of their own";
    EXPECT_FALSE(QFile::exists("/tmp/00000000.asm"));
}

TEST_F(Tasm, ReportedErrorsLeaveNoOutputsBehind)
{
    // The fake program writes both outputs in spite of the errors, so their absence below shows
    // that they were held back.
    faketasm(writesoutputs(3));
    writebytes(path("prog.hex"), "from an earlier assembly");
    pressf9();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Assembly was not successful.\r\nYour assembler source contains 3 errors.");
    EXPECT_EQ(dialogs.boxes[0].second, msginfo);
    EXPECT_TRUE(listing().contains("Number of errors = 3")) << "the listing stays in its pane";
    EXPECT_FALSE(exists("prog.obj"));
    EXPECT_FALSE(exists("prog.lst"));
    EXPECT_FALSE(exists("prog.hex"));
}

TEST_F(Tasm, MissingOutputsAreReportedByName)
{
    // Only the listing is missing, yet the message names both files, and the object file is not
    // passed on either.
    faketasm("printf 'OBJ' > 00000000.obj\n");
    pressf9();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first,
              "Assembly was not successful.\r\nTASM.EXE failed to generate the expected files prog.lst and prog.obj!");
    EXPECT_FALSE(exists("prog.obj"));
}

TEST_F(Tasm, ATasmThatRunsTooLongIsKilledAtTheTimeOut)
{
    savesettingnum(settings::tasmtimeout, 5);
    const QString pids = path("tasm.pid"), childpid = path("child.pid");
    // The script records its own number and that of a child sleeping in the background, then waits
    // for it. Ending only the script would leave the child running, so both are checked. The last
    // command would run only if the script lived on.
    faketasm("echo $$ > '" + pids.toUtf8() + "'\nsleep 30 &\necho $! > '" + childpid.toUtf8() +
             "'\nwait\nprintf 'late' > 00000000.obj\n");
    QElapsedTimer clock;
    clock.start();
    pressf9();
    const qint64 elapsed = clock.elapsed();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Error: Time-out while waiting TASM to complete the process.");
    // The lower bound shows that the program was given some time. The upper one lies well below
    // the 30 seconds of the sleep, so the run must have been cut short.
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 10000);
    // Processes may take a moment to vanish after being killed, so they are polled for up to three
    // seconds.
    EXPECT_TRUE(kestreltest::waituntil([&] { return processgone(pids) && processgone(childpid); }, 3000))
        << "no process is left behind";
    EXPECT_FALSE(exists("prog.obj"));
    EXPECT_TRUE(window->findChild<QMenu *>("menu1")->menuAction()->isEnabled());
}

TEST_F(Tasm, TheProgramIsLocatedOrTheCommandRefused)
{
    savesetting(settings::tasmpath, path("nowhere/tasm"));
    pressf9();
    // A stored path that leads nowhere makes the window ask for the program. No answer has been
    // set, so the command ends with a note.
    EXPECT_EQ(files.tasmasked, 1);
    EXPECT_EQ(dialogs.notes.last(), "The file do not exist.");

    // A chosen program keeps the case of its path.
    writebytes(path("NotRunnable"), "not a program");
    files.tasmanswer = path("NotRunnable");
    pressf9();
    EXPECT_EQ(getsetting(settings::tasmpath), path("NotRunnable"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].first.startsWith("TASM could not be started: " + path("NotRunnable")));

    // A bare name is looked up on PATH.
    EXPECT_EQ(locatetasm("sh"), QStandardPaths::findExecutable("sh"));
    // An empty result stands for a program that was not found.
    EXPECT_EQ(locatetasm("no-such-tasm-program"), "");
}

TEST_F(Tasm, ProtectedSourceIsRefused)
{
    faketasm(writesoutputs(0));
    files.openanswer = path("gen.asm");
    // The marker sits in a comment of the source. The fake program would assemble this file
    // without complaint, so a missing gen.obj shows that the refusal came first.
    writebytes(path("gen.asm"), "\tNOP ;protected:\r\n");
    QTest::keyClick(source(), Qt::Key_O, Qt::ControlModifier);
    pressf9();
    EXPECT_EQ(dialogs.notes.last(), "A part of the assembler source is crypted by the integrated basic compiler.\r\n"
                                    "This assembler source can be assembled by the integrated assembler only.");
    EXPECT_FALSE(exists("gen.obj"));
}

TEST(TasmListing, TheErrorCountFollowsTheLastEqualsSign)
{
    // The earlier "a = 1" must not be taken for the count.
    EXPECT_EQ(tasmerrorcount("a = 1\r\nNumber of errors = 12\r\n"), 12);
    // Without a sign the number is read from the start of the text.
    EXPECT_EQ(tasmerrorcount("7 lines, no sign"), 7);
    // Text that is not a number counts as no errors.
    EXPECT_EQ(tasmerrorcount("errors = none"), 0);
}

} // namespace

namespace {

// Records the texts of a label as it is shown or painted, and those that
// were cut then, after the program's own fitting has had its turn.
class cutpaints : public QObject {
public:
    // The label becomes the parent and deletes this object with itself, so the tests can create it
    // with new and keep a plain pointer.
    explicit cutpaints(QLabel *label) : QObject(label) { label->installEventFilter(this); }
    QStringList painted, cut;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = static_cast<QLabel *>(watched);
        const bool seen = event->type() == QEvent::Paint || event->type() == QEvent::Show;
        if (seen && !label->text().isEmpty()) {
            painted << label->text();
            // The text is cut when its width in the current font exceeds the room inside the
            // label. This is measured at each event, since the text changes between stages.
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                cut << label->text();
        }
        // The event is only watched; returning true would keep the label from handling it.
        return false;
    }
};

} // namespace

TEST_F(Tasm, TheProgressPanelShowsEachStageWhole)
{
    faketasm(writesoutputs(0));
    // Installed before F9, because the stages pass while the key press is being handled and could
    // not be seen afterwards.
    auto *stage = new cutpaints(window->findChild<QLabel *>("Label1"));
    auto *line = new cutpaints(window->findChild<QLabel *>("Label2"));
    pressf9();
    // Shows that texts were really recorded. Otherwise the empty lists of cut texts below would
    // prove nothing.
    EXPECT_TRUE(line->painted.contains("generated files...")) << line->painted.join(" | ").toStdString();
    EXPECT_TRUE(stage->painted.contains("Processing"));
    EXPECT_TRUE(stage->cut.isEmpty()) << stage->cut.join(" | ").toStdString();
    EXPECT_TRUE(line->cut.isEmpty()) << line->cut.join(" | ").toStdString();
}
