// The main window's F12 prompt, its "QB" button and the developer panel, on
// the real main window.
#include "common/developerflags.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "help/deployment.h"
#include "help/ui/developerwindow.h"
#include "shell/mainwindow.h"
#include "shell/session.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using kestreltest::waituntil;

namespace {

// Runs the real main window with the developer access attached to it. developerflags and
// deployment are global, so they are cleared before the window is made and again once it has gone.
class DeveloperAccess : public kestreltest::mainwindowtest {
protected:
    void SetUp() override
    {
        mainwindowtest::SetUp();
        developerflags = {};
        deployment = {};
        createwindow();
        // Made after createwindow(), because it needs the form and its central widget, and before
        // startwindow(), so that it is in place when the window starts.
        new developeraccess(form.get(), form->centralWidget(), simulation->dialogservice(), folder.path() + '/');
        startwindow();
    }
    void TearDown() override
    {
        // The panel is a top-level window of its own, so a test that leaves it open would hand it
        // on to the next one. It is closed before the main window is taken down.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == "Form09")
                window->close();
        mainwindowtest::TearDown();
        deployment = {};
        developerflags = {};
    }

    QLabel *qb() { return form->findChild<QLabel *>("cmd_quillbyte_panel"); }

    // F12, then the typed answer in the prompt.
    bool f12(const QString &typed, int key = Qt::Key_Return)
    {
        // Stays false when no prompt appears, which lets the caller tell "not asked" from "asked
        // and refused".
        bool prompted = false;
        // The answer is arranged before F12 is sent, since a prompt that runs its own event loop
        // would hold the key click until somebody closes it. The typed text and the key are copied
        // into the handler; prompted is held by reference and has to outlive it.
        kestreltest::whenmodal([&prompted, typed, key](QWidget *box) {
            prompted = true;
            auto *input = box->findChild<QLineEdit *>("txt_input");
            // The typed characters have to be hidden on the screen.
            EXPECT_EQ(input->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(box->findChild<QLabel *>("lab_title")->text().contains("Enter password:"));
            QTest::keyClicks(input, typed);
            QTest::keyClick(input, static_cast<Qt::Key>(key));
        });
        QTest::keyClick(form.get(), Qt::Key_F12);
        // Lets pending events run, so that the prompt's result has reached the button before the
        // caller looks at it.
        QTest::qWait(100);
        return prompted;
    }

    void setcode(const QByteArray &code)
    {
        // Only the digest is stored, here in small hex letters. The tests call this after the
        // window has started, so the code has to be read when F12 is pressed and not when the
        // window is built.
        deployment.developeraccesscode = QCryptographicHash::hash(code, QCryptographicHash::Sha256).toHex();
    }
};

TEST_F(DeveloperAccess, WithoutACodeF12AsksNothing)
{
    QTest::keyClick(form.get(), Qt::Key_F12);
    QTest::qWait(100);
    // No answer is arranged in this test, so a prompt that did open would still be the active
    // modal window here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(qb()->isHidden());
}

TEST_F(DeveloperAccess, OnlyTheRightCodeShowsTheButton)
{
    setcode("quill-42");
    // The right code is typed but the prompt is left with Escape, so typing alone must not show
    // the button.
    EXPECT_TRUE(f12("quill-42", Qt::Key_Escape)); // Cancel
    EXPECT_TRUE(qb()->isHidden());
    // Differs from the code only in the case of its first letter, and the prompt is confirmed this
    // time.
    EXPECT_TRUE(f12("Quill-42"));
    EXPECT_TRUE(qb()->isHidden());
    EXPECT_TRUE(f12("quill-42"));
    EXPECT_FALSE(qb()->isHidden());
    EXPECT_EQ(qb()->text(), "QB");
    EXPECT_EQ(qb()->toolTip(), "Click to open Quillbyte Panel...");
}

TEST_F(DeveloperAccess, ThePanelSwitchesTheFlagsAndShowsAndSavesTheAsmLoadLog)
{
    setcode("quill-42");
    ASSERT_TRUE(f12("quill-42"));
    QTest::mouseClick(qb(), Qt::LeftButton);
    QWidget *panel = nullptr;
    // The panel may appear only after more events have run, so it is looked for by its object name
    // until it is visible.
    ASSERT_TRUE(waituntil([&panel] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == "Form09" && window->isVisible())
                panel = window;
        return panel != nullptr;
    }));
    EXPECT_EQ(panel->windowTitle(), "Quillbyte Panel");
    auto *crypt = panel->findChild<QCheckBox *>("check_disable_crypt");
    EXPECT_EQ(crypt->text(), "Disable Lines Crypting in Compiler Listing");
    QTest::mouseClick(crypt, Qt::LeftButton);
    // The click on the box changes the flag at once, with no further step to apply it.
    EXPECT_EQ(developerflags.disablelinecrypt, 1);
    QTest::mouseClick(panel->findChild<QLabel *>("lab_on"), Qt::LeftButton);
    EXPECT_EQ(developerflags.debugtxtfiles, 1);
    // "All on" and "all off" change the flags and also bring the check boxes in line with them;
    // the box ticked by hand above is cleared again at line "all off".
    EXPECT_TRUE(panel->findChild<QCheckBox *>("check_print_debug")->isChecked());
    QTest::mouseClick(panel->findChild<QLabel *>("lab_off"), Qt::LeftButton);
    EXPECT_EQ(developerflags.printdebuglines, 0);
    EXPECT_FALSE(crypt->isChecked());
    // Neither button touches the load log mode. Only taking a log, as in the next step, sets it to
    // 1.
    EXPECT_EQ(developerflags.loadlogmode, 0);

