// The help viewer with the three real manuals: opening, the contents, the
// keyword focus, copies and exports, printing, fonts, folding and the border.
#include "basic/ui/basicwindow.h"
#include "common/editor/edittextboxpro.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "help/helptext.h"
#include "help/ui/helpviewer.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/widgettest.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace kestrel;
using kestreltest::waituntil;

namespace {

const QString datafolder = QStringLiteral(KESTREL_DATA_DIR "/");

// Parses a manual directly from its file, which gives the tests a document to compare with that
// hasn't passed through the viewer.
helpdocument manual(const char *name)
{
    QFile file(datafolder + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return parsehelptext(QString::fromLatin1(file.readAll()));
}

// recordprint is a free function with no object to write to, so the jobs are kept in a list at
// file level that SetUp() clears.
std::vector<std::pair<QString, QString>> printed;
void recordprint(QWidget *, const QString &title, const QString &text) { printed.emplace_back(title, text); }

// Font size, border and window place are kept in the settings store, so each test starts with that
// store cleared. Printing goes to recordprint and no printer is touched.
class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        kestreltest::clearsettings();
        printed.clear();
        Form67::printer = recordprint;
    }
    void TearDown() override
    {
        // The viewer is closed here and not in the tests, so it also goes away when an ASSERT ends
        // a test early.
        if (Form67 *viewer = openhelpviewer())
            viewer->close();
        // Lets whatever the close has posted run while the recording printer is still in place.
        QApplication::processEvents();
        Form67::printer = nullptr;
    }
    static QTableWidget *grid(Form67 *viewer) { return viewer->findChild<QTableWidget *>("Grid1"); }
    static QTextEdit *text(Form67 *viewer) { return viewer->findChild<QTextEdit *>("Text1"); }
    static void clickrow(Form67 *viewer, int row)
    {
        QTableWidget *list = grid(viewer);
        // The row is brought into view first: visualItemRect() gives viewport coordinates, and a
        // click on a row outside the visible part would hit nothing.
        list->scrollToItem(list->item(row, 0), QAbstractItemView::PositionAtTop);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
    }
};

TEST_F(HelpViewer, EachManualOpensAtItsContents)
{
    const struct {
        helpmanual which;
        const char *caption;
        const char *file;
    } manuals[] = {
        {helpmanual::helptopics, "Help Topics", "helptopics.txt"},
        {helpmanual::basiccompilerreferencemanual, "BASIC Compiler Reference Manual", "basiccompilerreferencemanual.txt"},
        {helpmanual::externalmodulesmanual, "External Modules Manual", "externalmodulesmanual.txt"},
    };
    for (const auto &entry : manuals) {
        Form67 *viewer = showhelpmanual(entry.which, datafolder);
        // The viewer returned is also the one the window registry knows, which is how other code
        // finds it.
        EXPECT_EQ(openwindow(helpviewerwindow), viewer);
        EXPECT_EQ(viewer->windowTitle(), entry.caption);
        EXPECT_EQ(viewer->helpmode(), entry.which);
        const helpdocument expected = manual(entry.file);
        ASSERT_EQ(grid(viewer)->rowCount(), expected.entrycount());
        for (int n = 0; n < expected.entrycount(); ++n)
            EXPECT_EQ(grid(viewer)->item(n, 0)->text(), expected.helpentries[n].text);
        EXPECT_EQ(grid(viewer)->currentRow(), 0);
        EXPECT_EQ(grid(viewer)->toolTip(), stripdash(expected.helpentries[0].text));
        // The pane separates lines with a bare LF, unlike the document's own text with CR LF, so
        // the lines are joined to match.
        EXPECT_EQ(text(viewer)->toPlainText(), expected.helplines.join('\n'));
        EXPECT_EQ(viewer->topline(), 0);
    }
}

TEST_F(HelpViewer, AMissingManualLeavesTheLoadedOneUnderTheNewCaption)
{
    // An empty folder, so the first manual asked for can't be read. The caption changes all the
    // same, but the mode stays none and the contents stay empty.
    QTemporaryDir folder;
    Form67 *viewer = showhelpmanual(helpmanual::externalmodulesmanual, folder.path() + "/");
    EXPECT_EQ(viewer->windowTitle(), "External Modules Manual");
    EXPECT_EQ(viewer->helpmode(), helpmanual::none);
    EXPECT_EQ(grid(viewer)->rowCount(), 0);

    // The copy has "8085" in front of its name, and the viewer finds it under that name as well as
    // under the plain one used in the data folder.
    ASSERT_TRUE(QFile::copy(datafolder + "helptopics.txt", folder.filePath("8085helptopics.txt")));
    viewer->showmanual(helpmanual::helptopics);
    const int rows = grid(viewer)->rowCount();
    EXPECT_GT(rows, 0);
    viewer->showmanual(helpmanual::externalmodulesmanual);
    EXPECT_EQ(viewer->windowTitle(), "External Modules Manual");
    // helpmode() tells which manual is loaded, not which was asked for last; only the caption
    // follows the request.
    EXPECT_EQ(viewer->helpmode(), helpmanual::helptopics);
    EXPECT_EQ(grid(viewer)->rowCount(), rows);
}

