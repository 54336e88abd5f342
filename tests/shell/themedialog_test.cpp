#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/ui/textviewer.h"
#include "common/ui/themecolors.h"
#include "common/ui/themedwindow.h"
#include "common/ui/windowregistry.h"
#include "shell/colortheme.h"
#include "shell/themedialog.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Stands in for the main window: paints its background and frames.
class mainwindowstandin : public QWidget, public themedwindow {
public:
    // Reads the global palette and frame flag, so both must be set before the windows are told to
    // repaint.
    void settheme() override
    {
        paintbackground(this, themepalette.windowback);
        frames = colorthemeframes;
    }
    // Stays -1 until settheme first runs, so a 0 or 1 shows that the change reached this window.
    int32_t frames = -1;
};

class ThemeDialog : public ::testing::Test {
protected:
    // The theme name is stored before loadcolortheme, which takes the palette from it. The viewer
    // opens last and so starts out in the loaded theme.
    void SetUp() override
    {
        kestreltest::clearsettings();
        savesetting("Color Theme", "Original Lite");
        loadcolortheme();
        registerwindow(1, &main);
        viewer = showviewer("Viewer", "text");
    }

    void TearDown() override
    {
        // The registry holds a pointer to a member of this fixture, so it has to be removed before
        // the fixture is destroyed.
        unregisterwindow(1);
        viewer->close();
        QApplication::processEvents();
    }

    // All theme labels share one object name, so the caption is what tells them apart. An unknown
    // name gives null.
    static QLabel *themelabel(Form34 &dialog, const QString &name)
    {
        for (QLabel *label : dialog.findChildren<QLabel *>("opcija"))
            if (label->text() == name)
                return label;
        return nullptr;
    }

    // A label counts only if both its background and its text have the current colors; themes may
    // share one of the two with ordinary labels.
    static QStringList highlighted(Form34 &dialog)
    {
        QStringList names;
        for (QLabel *label : dialog.findChildren<QLabel *>("opcija"))
            if (label->palette().color(QPalette::Window) == colorofvalue(themepalette.currentback) &&
                label->palette().color(QPalette::WindowText) == colorofvalue(themepalette.currenttext))
                names << label->text();
        return names;
    }

    static QColor background(QWidget *widget) { return widget->palette().color(QPalette::Window); }

    mainwindowstandin main;
    Form63 *viewer = nullptr;
};

} // namespace

TEST_F(ThemeDialog, LaysTheThemesOutInTwoColumns)
{
    Form34 dialog;
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>("opcija");
    ASSERT_EQ(labels.size(), colorthemecount);
    // Labels 17 pixels high stand 20 apart, in columns at x 8 and 156. Row 17, counted from 0,
    // starts at 8 + 340 = 348.
    EXPECT_EQ(themelabel(dialog, "Amethyst")->geometry(), QRect(8, 8, 141, 17));
    EXPECT_EQ(themelabel(dialog, "Arctica")->geometry(), QRect(156, 8, 141, 17));
    EXPECT_EQ(themelabel(dialog, "Original Lite")->geometry(), QRect(156, 8 + 20 * 17, 141, 17));
    EXPECT_EQ(themelabel(dialog, "Winamp Old")->geometry(), QRect(156, 8 + 20 * 22, 141, 17));
    EXPECT_EQ(dialog.windowTitle(), "Change Color Theme");
}

TEST_F(ThemeDialog, EveryCaptionIsShownWhole)
{
    Form34 dialog;
    dialog.show();
    EXPECT_TRUE(kestreltest::cutcaptions(&dialog).isEmpty()) << kestreltest::cutcaptions(&dialog).join(" | ").toStdString();
}

