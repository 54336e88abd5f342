/*
 * Checks the text viewer window: what it shows, its font, its place and size, and its colours. A
 * viewer is opened through windowdialogs or showviewer and found again in the window registry
 * under viewerwindow. Font and placement are read from the settings on opening and written back on
 * closing, so a test saves settings before it opens the viewer and reads them after close.
 */
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/ui/printtext.h"
#include "common/ui/textviewer.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowdialogs.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowregistry.h"
#include "tests/support/widgettest.h"

#include <QClipboard>
#include <QFontInfo>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace kestrel;
using kestreltest::waituntil;

namespace {

class TextViewer : public ::testing::Test {
protected:
    // Settings outlive a viewer, so a font or position saved by one test would otherwise shape the
    // next one.
    void SetUp() override { kestreltest::clearsettings(); }
    void TearDown() override
    {
        // A test may have closed its viewer already or may have left it open; only one still
        // registered is closed here.
        if (QWidget *viewer = openwindow(viewerwindow))
            viewer->close();
        QApplication::processEvents();
    }
    static QPlainTextEdit *text(Form63 *viewer) { return viewer->findChild<QPlainTextEdit *>("Text1"); }
};

} // namespace

TEST_F(TextViewer, ShowsTheTextOfTheCoresUnderTheirCaption)
{
    windowdialogs dialogs;
    dialogs.showtext("User Variables", "A\tBoolean\r\nB\tInteger\r\n");
    // The cast gives null both when nothing is registered and when the window is of another class,
    // and the assertion then stops before the pointer is used.
    auto *viewer = qobject_cast<Form63 *>(openwindow(viewerwindow));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "User Variables");
    // The editor turns "\r\n" into "\n", while tabs stay as they are.
    EXPECT_EQ(viewer->text(), "A\tBoolean\nB\tInteger\n");
    // A second text goes to the open viewer.
    dialogs.showtext("Instructions Usage Statistics", "MOV 3");
    EXPECT_EQ(openwindow(viewerwindow), viewer);
    EXPECT_EQ(viewer->text(), "MOV 3");
}

TEST_F(TextViewer, FontComesFromTheSettingsAndCloseRestoresTheDefaults)
{
    savesetting("Viewer Font Name", "DejaVu Sans Mono");
    savesettingnum("Viewer Font Size", 14);
    Form63 *viewer = showviewer("Viewer", "text");
    EXPECT_EQ(text(viewer)->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(text(viewer)->font().pointSize(), 14);
    // Becomes null by itself once the viewer is destroyed, so it can be asked safely after close,
    // when the plain pointer may dangle.
    QPointer<Form63> closing = viewer;
    viewer->close();
    // The registry forgets the viewer at once, but the object may live a little longer, which is
    // why the last check waits.
    EXPECT_EQ(openwindow(viewerwindow), nullptr);
    EXPECT_EQ(getsetting("Viewer Font Name", ""), "Lucida Console");
    EXPECT_EQ(getsettingnum("Viewer Font Size", 0), 10);
    EXPECT_TRUE(waituntil([&] { return !closing; }));
}

// "Lucida Console" is not installed here: its substitute must still give
// every character one width, or the columns of the simulation log go ragged.
TEST_F(TextViewer, TheNamedFixedPitchFontsFallBackToFixedPitchFonts)
{
    Form63 *viewer = showviewer("Viewer", "text");
    // A copy of the font, so it can still be examined after the viewer has closed.
    const QFont shown = text(viewer)->font();
    viewer->close();
    // The lower-case name checks that the substitute is found regardless of case.
    for (const QFont &font : {shown, printerfont(), namedfont("Courier New", 10), namedfont("courier new", 10)})
        EXPECT_TRUE(kestreltest::fixedpitch(font)) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(namedfont("DejaVu Sans", 9).styleHint(), QFont::AnyStyle); // others are asked for as they are
}

TEST_F(TextViewer, KeepsItsPlaceAndItsMinimumSize)
{
    Form63 *viewer = showviewer("Viewer", "");
    viewer->resize(100, 100);
    // The request for 100 by 100 is raised to the smallest size allowed.
    EXPECT_EQ(viewer->size(), QSize(267, 333));
    viewer->setGeometry(90, 80, 400, 500);
    // pos() includes the window frame, unlike the geometry set above, so the value is read back
    // instead of assuming 90 and 80.
    const QPoint position = viewer->pos();
    viewer->close();
    // Stored in twips, 15 to a pixel: 400 * 15 = 6000 and 500 * 15 = 7500.
    EXPECT_EQ(getsetting("Window63 Width", ""), "6000");
    EXPECT_EQ(getsetting("Window63 Height", ""), "7500");
    EXPECT_EQ(getsetting("Window63 Left", ""), QString::number(position.x() * 15));

    Form63 *reopened = showviewer("Viewer", "");
    EXPECT_EQ(reopened->pos(), position);
    EXPECT_EQ(reopened->size(), QSize(400, 500));
    reopened->close();

    // With "Save Positions" off the viewer opens in the middle of the screen
    // (placed before its frame is known).
    savesetting("Save Positions", "OFF");
    Form63 *centred = showviewer("Viewer", "");
    const QRect screen = centred->screen()->availableGeometry();
    // A few pixels of difference are allowed for the frame that was not yet counted.
    EXPECT_NEAR(centred->frameGeometry().center().x(), screen.center().x(), 4);
}

TEST_F(TextViewer, CopiesItsWholeTextAndWearsTheTheme)
{
    // Set before the viewer is opened, so that it is created with these colours.
    themepalette.windowback = 0x3A3A3A;
    themepalette.valueback = 0x000000;
    themepalette.valuetext = 0xFFFFFF;
    Form63 *viewer = showviewer("log.txt", "0000 MVI A,05H\r\n0002 HLT\r\n");
    viewer->menucopy();
    // The copy is taken without any selection and has the editor's "\n" line ends.
    EXPECT_EQ(QApplication::clipboard()->text(), "0000 MVI A,05H\n0002 HLT\n");
    EXPECT_EQ(viewer->palette().color(QPalette::Window), colorofvalue(0x3A3A3A));
    EXPECT_EQ(text(viewer)->palette().color(QPalette::Base), colorofvalue(0x000000));
    EXPECT_EQ(text(viewer)->palette().color(QPalette::Text), colorofvalue(0xFFFFFF));
}
