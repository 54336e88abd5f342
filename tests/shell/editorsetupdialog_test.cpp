/*
 * Drives the editor setup dialog through its labels and buttons and compares what it shows with
 * what is in the settings store. Opening the dialog on an empty store writes the defaults; after
 * that, edits stay in the dialog until Command1 saves them, while Command2 or closing drops them
 * and Command3 brings back the defaults. The A and C settings are separate sets, and the tests
 * check that changing one leaves the other alone. Modal boxes are answered by a handler that has
 * to be registered before the click that opens them.
 */
#include "shell/editorsetupdialog.h"

#include "common/editor/editorsetupapply.h"
#include "common/editor/edittextboxpro.h"
#include "common/editor/edittextboxprolexer.h"
#include "tests/support/widgettest.h"

#include <Qsci/qsciscintilla.h>

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Must name the same format, scope, organisation and application as the program, or the tests
// would read another file. QSettings objects for one file within a process see each other's
// changes at once, so a fresh one per call is enough.
QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings"); }

// A missing key reads as an empty string, so a comparison with a real value fails and does not
// crash.
QString stored(const char *name) { return store().value(name).toString(); }

class EditorSetupDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the dialog is made, because opening it already reads the store and fills
        // in defaults.
        kestreltest::clearsettings();
        dialog = std::make_unique<Form04>();
        dialog->show();
    }

    // Gives null when the dialog has no such label, which OpeningWritesTheDefaultsAndShowsThem
    // uses to check that one is absent.
    QLabel *label(const char *name) const { return dialog->findChild<QLabel *>(name); }

    void click(QWidget *widget) const
    {
        // A failed assertion leaves just this function; the calling test carries on.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Clicks the label and answers the own input box with the text.
    void answer(const char *name, const QString &text) const
    {
        // Registered first because the click below does not return while the box is open; the
        // handler fills in the text and presses the box's own button from within.
        kestreltest::whenmodal([text](QWidget *box) {
            box->findChild<QLineEdit *>("txt_input")->setText(text);
            QTest::mouseClick(box->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        });
        click(label(name));
    }

    void pressbutton(const char *name) const { click(dialog->findChild<QPushButton *>(name)); }

    std::unique_ptr<Form04> dialog;
};

TEST_F(EditorSetupDialog, EveryCaptionIsShownWhole)
{
    dialog->show();
    EXPECT_TRUE(kestreltest::cutcaptions(dialog.get()).isEmpty())
        << kestreltest::cutcaptions(dialog.get()).join(" | ").toStdString();
}

TEST_F(EditorSetupDialog, OpeningWritesTheDefaultsAndShowsThem)
{
    EXPECT_EQ(dialog->windowTitle(), "Editor Setup");
    // White, packed with red in the lowest byte: 255 + 256 * 255 + 65536 * 255 = 16777215.
    EXPECT_EQ(stored("C Background Color"), "16777215");
    EXPECT_EQ(stored("A Undo Levels Number"), "10");
    EXPECT_EQ(label("cfontname")->text(), "Courier New");
    EXPECT_EQ(label("ccolen")->text(), "True");
    EXPECT_EQ(label("ctabsize")->text(), "3");
    EXPECT_EQ(label("atabsize")->text(), "8");
    // A colour setting is shown as the background of its label, so it is read from the palette and
    // not from the text.
    EXPECT_EQ(label("akeycol")->palette().color(label("akeycol")->backgroundRole()), QColor(0, 0, 150));
    EXPECT_EQ(label("aundolev")->toolTip(), "Click to change!");
    EXPECT_FALSE(label("astrcol"));
    EXPECT_TRUE(label("casmcol"));
}

TEST_F(EditorSetupDialog, ChangesFontColoursAndTabSizeAndKeepsThemInTheSettings)
{
    // Takes a family the machine really has, since a font that is not installed could be replaced
    // by another and the later comparisons would fail.
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    kestreltest::whenmodal([family](QWidget *modal) {
        auto *fonts = qobject_cast<QFontDialog *>(modal);
        ASSERT_TRUE(fonts);
        QFont font(family);
        font.setPointSize(12);
        fonts->setCurrentFont(font);
        fonts->accept();
    });
    click(label("afontsize"));
    EXPECT_EQ(label("afontsize")->text(), "12");

    kestreltest::whenmodal([](QWidget *modal) {
        auto *colors = qobject_cast<QColorDialog *>(modal);
        ASSERT_TRUE(colors);
        // The colour dialog must open on the present setting, which is still the white default.
        EXPECT_EQ(colors->currentColor(), QColor(255, 255, 255));
        colors->setCurrentColor(QColor(10, 20, 30));
        colors->accept();
    });
    click(label("abackcol"));
    kestreltest::whenmodal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    click(label("akeycol")); // a cancelled colour dialog keeps the colour

    answer("atabsize", "5");
    // The refused value leaves the default of 3, as the stored "C Tab Size" shows after Save.
    answer("ctabsize", "9"); // out of range
    EXPECT_EQ(label("atabsize")->text(), "5");
    EXPECT_EQ(stored("A Tab Size"), "8"); // nothing is written before Save

    pressbutton("Command1");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored("A Font Name"), family);
    EXPECT_EQ(stored("A Font Size"), "12");
    // 10 + 5120 + 1966080 = 1971210, red in the lowest byte.
    EXPECT_EQ(stored("A Background Color"), QString::number(10 + 20 * 256 + 30 * 65536));
    // Still the default {0, 0, 150}, that is 150 * 65536, because the colour dialog was cancelled.
    EXPECT_EQ(stored("A Keyword Color"), "9830400");
    EXPECT_EQ(stored("A Tab Size"), "5");
    EXPECT_EQ(stored("C Tab Size"), "3");

    // A new editor gets its settings from the store, so this checks that the saved values have the
    // form the editor expects.
    edittextboxpro editor;
    applyasmeditorsettings(editor);
    auto *view = static_cast<QsciScintilla *>(editor.windowhandle());
    EXPECT_EQ(view->tabWidth(), 5);
    EXPECT_EQ(view->lexer()->font(edittextboxprolexer::keywordstyle).family(), family);
    EXPECT_EQ(view->lexer()->font(edittextboxprolexer::plainstyle).pointSize(), 12);
    EXPECT_EQ(view->lexer()->paper(edittextboxprolexer::plainstyle), QColor(10, 20, 30));
}

