/*
 * Checks how long words are wrapped and how the message and input boxes look, grow and answer.
 * Tests of the layout build Form07 or Form08 themselves: they fill the shared dialogexchange
 * first, then call prepare_display, and read positions and texts from the child widgets by object
 * name. Tests of the answers call mymsgbox or myinputbox, which return only once the box is
 * answered, so a handler is given to whenmodal beforehand to inspect the box and press a key or
 * button. The colours come from the shared themepalette, which the fixture fills before each test.
 */
#include "common/dialogs.h"
#include "common/themepalette.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/dialogexchange.h"
#include "common/ui/inputbox.h"
#include "common/ui/messagebox.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowregistry.h"
#include "common/ui/wraplongwords.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using kestreltest::whenmodal;

namespace {

QString repeated(const QString &piece, int times) { return piece.repeated(times); }

// Searches the whole tree below the window and gives null when no child has both this type and
// this object name. The callers use the result unchecked, so renaming a widget in a form crashes
// these tests rather than failing them.
template <typename T> T *child(QWidget *window, const char *name) { return window->findChild<T *>(name); }

} // namespace

TEST(WrapLongWords, BreaksEachLongWordOnceAtItsLastSeparator)
{
    // An 80-character path: its last "\" within the first 55 characters is at 50.
    const QString path = "C:\\" + repeated("x", 46) + "\\" + repeated("y", 10) + "\\" + repeated("z", 19);
    ASSERT_EQ(path.size(), 80);
    const QString plain = repeated("w", 80);
    // The separator stays at the end of the upper line: 30 letters and the "_" make 31 characters
    // before the break.
    const QString underscored = repeated("a", 30) + "_" + repeated("b", 49);
    // Separators stand at indexes 0, 30, 60, 90 and 120 of 150 characters. The last one within the
    // first 55 is at 30, so 31 characters go up; the other 119 stay in one piece although they are
    // still too long.
    const QString twice = repeated("\\" + repeated("p", 29), 5);
    struct {
        QString text, wrapped;
    } cases[] = {
        {"short words stay\r\n", "short words stay"},
        {"two  blanks\r\n\r\n", "two  blanks\r\n"},
        {path, path.left(50) + "\r\n" + path.mid(50)},
        {"see " + plain + " here", "see " + plain + " here"},
        {underscored, underscored.left(31) + "\r\n" + underscored.mid(31)},
        {"a\r\n" + twice, "a\r\n" + twice.left(31) + "\r\n" + twice.mid(31)},
    };
    // The remaining cases fix that one trailing line end is dropped, not two, that double blanks
    // survive, and that a long word without a separator is left whole.
    for (const auto &entry : cases)
        EXPECT_EQ(wraplongwords(entry.text), entry.wrapped) << entry.text.toStdString();
}

class OwnBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the whole palette first, so that no colour set by an earlier test remains in a
        // field not named below.
        themepalette = {};
        // The six values all differ, so a widget painted with the colour of another role is
        // noticed.
        themepalette.windowback = 0x102030;
        themepalette.frameback = 0x405060;
        themepalette.titleback = 0xC0FFFF;
        themepalette.titletext = 0x000080;
        themepalette.valueback = 0xFFFFFF;
        themepalette.valuetext = 0x800000;
    }
};

TEST_F(OwnBoxes, MessageBoxAnswersByButtonAndKey)
{
    enum answer { enter, escape, clickyes, clickno };
    // With a single button Escape still answers resultok; with Yes and No it counts as No, and
    // Enter counts as Yes.
    struct {
        int32_t style;
        answer how;
        int32_t result;
        const char *picture;
    } cases[] = {
        {msgok, enter, resultok, "img_ok"},        {msgok, escape, resultok, "img_ok"},
        {msgerror, clickyes, resultok, "img_err"}, {msginfo, enter, resultok, "img_info"},
        {msgyesno, enter, resultyes, "img_ask"},   {msgyesno, clickyes, resultyes, "img_ask"},
        {msgyesno, escape, resultno, "img_ask"},   {msgyesno, clickno, resultno, "img_ask"},
    };
    for (const auto &entry : cases) {
        QStringList shown;
        bool nobutton = false;
        // Must be set up before mymsgbox is called, because that call does not come back until the
        // box is answered. The captured locals outlive it, so the handler can write its findings
        // into them.
        whenmodal([&](QWidget *box) {
            // A child counts as visible only while its window is shown too, so this has to be read
            // inside the handler, before the key or click closes the box.
            for (const char *name : {"img_ok", "img_err", "img_info", "img_ask"})
                if (child<QLabel>(box, name)->isVisible())
                    shown << name;
            nobutton = child<QPushButton>(box, "Command2")->isVisible();
            switch (entry.how) {
            case enter: QTest::keyClick(box, Qt::Key_Return); break;
            case escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case clickyes: QTest::mouseClick(child<QPushButton>(box, "Command1"), Qt::LeftButton); break;
            case clickno: QTest::mouseClick(child<QPushButton>(box, "Command2"), Qt::LeftButton); break;
            }
        });
        EXPECT_EQ(mymsgbox("Do you want to save it?", entry.style), entry.result) << entry.style << " " << entry.how;
        // Comparing the whole list also proves that no second picture is showing.
        EXPECT_EQ(shown, QStringList{entry.picture}) << entry.style;
        EXPECT_EQ(nobutton, entry.style == msgyesno) << entry.style;
    }
}

