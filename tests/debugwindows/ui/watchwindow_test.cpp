// The watch variables window and its dialogs driven through their menus,
// clicks and keys: the list text and Copy, the scroll bar, delete mode with
// its question, the change dialog from a click, the add dialog, and the
// redraw that waits for the event loop.
#include "debugwindows/ui/watchdialogs.h"
#include "debugwindows/ui/watchwindow.h"

#include "common/settingsstore.h"
#include "tests/debugwindows/watchfixture.h"
#include "tests/support/widgettest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Checks the watch variables window and its add and change dialogs on programs written to disk
// with a variable list. This helper builds one line of that list, loadx() writes and loads the
// program, and open() shows the window on it. Tests trigger menu actions or click list lines, then
// compare the list text, clipboard, memory, settings and recorded questions. Redraws and the
// change dialog arrive through the event loop, so they are awaited, while the add dialog is modal
// and is answered by a callback armed beforehand.
QByteArray comment(const char *name, const char *type, const char *address)
{
    return listed(QByteArray(";       The address of '") + name + "' (" + type + ") (global) is " + address + "H (-1)");
}

class WatchWindow : public WatchTest {
protected:
    std::unique_ptr<Form39> window;

    ~WatchWindow() override
    {
        // The window goes first, while the simulator and watch list of the base fixture still
        // exist.
        window.reset();
        // Change dialogs are top-level widgets and can outlive the window. They are collected
        // before the first is deleted; should deleting one take another with it, its guarded
        // pointer turns null and the delete does nothing.
        std::vector<QPointer<Form41>> changes;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *change = qobject_cast<Form41 *>(top))
                changes.emplace_back(change);
        for (const QPointer<Form41> &change : changes)
            delete change.data();
    }

    // prog.obj with x at FEFEH holding FFFEH.
    void loadx(QByteArray more = {})
    {
        writeprogram("prog", currentheader + addressofx + more);
        programs.clearmemory();
        programs.loadprogramfile("prog.obj");
        // The low byte comes first: FEH at FEFEH and FFH at FEFFH make FFFEH, which is -2 as a
        // signed 16-bit number.
        sim.m.memory[0xFEFE] = 0xFE;
        sim.m.memory[0xFEFF] = 0xFF;
    }

    Form39 &open()
    {
        window = std::make_unique<Form39>(watchwindowlinks{sim, watches, dialogs, views.table});
        window->showwindow();
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    QPlainTextEdit *list() const { return window->findChild<QPlainTextEdit *>("Text1"); }
    QScrollBar *scroll() const { return window->findChild<QScrollBar *>("VScroll1"); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    QString text() const { return list()->toPlainText(); }

    // A click into the text of the line (counted from 0) of the list.
    void clickline(int line) const
    {
        const QTextBlock block = list()->document()->findBlockByNumber(line);
        const QRect caret = list()->cursorRect(QTextCursor(block));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(caret.x() + 30, caret.center().y()));
    }

    static Form41 *changedialog()
    {
        // Hidden dialogs are passed over, so one that is closed but not yet deleted does not count
        // as open.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<Form41 *>(top); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
};

} // namespace

TEST_F(WatchWindow, ListTextCopyAndHexValues)
{
    loadx();
    open();
    EXPECT_EQ(text(), "x (FEFE) = \t-2\n");
    action("menucopy")->trigger();
    // Copy ends its lines with CR LF, while the list widget's text has a bare newline.
    EXPECT_EQ(QApplication::clipboard()->text(), "x (FEFE) = \t-2\r\n");

    action("menuhex")->trigger();
    EXPECT_TRUE(action("menuhex")->isChecked());
    EXPECT_EQ(getsetting(settings::watchhexvalues), "ON");
    action("menucopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "x (FEFE) = \tFFFE\r\n");
}

TEST_F(WatchWindow, RefreshWaitsForTheEventLoop)
{
    loadx();
    open();
    sim.m.memory[0xFEFE] = 0x05;
    sim.m.memory[0xFEFF] = 0x00;
    // Two requests in a row leave the old text standing, because the redraw runs when the event
    // loop gets its turn.
    views.refreshwatch();
    views.refreshwatch();
    EXPECT_EQ(text(), "x (FEFE) = \t-2\n");
    EXPECT_TRUE(kestreltest::waituntil([this] { return text() == "x (FEFE) = \t5\n"; }));
}

TEST_F(WatchWindow, ScrollBarShowsFromItsPositionAndCopyTakesAll)
{
    QByteArray more;
    // With x in front, the 24 added variables make 25 entries.
    for (int i = 0; i < 24; ++i)
        more += comment(QByteArray("v").append(QByteArray::number(i)).constData(), "short", "0010");
    loadx(more);
    open();
    EXPECT_EQ(scroll()->maximum(), 25);
    EXPECT_EQ(scroll()->pageStep(), 2);
    // The bar counts entries from 1: x is entry 1, v0 is entry 2, so value 5 puts v3 at the top.
    scroll()->setValue(5);
    EXPECT_TRUE(text().startsWith("v3 (0010) = \t0\n"));
    // Copy starts at x although the view starts at v3; it takes the whole list.
    action("menucopy")->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("x (FEFE) = \t-2\r\nv0 (0010)"));

    // The third line from entry 5 is entry 7.
    clickline(2);
    // The clicked name is stored at once, while the dialog itself opens later through the event
    // loop.
    EXPECT_EQ(getsetting(settings::watchvariableslastchange), "v5");
    ASSERT_TRUE(kestreltest::waituntil([] { return changedialog() != nullptr; }));
    EXPECT_EQ(changedialog()->findChild<QComboBox *>("Combo1")->currentText(), "v5");
}