TEST_F(HelpViewer, AClickOnAContentsLineBringsItsLineToTheTop)
{
    Form67 *viewer = showhelpmanual(helpmanual::helptopics, datafolder);
    // Made small so that the text is longer than the pane and a target line can really be scrolled
    // to the top.
    viewer->resize(600, 300);
    const helpdocument &document = viewer->document();
    const int row = document.entrycount() / 2;
    clickrow(viewer, row);
    EXPECT_EQ(viewer->topline(), document.helpentries[row].target);
    // Going back to a row near the start checks that the text also scrolls up, not only down.
    clickrow(viewer, 2);
    EXPECT_EQ(viewer->topline(), document.helpentries[2].target);
}

TEST_F(HelpViewer, TheBasicEditorsWordFindsItsKeyword)
{
    Form67 *viewer = showhelpmanual(helpmanual::basiccompilerreferencemanual, datafolder);
    viewer->resize(600, 300);
    const helpdocument &document = viewer->document();
    // The lookup counts from one and grid rows from zero, hence the entry - 1 below.
    const int entry = findkeywordentry(document, "While");
    ASSERT_GT(entry, 0);
    // A whole line of source may be passed: the tab is skipped and the first word, While, is
    // looked up.
    viewer->focuskeyword("\tWhile x < 10");
    EXPECT_EQ(grid(viewer)->currentRow(), entry - 1);
    EXPECT_EQ(viewer->topline(), document.helpentries[entry - 1].target);
    EXPECT_TRUE(document.helplines[viewer->topline()].contains("While"));
    // A word that isn't found leaves the row where it was.
    viewer->focuskeyword("while"); // letter case counts
    EXPECT_EQ(grid(viewer)->currentRow(), entry - 1);

    // In another manual the assistant finds nothing.
    viewer->showmanual(helpmanual::helptopics);
    viewer->focuskeyword("While");
    EXPECT_EQ(grid(viewer)->currentRow(), 0);
}

TEST_F(HelpViewer, F1OnAKeywordInTheBasicEditorOpensTheManualAtItsEntry)
{
    kestrel::testing::recordingdialogs dialogs;
    kestrel::testing::recordingviews views;
    simulator sim{dialogs, views};
    programfiles programs{sim, dialogs, views};
    // The window is given only the links this test needs: one opens the manual, the other leads
    // the viewer to the keyword.
    basicwindowlinks links{sim, programs, dialogs, nullptr, nullptr, {}, {}, {}, {}};
    links.showreferencemanual = [] { showhelpmanual(helpmanual::basiccompilerreferencemanual, datafolder); };
    links.followkeyword = followbasickeyword;
    QPointer<Form12> window = showbasicwindow(links);
    // Key events need an active window with the focus in its editor, which a window shown by a
    // test doesn't have for certain.
    QApplication::setActiveWindow(window);
    QWidget *editor = window->editor().windowhandle();
    editor->setFocus();
    QTest::keyClicks(editor, "While x");
    // Moves the caret from behind the x back to the start of the line, where While stands, before
    // F1 is pressed.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_F1);
    Form67 *viewer = openhelpviewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->helpmode(), helpmanual::basiccompilerreferencemanual);
    const int entry = findkeywordentry(viewer->document(), "While");
    EXPECT_EQ(grid(viewer)->currentRow(), entry - 1);
    EXPECT_EQ(viewer->topline(), viewer->document().helpentries[entry - 1].target);
    // The window works with the local simulator and the fakes, so it is deleted while they still
    // exist. Through the QPointer this does no harm if the window has already gone.
    delete window.data();
}