TEST_F(OwnBoxes, QuestionPutsYesLeftOfNo)
{
    // The form takes its message and style from here, so both are set before prepare_display.
    dialogexchange.dialogtext = "Overwrite?";
    dialogexchange.dialogstyle = msgyesno;
    Form08 box;
    box.prepare_display();
    const auto *yes = child<QPushButton>(&box, "Command1");
    const auto *no = child<QPushButton>(&box, "Command2");
    EXPECT_EQ(yes->text(), "Yes");
    EXPECT_EQ(no->text(), "No");
    // Both buttons share one row, with Yes 60 pixels to the left of No.
    EXPECT_EQ(yes->x(), 320);
    EXPECT_EQ(no->x(), 380);
    EXPECT_EQ(yes->y(), no->y());
}

TEST_F(OwnBoxes, MessageBoxCentresOneLineAndGrowsWithTheText)
{
    dialogexchange.dialogstyle = msginfo;
    dialogexchange.dialogtext = "The memory is empty.";
    Form08 oneline;
    oneline.prepare_display();
    const auto *label = child<QLabel>(&oneline, "lab_title");
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(label->text(), "The memory is empty.");

    // Several lines are aligned left instead of centred. The label gets plain "\n" line ends, and
    // the last line end is dropped so that it adds no empty fourth line.
    dialogexchange.dialogtext = "First line\r\nSecond line\r\nThird line\r\n";
    Form08 threelines;
    threelines.prepare_display();
    const auto *longlabel = child<QLabel>(&threelines, "lab_title");
    EXPECT_TRUE(longlabel->alignment() & Qt::AlignLeft);
    EXPECT_EQ(longlabel->text(), "First line\nSecond line\nThird line");
    // The extra label height is the one measure for the rest: the window must grow and the button
    // must move down by exactly this amount.
    const int growth = longlabel->height() - label->height();
    EXPECT_GT(growth, 0);
    EXPECT_EQ(threelines.height() - oneline.height(), growth);
    EXPECT_EQ(child<QPushButton>(&threelines, "Command1")->y() - child<QPushButton>(&oneline, "Command1")->y(), growth);
    // The space below the buttons stays as designed.
    EXPECT_EQ(oneline.height() - child<QPushButton>(&oneline, "Command1")->y(), 25);
}

TEST_F(OwnBoxes, ClickingTheMessageCopiesTheShownText)
{
    // 3 + 46 + 1 + 30 = 80 characters, with the last usable "\" at the 50th, so the path is broken
    // there.
    const QString path = "C:\\" + repeated("x", 46) + "\\" + repeated("y", 30);
    dialogexchange.dialogtext = "Saved " + path + "\r\n";
    dialogexchange.dialogstyle = msgok;
    Form08 box;
    box.prepare_display();
    box.show();
    // A known old content shows that the click really replaced the clipboard.
    QApplication::clipboard()->setText("before");
    QTest::mouseClick(child<QLabel>(&box, "lab_title"), Qt::LeftButton);
    // The copy contains the added break and keeps "\r\n" line ends, unlike the text held by the
    // label.
    EXPECT_EQ(QApplication::clipboard()->text(), wraplongwords(dialogexchange.dialogtext));
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\\\r\n"));
}