TEST_F(EditorSetupDialog, SwitchesAndPresetsChangeTheRecordsUntilCancelThrowsThemAway)
{
    click(label("clnen"));
    EXPECT_EQ(label("clnen")->text(), "False");
    // The preset changes the A colours alone: the A background turns black while the C background
    // stays white.
    answer("selectthemeA", "5");
    EXPECT_EQ(label("abackcol")->palette().color(label("abackcol")->backgroundRole()), QColor(0, 0, 0));
    EXPECT_EQ(label("cbackcol")->palette().color(label("cbackcol")->backgroundRole()), QColor(255, 255, 255));
    pressbutton("Command2");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Switches are stored as -1 for True and 0 for False.
    EXPECT_EQ(stored("C Line Numbers Enabled"), "-1");
    EXPECT_EQ(stored("A Background Color"), "16777215");

    // A new opening starts from the store; Save then keeps the edits.
    dialog = std::make_unique<Form04>();
    dialog->show();
    EXPECT_EQ(label("clnen")->text(), "True");
    click(label("clnen"));
    answer("cundolev", "");
    pressbutton("Command1");
    EXPECT_EQ(stored("C Line Numbers Enabled"), "0");
    EXPECT_EQ(stored("C Undo Levels Number"), "0");
}

TEST_F(EditorSetupDialog, DefaultsAreWrittenOnlyBySave)
{
    // Written after SetUp has opened its dialog, so a second one is made below to read these
    // values.
    store().setValue("A Tab Size", "4");
    store().setValue("C Font Name", "Lucida Console");
    dialog = std::make_unique<Form04>();
    dialog->show();
    EXPECT_EQ(label("cfontname")->text(), "Lucida Console");
    pressbutton("Command3");
    EXPECT_EQ(label("cfontname")->text(), "Courier New");
    EXPECT_EQ(label("atabsize")->text(), "8");
    // Closed without Save, so the stored 4 must survive although the dialog already showed 8.
    dialog->close();
    EXPECT_EQ(stored("A Tab Size"), "4");

    // The same step again, now followed by Save, which replaces both stored values with the
    // defaults.
    dialog = std::make_unique<Form04>();
    dialog->show();
    pressbutton("Command3");
    pressbutton("Command1");
    EXPECT_EQ(stored("A Tab Size"), "8");
    EXPECT_EQ(stored("C Font Name"), "Courier New");
}

} // namespace