TEST_F(HelpViewer, CopiesTheTextRtfAndHtmlWithTwoCharactersPerLineEnd)
{
    Form67 *viewer = showhelpmanual(helpmanual::externalmodulesmanual, datafolder);
    const helpdocument &document = viewer->document();
    viewer->exporthtml(false);
    EXPECT_EQ(QApplication::clipboard()->text(), exporthtml(document, "External Modules Manual", false));
    // The export with true gives the body alone, the one with false the whole page.
    viewer->exporthtml(true);
    EXPECT_EQ(QApplication::clipboard()->text(), exporthtml(document, "External Modules Manual", true));

    viewer->menucopy(); // nothing selected: the whole text, with its CR LF
    EXPECT_EQ(QApplication::clipboard()->text(), document.text());
    viewer->menucopyrtf();
    // 8 is the font size in points when none has been stored.
    EXPECT_EQ(QString::fromLatin1(QApplication::clipboard()->mimeData()->data("text/rtf")),
              exportrtf(document, 0, document.text().size(), 8));

    // A selection from the middle of line 1 into line 2.
    QTextCursor cursor(text(viewer)->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 3);
    text(viewer)->setTextCursor(cursor);
    // Each line end counts two characters in the copied text, one in the pane.
    const qsizetype start = document.lineoffsets[1] + 4;
    // The end is worked out from where the cursor really came to rest: the offset of its line in
    // the CR LF text plus its column.
    const qsizetype end = document.lineoffsets[cursor.blockNumber()] + cursor.positionInBlock();
    // NextBlock goes to block 2, so the three steps to the right have to cross at least one more
    // line end for this to hold. The selection then spans several line ends, and counting one
    // character for each would give a wrong range.
    ASSERT_GT(cursor.blockNumber(), 2);
    viewer->menucopy();
    EXPECT_EQ(QApplication::clipboard()->text(), document.text().mid(start, end - start));
    viewer->menucopyrtf();
    EXPECT_EQ(QString::fromLatin1(QApplication::clipboard()->mimeData()->data("text/rtf")),
              exportrtf(document, start, end, 8));
}

TEST_F(HelpViewer, PrintsTheWholeTextUnderTheCaption)
{
    Form67 *viewer = showhelpmanual(helpmanual::helptopics, datafolder);
    viewer->findChild<QAction *>("menuprint")->trigger();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].first, "Help Topics");
    // The printer gets the document's own text with CR LF, not the text of the pane.
    EXPECT_EQ(printed[0].second, viewer->document().text());
}

TEST_F(HelpViewer, FontStepsKeepTheirRange)
{
    Form67 *viewer = showhelpmanual(helpmanual::helptopics, datafolder);
    QList<int> sizes;
    for (int step = 0; step < 5; ++step) {
        viewer->menufontincrease();
        sizes << getsettingnum(settings::helpfontsize);
    }
    // From the default of 8 the steps are one point up to 10 and two points above it; at 14 a
    // further step changes nothing.
    EXPECT_EQ(sizes, QList<int>({9, 10, 12, 14, 14}));
    EXPECT_EQ(text(viewer)->document()->defaultFont().pointSize(), 14);
    sizes.clear();
    for (int step = 0; step < 6; ++step) {
        viewer->menufontdecrease();
        sizes << getsettingnum(settings::helpfontsize);
    }
    // The way down passes through the same sizes and goes one below the default, to 7, where it
    // stops.
    EXPECT_EQ(sizes, QList<int>({12, 10, 9, 8, 7, 7}));
    // 13 isn't on the usual ladder. It is still below 14, so the step of two is taken and gives
    // 15: the limit is checked before the step, not after it.
    savesettingnum(settings::helpfontsize, 13);
    viewer->menufontincrease();
    EXPECT_EQ(getsettingnum(settings::helpfontsize), 15);
    viewer->menufontreset();
    EXPECT_EQ(getsettingnum(settings::helpfontsize), 8);
}