TEST_F(OwnBoxes, InputBoxReturnsTheTypedTextOrNothing)
{
    enum answer { okuntouched, typeandenter, cancel, escape };
    struct {
        // Cancel and Escape both give an empty string, even though the box was opened with "2" in
        // it.
        answer how;
        QString result;
    } cases[] = {{okuntouched, "2"}, {typeandenter, "15"}, {cancel, ""}, {escape, ""}};
    for (const auto &entry : cases) {
        bool selected = false;
        bool centred = false;
        whenmodal([&](QWidget *box) {
            auto *input = child<QLineEdit>(box, "txt_input");
            // The preset text is selected when the box opens, so typing replaces it: "15" comes
            // back, not "215" or "152".
            selected = input->selectedText() == "2";
            centred = input->alignment() & Qt::AlignHCenter;
            switch (entry.how) {
            case okuntouched: QTest::mouseClick(child<QPushButton>(box, "Command1"), Qt::LeftButton); break;
            case typeandenter:
                QTest::keyClicks(input, "15");
                QTest::keyClick(input, Qt::Key_Return);
                break;
            case cancel: QTest::mouseClick(child<QPushButton>(box, "Command2"), Qt::LeftButton); break;
            case escape: QTest::keyClick(box, Qt::Key_Escape); break;
            }
        });
        EXPECT_EQ(myinputbox("Enter new info message display duration [2-10 seconds].", "", "2"), entry.result)
            << entry.how;
        EXPECT_TRUE(selected);
        EXPECT_TRUE(centred);
    }
}

TEST_F(OwnBoxes, LongPromptMovesTheInputLineAndTheButtonsDown)
{
    // The exchange is shared between tests, so a preset input left by another one is cleared here.
    dialogexchange.dialoginput = "";
    dialogexchange.dialogtext = "Value:";
    Form07 short_;
    short_.prepare_display();
    // 38 characters five times make 190, which needs more than one line.
    dialogexchange.dialogtext = QString("A prompt that is long enough to wrap. ").repeated(5);
    Form07 long_;
    long_.prepare_display();

    const int growth = child<QLabel>(&long_, "lab_title")->height() - child<QLabel>(&short_, "lab_title")->height();
    EXPECT_GT(growth, 0);
    // Looked up as plain QWidget because the line edit and the buttons have no closer type in
    // common.
    for (const char *name : {"txt_input", "Command1", "Command2"})
        EXPECT_EQ(child<QWidget>(&long_, name)->y() - child<QWidget>(&short_, name)->y(), growth) << name;
    EXPECT_EQ(long_.height() - short_.height(), growth);
}

TEST_F(OwnBoxes, BoxesWearTheThemeColours)
{
    // The colours are in place after construction alone; prepare_display is not needed. The
    // message box takes windowback for its background, the input box frameback.
    Form08 message;
    EXPECT_EQ(message.palette().color(QPalette::Window), colorofvalue(0x102030));
    EXPECT_EQ(child<QLabel>(&message, "lab_title")->palette().color(QPalette::Window), colorofvalue(0xC0FFFF));
    EXPECT_EQ(child<QLabel>(&message, "lab_title")->palette().color(QPalette::WindowText), colorofvalue(0x000080));

    Form07 input;
    EXPECT_EQ(input.palette().color(QPalette::Window), colorofvalue(0x405060));
    EXPECT_EQ(child<QLabel>(&input, "lab_title")->palette().color(QPalette::Window), colorofvalue(0xC0FFFF));
    EXPECT_EQ(child<QLineEdit>(&input, "txt_input")->palette().color(QPalette::Base), colorofvalue(0xFFFFFF));
    EXPECT_EQ(child<QLineEdit>(&input, "txt_input")->palette().color(QPalette::Text), colorofvalue(0x800000));
}

TEST_F(OwnBoxes, ClosingABoxPutsCheckedToolWindowsBackOnTop)
{
    QWidget memoryeditor;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list
    // of children; the other way round the parent would delete an object on the stack.
    QCheckBox ontop("Always On Top", &memoryeditor);
    memoryeditor.show();
    registerwindow(2, &memoryeditor, &ontop);
    // Unchecked comes first, so the flag has to stay off once before it may appear.
    for (const bool checked : {false, true}) {
        ontop.setChecked(checked);
        whenmodal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        mymsgbox("Wrong entry!", msginfo);
        EXPECT_EQ(memoryeditor.windowFlags().testFlag(Qt::WindowStaysOnTopHint), checked);
    }
    // The window lives on this stack frame, so its registration must end before the test does.
    unregisterwindow(2);
}
