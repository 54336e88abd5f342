// The interactive assembler editor driven through its widgets: the fresh
// listing and its scroll bar, building an instruction from a template with
// the chooser and the keypad, the line actions on the next clicked row, Add
// Lines, saving, the "Always On Top" box and closing.
#include "asm/ui/interactivewindow.h"

#include "common/settingsstore.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/fakesourcedialogs.h"
#include "tests/support/toolwindowfixture.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrel;

namespace {

// The save dialog can run an action while it is open.
class fakefiledialogs : public kestreltest::fakesourcedialogs<> {
public:
    // Left empty, it changes nothing. A test sets it to act on the window in the middle of a save,
    // when the real dialog would be open.
    std::function<void()> whilesaving;
    QString savesourceas(QWidget *parent, const QString &folder) override
    {
        // Calling an empty std::function throws, so the hook is tested first.
        if (whilesaving)
            whilesaving();
        return fakesourcedialogs::savesourceas(parent, folder);
    }
};
using kestreltest::bytesof;
using kestreltest::stored;

// Opens a new editor for each test and offers helpers that work through the visible widgets, found
// by object name. Rows count from 0 on the screen, while the lines of the model count from 1.
class InteractiveWindow : public kestreltest::toolwindowtest {
protected:
    void SetUp() override
    {
        toolwindowtest::SetUp();
        // The window keeps using files after this call, so it must be deleted before the fixture's
        // members go; TearDown does that.
        window = showinteractivewindow({sim, programs, dialogs, &files});
    }

    // Does nothing when a test has closed the window and it has already deleted itself.
    void TearDown() override { delete window.data(); }

    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        // A fatal assertion may only stand in a function that returns void, so a missing widget is
        // reported with EXPECT and the null pointer is still returned.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }
    QScrollBar *scrollbar() const { return child<QScrollBar>("pozicijav"); }