TEST_F(HelpViewer, FoldsATopicsSubtopicsAndScrollsByShownRows)
{
    Form67 *viewer = showhelpmanual(helpmanual::basiccompilerreferencemanual, datafolder);
    const helpdocument &document = viewer->document();
    // Row 0 has to be a topic with a subtopic right below it, or the folding checks would prove
    // nothing.
    ASSERT_EQ(document.helpentries[0].kind, topicline);
    ASSERT_EQ(document.helpentries[1].kind, subtopicline);
    viewer->fold(0);
    EXPECT_TRUE(grid(viewer)->isRowHidden(1));
    viewer->fold(1); // a subtopic folds nothing
    // A second call on the same topic unfolds it again.
    viewer->fold(0);
    EXPECT_FALSE(grid(viewer)->isRowHidden(1));

    viewer->menuhideall();
    // Only topics stay visible, since keywords are folded away together with the subtopics.
    for (int n = 0; n < document.entrycount(); ++n)
        EXPECT_EQ(grid(viewer)->isRowHidden(n), document.helpentries[n].kind != topicline);

    // Three shown rows per notch; the folded rows of the second topic are skipped.
    viewer->menushowall();
    // The wheel steps below depend on this layout of the manual, so a change to its first topics
    // fails here with a clear reason.
    ASSERT_EQ(document.helpentries[4].kind, topicline); // its subtopics are rows 5 to 11
    ASSERT_EQ(document.helpentries[12].kind, topicline);
    viewer->fold(4);
    // One notch is 120 and a negative value scrolls down. From row 0 the first notch leads to row
    // 3.
    viewer->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(grid(viewer)->rowAt(0), 3);
    viewer->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(grid(viewer)->rowAt(0), 13); // 4, 12, 13
    // Upwards the hidden rows are skipped in the same way: 13 goes back over 12 and 4 to 3, and
    // the second notch ends at 0.
    viewer->MouseWheel(0, 120, 0, 0);
    viewer->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(grid(viewer)->rowAt(0), 0);
}

TEST_F(HelpViewer, TheBorderStaysWithinItsRangeAndTheWindowKeepsItsPlace)
{
    // The border is stored in ten-thousandths of the window's width. 9500 is above the upper limit
    // of 8000, so the grid gets 0.8 * 800 = 640 pixels and the stored value is corrected too.
    savesettingnum(settings::helplineposition, 9500);
    Form67 *viewer = showhelpmanual(helpmanual::helptopics, datafolder);
    viewer->resize(800, 400);
    EXPECT_EQ(getsettingnum(settings::helplineposition), 8000);
    EXPECT_EQ(grid(viewer)->width(), 640);
    auto *bar = viewer->findChild<QLabel *>("Label1");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 10));
    // The move is built by hand so that it carries the held left button. It leads 700 pixels to
    // the left, beyond the window's edge, so the border has to stop at its lower limit of 2000:
    // 0.2 * 800 = 160 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(-700, 10), bar->mapToGlobal(QPointF(-700, 10)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(1, 10));
    EXPECT_EQ(getsettingnum(settings::helplineposition), 2000);
    EXPECT_EQ(grid(viewer)->width(), 160);
    // A size below the minimum is asked for, and the window stops at its smallest size.
    viewer->resize(10, 10);
    EXPECT_GE(viewer->width(), 267);
    EXPECT_GE(viewer->height(), 200);

    savesetting("Save Positions", "OFF"); // the viewer is placed as stored all the same
    viewer->setGeometry(70, 60, 500, 300);
    // The position is taken from the window and not from the numbers above, as pos() includes a
    // window frame and setGeometry() doesn't.
    const QPoint place = viewer->pos();
    viewer->close();
    QApplication::processEvents();
    // Sizes are stored at 15 units to the pixel: 500 * 15 = 7500.
    EXPECT_EQ(getsetting("Window67 Width", ""), "7500");
    Form67 *reopened = showhelpmanual(helpmanual::helptopics, datafolder);
    EXPECT_EQ(reopened->pos(), place);
    EXPECT_EQ(reopened->size(), QSize(500, 300));
}

} // namespace

// The manuals' fixed-pitch lines (their aligned tables) are shown in a font
// of fixed pitch as matched on this system, at every font size.
TEST_F(HelpViewer, FixedPitchTextIsShownInAFixedPitchFont)
{
    Form67 *viewer = showhelpmanual(helpmanual::basiccompilerreferencemanual, datafolder);
    // Checks the default size of 8 points and, three steps up (9, 10, 12), a size of 12.
    for (const int steps : {0, 3}) {
        viewer->menufontreset();
        for (int step = 0; step < steps; ++step)
            viewer->menufontincrease();
        // Counted so that the test can't pass by finding no fixed-pitch text at all.
        int fixedruns = 0;
        for (QTextBlock block = text(viewer)->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                // Only stretches with a font family of their own are meant to be fixed pitch; the
                // others take the font of the pane.
                if (!format.hasProperty(QTextFormat::FontFamilies))
                    continue;
                ++fixedruns;
                // The stretch's format names only what differs, so size and the rest are filled in
                // from the document's default font before the font is matched.
                const QFont font = format.font().resolve(text(viewer)->document()->defaultFont());
                ASSERT_TRUE(kestreltest::fixedpitch(font)) << QFontInfo(font).family().toStdString();
            }
        }
        EXPECT_GT(fixedruns, 0);
    }
}