TEST_F(WatchWindow, RefusalsWithoutProgramOrVariables)
{
    open();
    action("menuaddnew")->trigger();
    action("menuchange")->trigger();
    action("menudelete")->trigger();
    EXPECT_EQ(dialogs.notes, (QStringList{"No program loaded.", "No program loaded.", "No program loaded."}));
    // A one-byte program with no variable list. It gets past the "No program loaded." refusal and
    // meets the next one.
    writefile("plain.obj", QByteArray(1, '\x76'));
    programs.clearmemory();
    programs.loadprogramfile("plain.obj");
    dialogs.notes.clear();
    action("menuchange")->trigger();
    action("menudelete")->trigger();
    EXPECT_EQ(dialogs.notes, (QStringList{"No variables defined.", "No variables defined."}));
    EXPECT_FALSE(window->indeletemode());
}

TEST_F(WatchWindow, DeleteModeAsksBeforeItDeletes)
{
    loadx(comment("y", "short", "0010"));
    open();
    const int height = window->height();
    action("menudelete")->trigger();
    ASSERT_TRUE(window->indeletemode());
    // Delete mode makes the window 70 pixels taller, and leaving it must take exactly that back.
    EXPECT_EQ(window->height(), height + 70);
    EXPECT_FALSE(action("menuaddnew")->isEnabled());
    EXPECT_FALSE(action("menuhex")->isEnabled());

    // The answer is set before the click because the click asks the question. After No, both the
    // list and its text must be unchanged.
    dialogs.buttons = {resultno};
    clickline(1);
    EXPECT_EQ(dialogs.boxes.back(), std::make_pair(QString("Do you want to delete variable 'y'?"), int32_t(msgyesno)));
    EXPECT_EQ(names(), (QStringList{"x", "y"}));
    EXPECT_EQ(text(), "x (FEFE) = \t-2\ny (0010) = \t0\n");

    dialogs.buttons = {resultyes};
    clickline(1);
    EXPECT_EQ(text(), "x (FEFE) = \t-2\n");
    EXPECT_EQ(watches.watchlist().size(), 1u);
    // In delete mode a click on a line deletes and must not open the change dialog as well.
    EXPECT_EQ(changedialog(), nullptr);

    QTest::mouseClick(window->findChild<QLabel *>("Label6"), Qt::LeftButton);
    EXPECT_FALSE(window->indeletemode());
    EXPECT_EQ(window->height(), height);
    EXPECT_TRUE(action("menuaddnew")->isEnabled());
}

TEST_F(WatchWindow, DeleteWithoutConfirmationAndClosingInDeleteMode)
{
    loadx(comment("y", "short", "0010"));
    open();
    // The first trigger turns the question off, and the setting is saved at once.
    action("menuconfirmdelete")->trigger();
    EXPECT_EQ(getsetting(settings::watchconfirmdelete), "OFF");
    const int height = window->height();
    action("menudelete")->trigger();
    clickline(0);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(text(), "y (0010) = \t0\n");
    window->close();
    EXPECT_FALSE(sim.formopen[watchvariables]);
    EXPECT_EQ(views.table.watchvariables, nullptr);
    // The window closes while still in delete mode, yet the height saved is the normal one from
    // before, in pixels times 15. Otherwise it would open 70 pixels taller next time.
    EXPECT_EQ(getsetting(settings::windowheight(watchvariables), ""), QString::number(height * 15));
}