TEST_F(ThemeDialog, EveryThemePreviewsAtOnceInEveryOpenWindow)
{
    Form34 dialog;
    dialog.show();
    for (const colortheme &theme : colorthemes()) {
        QTest::mouseClick(themelabel(dialog, theme.name), Qt::LeftButton);
        EXPECT_EQ(themepalette, theme.colors) << theme.name;
        EXPECT_EQ(colorthemename, theme.name);
        // The preview already overwrites the stored name, which is why Cancel has to write the
        // previous one back.
        EXPECT_EQ(getsetting("Color Theme", ""), theme.name);
        // If a theme gives the current entry the same two colors as the other entries, every label
        // would match, so the highlight cannot be checked.
        if (theme.colors.currentback != theme.colors.valueback || theme.colors.currenttext != theme.colors.valuetext) {
            EXPECT_EQ(highlighted(dialog), QStringList{theme.name});
        }
        EXPECT_EQ(background(&dialog), colorofvalue(theme.colors.windowback)) << theme.name;
        EXPECT_EQ(background(&main), colorofvalue(theme.colors.windowback)) << theme.name;
        EXPECT_EQ(background(viewer), colorofvalue(theme.colors.windowback)) << theme.name;
    }
}

TEST_F(ThemeDialog, SelectKeepsEachThemeAndCancelPutsThePreviousOneBack)
{
    for (const colortheme &theme : colorthemes()) {
        // Each theme starts again from Original Lite, so Cancel has a known theme to return to.
        savesetting("Color Theme", "Original Lite");
        loadcolortheme();
        // Cancel comes first: it leaves Original Lite in force, so the Select round starts from
        // the same state.
        for (const bool select : {false, true}) {
            Form34 dialog;
            dialog.show();
            QTest::mouseClick(themelabel(dialog, theme.name), Qt::LeftButton);
            QTest::keyClick(&dialog, select ? Qt::Key_Return : Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            const colortheme *kept = findcolortheme(select ? theme.name : "Original Lite");
            EXPECT_EQ(getsetting("Color Theme", ""), kept->name) << theme.name << select;
            EXPECT_EQ(themepalette, kept->colors) << theme.name << select;
            EXPECT_EQ(background(viewer), colorofvalue(kept->colors.windowback)) << theme.name << select;
        }
    }
}

TEST_F(ThemeDialog, ShowFramesSwitchesTheMainWindowsFrameBorder)
{
    Form34 dialog;
    dialog.show();
    auto *frames = dialog.findChild<QCheckBox *>("Check1");
    EXPECT_TRUE(frames->isChecked());
    QTest::mouseClick(frames, Qt::LeftButton);
    // The border setting is stored by the click itself, before Command1 confirms it.
    EXPECT_EQ(getsetting("Color Theme Border", ""), "0");
    EXPECT_EQ(main.frames, 0);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_EQ(getsetting("Color Theme Border", ""), "0");

    Form34 again;
    again.show();
    EXPECT_FALSE(again.findChild<QCheckBox *>("Check1")->isChecked());
    QTest::mouseClick(again.findChild<QCheckBox *>("Check1"), Qt::LeftButton);
    EXPECT_EQ(main.frames, 1);
    // Cancel returns to the state this second window opened with, frames off, and not to the
    // default of frames on.
    QTest::mouseClick(again.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    EXPECT_EQ(getsetting("Color Theme Border", ""), "0");
    EXPECT_EQ(main.frames, 0);
}

TEST_F(ThemeDialog, NameThatDiffersInLetterCaseHighlightsNoTheme)
{
    // The palette still comes out as that of Original Lite, but the highlight needs the exact
    // name, so no label is marked.
    savesetting("Color Theme", "original lite");
    loadcolortheme();
    Form34 dialog;
    EXPECT_TRUE(highlighted(dialog).isEmpty());
    EXPECT_EQ(themepalette, findcolortheme("Original Lite")->colors);
}

TEST_F(ThemeDialog, ShownModally)
{
    // The handler is set up first because the modal call does not return until the window is
    // closed. Index 28, counted from 0, is the Mono Dark label.
    kestreltest::whenmodal([](QWidget *dialog) {
        QTest::mouseClick(dialog->findChildren<QLabel *>("opcija").at(28), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    showthemedialog(nullptr);
    EXPECT_EQ(getsetting("Color Theme", ""), "Mono Dark");
}