    void click(QWidget *widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickrow(int row) const { click(label(QString("inst%1").arg(row))); }
    void choosegroup(const QString &caption) const
    {
        auto *list = child<QComboBox>("Combo1");
        const int index = list->findText(caption);
        // findText gives -1 for an unknown caption, and entry 0 is the "Select Group" heading, so
        // a real group has an index above 0.
        ASSERT_GT(index, 0) << caption.toStdString();
        list->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit list->activated(index);
    }
    // Clicks the template of that caption in the panel shown.
    void choosetemplate(const QString &caption) const
    {
        for (QLabel *cell : window->findChildren<QLabel *>()) {
            if (cell->objectName().startsWith("polje") && cell->text() == caption) {
                // The search covers the templates of all panels, also the hidden ones. A match
                // that is not visible means that the wrong group is open, and it fails here
                // instead of being clicked.
                ASSERT_TRUE(cell->isVisible()) << caption.toStdString();
                click(cell);
                return;
            }
        }
        ADD_FAILURE() << caption.toStdString();
    }
    void choosecell(const QString &text) const
    {
        // The chooser has eight cells, sel0 to sel7. Those that an operand does not need are
        // empty.
        for (int cell = 0; cell < 8; ++cell) {
            QLabel *entry = label(QString("sel%1").arg(cell));
            if (entry->text() == text) {
                click(entry);
                // Returns at once, because the click can move on to the next operand and change
                // what the cells show.
                return;
            }
        }
        ADD_FAILURE() << text.toStdString();
    }
    // Presses the keypad keys by caption, blank-separated.
    void keys(const QString &captions) const
    {
        // "DEC 2 5 6 ACCEPT" is five presses. Each key is looked up only when its turn comes, so
        // its visibility is checked after the presses before it have taken effect.
        for (const QString &caption : captions.split(' ')) {
            QPushButton *key = nullptr;
            for (QPushButton *candidate : child<QGroupBox>("keypad")->findChildren<QPushButton *>())
                if (candidate->text() == caption)
                    key = candidate;
            ASSERT_NE(key, nullptr) << caption.toStdString();
            // Fails when the keypad has closed too early, for example after an ACCEPT in the
            // middle of the captions. The assertion leaves this helper only; the test itself goes
            // on.
            ASSERT_TRUE(key->isVisible()) << caption.toStdString();
            click(key);
        }
    }
    QString shownlabel(int row) const { return label(QString("adr%1").arg(row))->text(); }
    QString showninstruction(int row) const { return label(QString("inst%1").arg(row))->text(); }

    fakefiledialogs files;
    QPointer<Form17> window;
};

} // namespace

TEST_F(InteractiveWindow, AFreshWindowShowsTheFirstTwentyOfThirtyLines)
{
    EXPECT_EQ(window->windowTitle(), "Interactive Assembler Editor");
    EXPECT_TRUE(sim.formopen[interactivewindow]);
    EXPECT_EQ(window->size(), QSize(469, 349));
    for (int row = 0; row < 20; ++row) {
        // The number is padded with zeros to three digits, so row 0 shows "L001".
        EXPECT_EQ(shownlabel(row), QString("L%1").arg(row + 1, 3, 10, QChar('0')));
        EXPECT_EQ(showninstruction(row), "");
    }
    EXPECT_TRUE(scrollbar()->isEnabled());
    EXPECT_EQ(scrollbar()->minimum(), 1);
    // The value of the bar is the number of the line in the top row. With 30 lines and 20 rows the
    // last useful value is 30 - 20 + 1 = 11.
    EXPECT_EQ(scrollbar()->maximum(), 11);
    EXPECT_EQ(scrollbar()->value(), 1);
    EXPECT_EQ(child<QComboBox>("Combo1")->currentText(), "Select Group");
    EXPECT_FALSE(button("append")->isVisible());
    EXPECT_FALSE(button("cancel")->isVisible());
    EXPECT_FALSE(child("prompt")->isVisible());

    scrollbar()->setValue(11);
    EXPECT_EQ(shownlabel(0), "L011");
    EXPECT_EQ(shownlabel(19), "L030");
    // One wheel step of 120 moves three lines, and a positive one goes up: 11 becomes 8.
    window->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(scrollbar()->value(), 8);
    EXPECT_EQ(shownlabel(0), "L008");
}

TEST_F(InteractiveWindow, ATemplateIsCompletedWithTheChooserAndTheKeypadAndAppended)
{
    choosegroup("Data Transfer Group");
    EXPECT_TRUE(child("panel2")->isVisible());
    EXPECT_TRUE(button("cancel")->isVisible());
    // While an instruction is being built the line actions are off, so the listing cannot change
    // under it.
    EXPECT_FALSE(button("deleteline")->isEnabled());
    choosetemplate("LXI ss, nn");
    EXPECT_FALSE(child("panel2")->isVisible());
    EXPECT_FALSE(child("Combo1")->isEnabled());
    EXPECT_EQ(label("lininst")->text(), "LXI ss, nn");
    ASSERT_TRUE(child("chooser")->isVisible());
    EXPECT_EQ(label("arg")->text(), "ss");
    // The ss operand has fewer choices than the chooser has cells, so the fifth cell stays empty.
    EXPECT_EQ(label("sel4")->text(), "");
    choosecell("SP");
    ASSERT_TRUE(child("keypad")->isVisible());
    EXPECT_FALSE(child("chooser")->isVisible());
    // Operands are completed from left to right: once ss has been chosen, the keypad replaces the
    // chooser for nn.
    EXPECT_EQ(label("arg2")->text(), "nn");
    keys("1 2 3 4");
    EXPECT_EQ(label("arg3")->text(), "1234");
    keys("ACCEPT");
    // The keypad shows the bare digits, and ACCEPT adds the H for a number entered in hexadecimal,
    // the mode it starts in.
    EXPECT_EQ(label("lininst")->text(), "LXI SP, 1234H");
    EXPECT_FALSE(child("keypad")->isVisible());
    // Append and Update appear only now, when no operand is left open.
    EXPECT_TRUE(button("append")->isVisible());
    EXPECT_TRUE(button("update")->isVisible());

    click(button("append"));
    // The listing was empty, so the first free line is the first one.
    EXPECT_EQ(showninstruction(0), "LXI SP, 1234H");
    // Appending ends the building: the instruction is cleared and the group list and line actions
    // are available again.
    EXPECT_EQ(label("lininst")->text(), "");
    EXPECT_FALSE(button("append")->isVisible());
    EXPECT_FALSE(button("cancel")->isVisible());
    EXPECT_TRUE(button("deleteline")->isEnabled());
    EXPECT_TRUE(child("Combo1")->isEnabled());
}

TEST_F(InteractiveWindow, TheKeypadRefusesAByteOutOfRangeAndTakesALabel)
{
    choosegroup("Data Transfer Group");
    choosetemplate("MVI r, n");
    choosecell("A");
    // A byte ends at 255, so ACCEPT refuses 256. The operand stays open and the digits stay on the
    // keypad for correction.
    keys("DEC 2 5 6 ACCEPT");
    EXPECT_EQ(label("lininst")->text(), "MVI A, n");
    EXPECT_TRUE(child("keypad")->isVisible());
    EXPECT_EQ(label("arg3")->text(), "256");
    // Cancel drops the whole instruction, including the register already chosen, and not just the
    // digits.
    click(button("cancel"));
    EXPECT_FALSE(child("keypad")->isVisible());
    EXPECT_EQ(label("lininst")->text(), "");

    choosegroup("Jump Group");
    choosetemplate("JMP nn");
    keys("L 0 0 7 ACCEPT");
    EXPECT_EQ(label("lininst")->text(), "JMP L007");
    EXPECT_TRUE(window->model().listing().line(7).labelused);
}

TEST_F(InteractiveWindow, TheActiveKeypadModeIsHighlighted)
{
    choosegroup("Jump Group");
    // The address is the only operand, so the keypad opens without the chooser.
    choosetemplate("JMP nn");
    const auto back = [this](const char *caption) {
        for (QPushButton *key : child<QGroupBox>("keypad")->findChildren<QPushButton *>())
            if (key->text() == caption)
                return key->palette().color(QPalette::Button);
        // An invalid colour equals neither of the expected ones, so a missing key makes the
        // comparison fail.
        return QColor();
    };
    const QColor active(0xC0, 0xFF, 0xFF);
    EXPECT_EQ(back("HEX"), active);
    EXPECT_EQ(back("LAB"), QColor(Qt::white));
    // The L key itself switches to label mode, so LAB lights up without having been pressed.
    keys("L");
    EXPECT_EQ(back("LAB"), active);
    EXPECT_EQ(back("HEX"), QColor(Qt::white));
    keys("DEC");
    EXPECT_EQ(back("DEC"), active);
    EXPECT_EQ(back("LAB"), QColor(Qt::white));

    // A double click (press, release, double click, release) presses twice.
    keys("CLR");
    for (QPushButton *key : child<QGroupBox>("keypad")->findChildren<QPushButton *>()) {
        if (key->text() != "1")
            continue;
        const QPointF centre = QRectF(key->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // buttons() tells what is still held after the event, so a release carries no button,
            // while button() still names the left one.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, centre, key->mapToGlobal(centre), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(key, &event);
        }
    }
    // One digit comes from the first press and one from the double click event. A key that ignored
    // the second would show a single "1".
    EXPECT_EQ(label("arg3")->text(), "11");
}

TEST_F(InteractiveWindow, DeleteInsertAndUpdateActOnTheNextClickedRow)
{
    choosegroup("Logical Group");
    // CMA has no operand, so it can be appended straight away.
    choosetemplate("CMA");
    click(button("append"));
    EXPECT_EQ(showninstruction(0), "CMA");

    // The button only arms the action; the listing changes when a row is clicked.
    click(button("insertline"));
    EXPECT_TRUE(child("prompt")->isVisible());
    EXPECT_TRUE(child<QPlainTextEdit>("prompt")->toPlainText().contains("'Label' or 'Instuction' field!"));
    { // both lines show whole: nothing to scroll to, no scroll bar over them
        // Lets the layout and the scroll ranges settle before they are measured.
        QApplication::processEvents();
        auto *prompt = child<QPlainTextEdit>("prompt");
        EXPECT_EQ(prompt->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(prompt->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(prompt->verticalScrollBar()->isVisible());
        EXPECT_FALSE(prompt->horizontalScrollBar()->isVisible());
    }
    // While one action waits for its row no other can be started, so two are never pending
    // together.
    for (const char *name : {"deleteline", "insertline", "clearlisting", "savelisting", "addlines"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(child("Combo1")->isEnabled());
    // The label column serves as well as the instruction column to pick the row.
    click(label("adr0"));
    EXPECT_FALSE(child("prompt")->isVisible());
    // A new line takes the next unused number, 30 + 1 = 31, and the others keep theirs. Jumps to
    // existing labels therefore stay right.
    EXPECT_EQ(shownlabel(0), "L031");
    EXPECT_EQ(shownlabel(1), "L001");
    EXPECT_EQ(showninstruction(1), "CMA");
    EXPECT_TRUE(button("clearlisting")->isEnabled());

    click(button("deleteline"));
    clickrow(1);
    // Row 1 held L001 with CMA. After its removal L002 moves up, and the count goes from 31 back
    // to 30.
    EXPECT_EQ(shownlabel(1), "L002");
    EXPECT_EQ(showninstruction(1), "");
    EXPECT_EQ(window->model().listing().linecount(), 30);

    choosegroup("Call and Return Group");
    choosetemplate("RET");
    click(button("update"));
    // Once Update has been pressed both buttons are hidden, and the finished instruction waits for
    // its row.
    EXPECT_FALSE(button("update")->isVisible());
    EXPECT_FALSE(button("append")->isVisible());
    EXPECT_TRUE(child("prompt")->isVisible());
    clickrow(4);
    EXPECT_EQ(showninstruction(4), "RET");
    EXPECT_EQ(label("lininst")->text(), "");
    EXPECT_FALSE(child("prompt")->isVisible());

    // A row below the last line does nothing; the action stays pending.
    for (int count = 0; count < 10; ++count) {
        // An action is used up by its row, so it has to be armed again each time. Ten deletions
        // bring 30 lines down to 20.
        click(button("deleteline"));
        clickrow(0);
    }
    ASSERT_EQ(window->model().listing().linecount(), 20);
    // Twenty lines just fill the twenty rows, so there is nothing to scroll.
    EXPECT_FALSE(scrollbar()->isEnabled());
    click(button("deleteline"));
    // Row 19 still holds the twentieth line here, so it is deleted. After that the same row is
    // empty, which is the case tested next.
    clickrow(19);
    ASSERT_EQ(window->model().listing().linecount(), 19);
    click(button("deleteline"));
    clickrow(19);
    EXPECT_TRUE(child("prompt")->isVisible());
    EXPECT_EQ(shownlabel(19), "");
    EXPECT_EQ(window->model().listing().linecount(), 19);
    // The button is not pressed again: the deletion still pending from the click on the empty row
    // is carried out here.
    clickrow(0);
    EXPECT_EQ(window->model().listing().linecount(), 18);
}

TEST_F(InteractiveWindow, AddLinesKeepsTheViewAndAppendFillsTheFirstFreeLine)
{
    click(button("addlines"));
    // Ten lines are added: 40 - 20 + 1 = 21. The top row stays where it was.
    EXPECT_EQ(scrollbar()->maximum(), 21);
    EXPECT_EQ(scrollbar()->value(), 1);
    // A negative step goes down by three lines, from L001 to L004.
    window->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(shownlabel(0), "L004");

    choosegroup("Special Function Group");
    choosetemplate("NOP");
    click(button("append"));
    EXPECT_EQ(scrollbar()->value(), 4); // the first free line is filled in place
    EXPECT_EQ(window->model().listing().line(1).instruction, "NOP");
}

TEST_F(InteractiveWindow, SaveListingWritesTheSourceAndAsksBeforeReplacingAFile)
{
    click(button("savelisting"));
    EXPECT_EQ(dialogs.notes, QStringList{"Interactive Assembler Editor is empty."});
    // An empty listing is refused before the file dialog opens.
    EXPECT_EQ(files.saveasked, 0);

    choosegroup("Data Transfer Group");
    choosetemplate("MVI r, n");
    choosecell("A");
    keys("5 ACCEPT");
    click(button("append"));
    choosegroup("Jump Group");
    choosetemplate("JMP nn");
    keys("L 0 0 1 ACCEPT");
    click(button("append"));

    // As in the disassembler, the name is cut at its first dot, so this becomes "first.asm".
    files.saveanswer = path("first.v1.txt");
    click(button("savelisting"));
    // A label is written only where an instruction refers to it, here L001. The other lines begin
    // with a tab, and the digit 5 has been padded to 05H. The closing .END is added by the save.
    EXPECT_EQ(bytesof(path("first.asm")), "L001:\tMVI A, 05H\r\n\tJMP L001\r\n\t.END\r\n");
    EXPECT_EQ(stored("Last Path"), dir + '/');
    // The folder is kept in the stored settings and also in the shared programs object.
    EXPECT_EQ(programs.lastpath, dir + '/');
    EXPECT_TRUE(dialogs.boxes.empty());
    // The one note is still the refusal from the start of the test.
    EXPECT_EQ(dialogs.notes.size(), 1); // no notice after a save
    EXPECT_TRUE(button("savelisting")->isEnabled());

    // An existing file: No keeps it, Yes replaces it.
    choosegroup("Special Function Group");
    choosetemplate("HLT");
    click(button("append"));
    files.saveanswer = path("first.asm");
    // One answer is queued, and it serves the next question.
    dialogs.buttons = {resultno};
    click(button("savelisting"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Do you want to overwrite existing file " + path("first.asm") + "?");
    EXPECT_EQ(dialogs.boxes[0].second, msgyesno);
    EXPECT_EQ(bytesof(path("first.asm")), "L001:\tMVI A, 05H\r\n\tJMP L001\r\n\t.END\r\n");
    // No further answer is queued, so the second question gets the default of the fake dialogs,
    // which lets the file be replaced.
    click(button("savelisting"));
    EXPECT_EQ(bytesof(path("first.asm")), "L001:\tMVI A, 05H\r\n\tJMP L001\r\n\tHLT\r\n\t.END\r\n");

    // A file that cannot be written is reported.
    files.saveanswer = path("missing/name.asm");
    click(button("savelisting"));
    // The two overwrite questions came first, so the error is the third box.
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[2].first, "The file " + path("missing/name.asm") + " could not be written.");
    EXPECT_EQ(dialogs.boxes[2].second, msgerror);

    // Cancel in the file dialog writes nothing.
    files.saveanswer.clear();
    click(button("savelisting"));
    EXPECT_EQ(dialogs.boxes.size(), 3u);
}

TEST_F(InteractiveWindow, AWindowClosedDuringSaveStaysUntilTheSaveHasEnded)
{
    choosegroup("Special Function Group");
    choosetemplate("HLT");
    click(button("append"));
    files.saveanswer = path("kept.asm");
    // The close request arrives inside the save, while its code is still running on the window.
    // Destroying the window at that point would leave the save working on a dead object.
    files.whilesaving = [this] { window->close(); };
    click(button("savelisting"));
    EXPECT_EQ(bytesof(path("kept.asm")), "\tHLT\r\n\t.END\r\n");
    // The condition is never true, so this just runs the event loop for 50 ms, long enough for a
    // deletion left waiting to happen.
    kestreltest::waituntil([] { return false; }, 50);
    ASSERT_FALSE(window.isNull());
    // The request was refused, not postponed: the window still counts as open and needs a second
    // close.
    EXPECT_TRUE(sim.formopen[interactivewindow]);

    files.whilesaving = {};
    window->close();
    EXPECT_TRUE(kestreltest::waituntil([this] { return window.isNull(); }));
    EXPECT_FALSE(sim.formopen[interactivewindow]);
}

TEST_F(InteractiveWindow, ClearListingStartsAgainFromL001)
{
    choosegroup("Arithmetic Group");
    choosetemplate("DAA");
    click(button("append"));
    // Grows the listing to 40 lines, so that the clearing has a size to reset as well.
    click(button("addlines"));
    // Leaves a panel open and Cancel visible. Clearing must end this half-made choice too.
    choosegroup("Arithmetic Group");
    click(button("clearlisting"));
    EXPECT_EQ(window->model().listing().linecount(), 30);
    EXPECT_EQ(showninstruction(0), "");
    EXPECT_EQ(shownlabel(0), "L001");
    EXPECT_FALSE(child("panel3")->isVisible());
    EXPECT_FALSE(button("cancel")->isVisible());
    EXPECT_TRUE(button("deleteline")->isEnabled());
    // The range fits 30 lines again: 30 - 20 + 1 = 11.
    EXPECT_EQ(scrollbar()->maximum(), 11);
}

TEST_F(InteractiveWindow, TemplatesCarryTheirTooltips)
{
    int templates = 0;
    for (QLabel *cell : window->findChildren<QLabel *>()) {
        if (!cell->objectName().startsWith("polje"))
            continue;
        ++templates;
        // A tooltip is a description followed by the operation in brackets, so it ends with a
        // blank and the closing bracket.
        EXPECT_TRUE(cell->toolTip().endsWith(" )")) << cell->text().toStdString();
        if (cell->text() == "JC nn") {
            EXPECT_EQ(cell->toolTip(), "Jump if carry to nn ( If CY=1 Then PC=nn )");
        }
    }
    // The templates are counted so that the loop cannot pass with cells missing or renamed.
    EXPECT_EQ(templates, 82);
}

TEST_F(InteractiveWindow, TheOnTopBoxIsSavedAndClosingKeepsThePosition)
{
    auto *box = child<QCheckBox>("Check1");
    click(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(stored("On Top 17"), "1");
    // The box acts on the open window at once, not just on the next one.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    click(box);
    EXPECT_EQ(stored("On Top 17"), "0");
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    window->move(300, 200);
    window->close();
    EXPECT_FALSE(sim.formopen[interactivewindow]);
    EXPECT_TRUE(kestreltest::waituntil([this] { return window.isNull(); }));
    // Positions are stored as pixels times 15, so 300 is kept as 4500. Reading them back has to
    // divide by the same number.
    EXPECT_EQ(stored("Window17 Left"), QString::number(300 * 15));
    EXPECT_EQ(stored("Window17 Top"), QString::number(200 * 15));

    // Opened again: a fresh listing, the box as saved.
    savesetting(settings::ontop(interactivewindow), "1");
    window = showinteractivewindow({sim, programs, dialogs, &files});
    EXPECT_TRUE(child<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(window->pos(), QPoint(300, 200));
    // Lines count from 1, so 0 means that no line holds an instruction.
    EXPECT_EQ(window->model().listing().lastinstructionline(), 0);
}

TEST_F(InteractiveWindow, LabelsFromL1000OnShowWhole)
{
    // Each press adds ten lines, so 98 presses lead from 30 to exactly 1010.
    while (window->model().listing().linecount() < 1010)
        click(button("addlines"));
    scrollbar()->setValue(scrollbar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(shownlabel(19), "L1010");
    EXPECT_TRUE(kestreltest::cutcaptions(window).isEmpty()) << kestreltest::cutcaptions(window).join(" | ").toStdString();
}