TEST_F(WatchWindow, AClickAtTheStartSelectsNothing)
{
    loadx();
    open();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(0, 2));
    // The change dialog opens through the event loop, so its absence means something only after
    // the loop has run for a while.
    QTest::qWait(20);
    EXPECT_EQ(changedialog(), nullptr);
    // Near the bottom of the list, below its single line of text.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(5, list()->viewport()->height() - 3));
    QTest::qWait(20);
    EXPECT_EQ(changedialog(), nullptr);
}

TEST_F(WatchWindow, ChangeDialogWritesTheValueInTheVariablesType)
{
    loadx(comment("s", "short", "0010"));
    open();
    clickline(0);
    ASSERT_TRUE(kestreltest::waituntil([] { return changedialog() != nullptr; }));
    Form41 *change = changedialog();
    EXPECT_EQ(change->findChild<QComboBox *>("Combo1")->currentText(), "x");
    // The lowest signed 16-bit value, 8000H: low byte 00 at FEFEH, high byte 80H at FEFFH.
    change->findChild<QLineEdit *>("Text2")->setText("-32768");
    QTest::mouseClick(change->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_EQ(sim.m.memory[0xFEFE], 0x00);
    EXPECT_EQ(sim.m.memory[0xFEFF], 0x80);
    EXPECT_TRUE(kestreltest::waituntil([this] { return text().startsWith("x (FEFE) = \t-32768\n"); }));
    EXPECT_TRUE(kestreltest::waituntil([] { return changedialog() == nullptr; }));

    action("menuchange")->trigger();
    ASSERT_TRUE(kestreltest::waituntil([] { return changedialog() != nullptr; }));
    change = changedialog();
    change->findChild<QComboBox *>("Combo1")->setEditText("s");
    // A short takes one byte here: 256 is refused and the dialog stays open for another try, while
    // 200 is stored as C8H.
    change->findChild<QLineEdit *>("Text2")->setText("256");
    QTest::mouseClick(change->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes.back(), std::make_pair(QString("New variable value out of range."), int32_t(msgerror)));
    EXPECT_EQ(changedialog(), change);
    change->findChild<QLineEdit *>("Text2")->setText("200");
    // Return in the value box does the same as the button.
    QTest::keyClick(change->findChild<QLineEdit *>("Text2"), Qt::Key_Return);
    EXPECT_EQ(sim.m.memory[0x0010], 0xC8);
    EXPECT_EQ(getsetting(settings::windowleft(changevaluedialog)), QString::number(change->x() * 15));
}

TEST_F(WatchWindow, AddDialogAppendsAUserVariable)
{
    loadx();
    open();
    // Armed before the menu action, which does not return until the modal dialog has closed.
    kestreltest::whenmodal([](QWidget *modal) {
        modal->findChild<QLineEdit *>("Text1")->setText("Flag");
        modal->findChild<QComboBox *>("Combo1")->setEditText("Boolean");
        modal->findChild<QLineEdit *>("Text2")->setText("100");
        QTest::mouseClick(modal->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    });
    action("menuadd")->trigger();
    // The name is stored in lower case, and the address typed as hex 100 is written in decimal,
    // 256.
    EXPECT_EQ(readfile("watch.dat"), "file1|" + path("prog.obj").toUtf8() + "|flag,3,256,0,\r\n");
    EXPECT_TRUE(kestreltest::waituntil([this] { return text() == "x (FEFE) = \t-2\nflag (0100) = \t0\n"; }));

    kestreltest::whenmodal([](QWidget *modal) {
        EXPECT_EQ(modal->findChild<QComboBox *>("Combo1")->currentText(), "(none)");
        modal->findChild<QLineEdit *>("Text1")->setText("x");
        QTest::mouseClick(modal->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        // The refused dialog is still open; without Escape the menu action would not return.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    action("menuaddnew")->trigger();
    EXPECT_EQ(dialogs.boxes.back(), std::make_pair(QString("Duplicate variable name."), int32_t(msgerror)));
    EXPECT_EQ(watches.watchlist().size(), 2u);
}

// The type box takes the text as typed: no completion, no case folding.
TEST_F(WatchWindow, AddDialogTakesTheTypeLetterForLetter)
{
    loadx();
    open();
    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {{"integer", false}, {"Int", false}, {"SHORT", false}, {"Bool", false}, {"Integer", true}, {"Short", true}};
    int number = 0;
    for (const auto &c : cases) {
        const size_t before = watches.watchlist().size();
        dialogs.boxes.clear();
        kestreltest::whenmodal([&c, &number](QWidget *modal) {
            // A fresh name for each case, so that none is refused as a duplicate instead of for
            // its type.
            modal->findChild<QLineEdit *>("Text1")->setText(QString("t%1").arg(++number));
            modal->findChild<QLineEdit *>("Text2")->setText("200");
            auto *type = modal->findChild<QComboBox *>("Combo1");
            // Selecting the present text first lets the typed keys replace it.
            type->lineEdit()->selectAll();
            type->lineEdit()->setFocus();
            QTest::keyClicks(type->lineEdit(), c.typed);
            QTest::keyClick(type->lineEdit(), Qt::Key_Return);
            // An accepted type has already closed the dialog. A refused one leaves it open, and it
            // must be closed for the loop to go on.
            if (modal->isVisible())
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        action("menuaddnew")->trigger();
        EXPECT_EQ(watches.watchlist().size(), before + (c.accepted ? 1 : 0)) << c.typed;
        if (!c.accepted) {
            ASSERT_FALSE(dialogs.boxes.empty()) << c.typed;
            EXPECT_EQ(dialogs.boxes.back().first, "You must specify variable type.") << c.typed;
        }
    }
}

TEST_F(WatchWindow, SortItemsSwitchToTheReverseOnTheSecondClick)
{
    loadx(comment("b", "short", "0010") + comment("a", "short", "0020"));
    open();
    action("menusortname")->trigger();
    // The first click stores 1 and sorts upwards, a before x; the second stores 2 and turns the
    // order round.
    EXPECT_EQ(getsettingnum(settings::watchvariablessort), 1);
    EXPECT_TRUE(text().startsWith("a (0020)"));
    action("menusortname")->trigger();
    EXPECT_EQ(getsettingnum(settings::watchvariablessort), 2);
    EXPECT_TRUE(text().startsWith("x (FEFE)"));
    action("menusortlocation")->trigger();
    EXPECT_EQ(getsettingnum(settings::watchvariablessort), 0);
    action("menusortlocation")->trigger();
    // The variable at the top, a at 0020H, has neither the lowest nor the highest address. It is
    // the one the program lists last, so 7 shows the listing backwards.
    EXPECT_EQ(getsettingnum(settings::watchvariablessort), 7);
    EXPECT_TRUE(text().startsWith("a (0020)"));
}

// At the window's design width every value shows left of the scroll bar,
// and the values of names of one length stand in one column.
TEST_F(WatchWindow, EveryValueShowsBesideTheScrollBarAtTheDesignWidth)
{
    loadx();
    open();
    bool written = false;
    for (const char *name : {"count", "total", "counters", "a"})
        ASSERT_FALSE(watches.addvariable(name, "Integer", "8000", written));
    // Four added variables and x give five lines, each ended by a newline.
    ASSERT_TRUE(kestreltest::waituntil([this] { return text().count('\n') == 5; }));
    QApplication::processEvents();
    // The bar's left edge is converted through the window into the viewport's coordinates, the
    // ones cursorRect uses, so the two can be compared.
    const int scrollbarleft = list()->viewport()->mapFrom(window.get(), scroll()->mapTo(window.get(), QPoint(0, 0))).x();
    std::vector<int> columns;
    // The text ends with a newline, which leaves an empty last block; the loop stops there.
    for (QTextBlock block = list()->document()->begin(); block.isValid() && !block.text().isEmpty(); block = block.next()) {
        // Gives the x of a character counted from the start of its line, by placing a cursor at
        // that position in the document.
        const auto xat = [&](qsizetype offset) {
            QTextCursor at(block);
            at.setPosition(block.position() + static_cast<int>(offset));
            return list()->cursorRect(at).x();
        };
        const qsizetype valuestart = block.text().indexOf('\t') + 1;
        EXPECT_LE(xat(block.text().size()), scrollbarleft) << block.text().toStdString();
        // The tab in front of the value must take up some width, or the value would run into the
        // "=".
        EXPECT_GT(xat(valuestart), xat(valuestart - 1)) << block.text().toStdString();
        // Both names have five letters, so their values must start at the same x.
        if (block.text().startsWith("count (") || block.text().startsWith("total ("))
            columns.push_back(xat(valuestart));
    }
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], columns[1]);
}