    QTest::mouseClick(panel->findChild<QLabel *>("lab_asmloadlog"), Qt::LeftButton);
    EXPECT_EQ(developerflags.loadlogmode, 1);
    // The text box hands its lines back with a bare LF, so the comparison with the saved file
    // turns each one into CR LF again.
    const QString shown = panel->findChild<QPlainTextEdit *>("tabla")->toPlainText();
    EXPECT_TRUE(shown.startsWith("keyword (main): MOV\n"));
    // Saving ends with a message box, so the key that closes it is arranged before the click.
    kestreltest::whenmodal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(panel->findChild<QLabel *>("lab_save"), Qt::LeftButton);
    QFile saved(folder.path() + "/#load_logs/8085_asm_log.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The log ends with its line end, and the file with exactly one.
    EXPECT_EQ(saved.readAll(), QString(shown).replace("\n", "\r\n").toUtf8());
    EXPECT_TRUE(shown.endsWith("keyword (main): END\n"));

    // The BASIC keyword list's log: its 47 words, whether or not a BASIC window is open.
    QTest::mouseClick(panel->findChild<QLabel *>("lab_comploadlog"), Qt::LeftButton);
    // Both logs are shown in the same text box, and the second replaces the first.
    const QString comp = panel->findChild<QPlainTextEdit *>("tabla")->toPlainText();
    EXPECT_TRUE(comp.startsWith("keyword (main): Dim\n"));
    EXPECT_TRUE(comp.endsWith("keyword (main): ResetBit\n"));
    EXPECT_EQ(comp.count('\n'), 47);
    kestreltest::whenmodal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(panel->findChild<QLabel *>("lab_save"), Qt::LeftButton);
    // The file name follows the log shown last, so this save goes to a file of its own beside the
    // assembler log.
    EXPECT_TRUE(QFile::exists(folder.path() + "/#load_logs/8085_comp_log.txt"));

    // Hides the button in the main window again, as it was before the code was typed.
    QTest::mouseClick(panel->findChild<QLabel *>("lab_hide"), Qt::LeftButton);
    EXPECT_TRUE(qb()->isHidden());
}

} // namespace
