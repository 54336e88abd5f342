// The fitting of one-line captions that the program's start turns on for
// all windows (the window tests' main turns it on the same way).
#include "common/ui/autosizelabel.h"
#include "common/ui/windowfont.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kestreltest::cutcaptions;

// A window with the program's font that stays hidden until show(), so a test can add and size its
// controls first. Controls made with the window as parent are deleted with it.
struct shownwindow {
    QWidget window;
    shownwindow()
    {
        window.setFont(kestrel::windowfont());
        window.resize(300, 200);
    }
    void show()
    {
        window.show();
        // Handles the events that showing has queued, so the checks that follow see the final
        // fonts.
        QApplication::processEvents();
    }
};

TEST(CaptionFit, CaptionsSetBeforeAndAfterShowingFitTheirControlsAndGetTheirFontBack)
{
    shownwindow form;
    auto *label = new QLabel("A caption much too long for its box", &form.window);
    label->setGeometry(0, 0, 150, 20);
    auto *check = new QCheckBox("Remember Last Session", &form.window);
    check->setGeometry(0, 30, 90, 20);
    auto *option = new QRadioButton("IN", &form.window);
    option->setGeometry(0, 60, 200, 20);
    form.show();
    EXPECT_TRUE(cutcaptions(&form.window).isEmpty()) << cutcaptions(&form.window).join(" | ").toStdString();
    EXPECT_LT(label->font().pointSizeF(), 8.25);
    EXPECT_LT(check->font().pointSizeF(), 8.25);
    // Qt sets WA_SetFont on a widget that was given a font of its own; while it is clear, the font
    // comes from the parent.
    EXPECT_FALSE(option->testAttribute(Qt::WA_SetFont)) << "a caption that fits keeps its font";

    // The roles change: the option's text outgrows its 200 pixels, while the label's now fits into
    // 150.
    option->setText("An option caption that has become far too long for it");
    label->setText("Short");
    QApplication::processEvents();
    EXPECT_TRUE(cutcaptions(&form.window).isEmpty()) << cutcaptions(&form.window).join(" | ").toStdString();
    EXPECT_EQ(label->font(), form.window.font()) << "a shorter text gets the full size back";
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont)) << "and follows its window's font again";

    form.window.setFont(kestrel::windowfont(10));
    QApplication::processEvents();
    // The new size arrives by inheritance alone, which works only if fitting left no font of its
    // own on the label.
    EXPECT_EQ(label->font().pointSizeF(), 10);
}

TEST(CaptionFit, AFontOfTheCaptionsOwnIsTheOneMadeSmallerAndGivenBack)
{
    shownwindow form;
    auto *label = new QLabel("Bold caption", &form.window);
    // Set before the window is shown, this is the font to come back to; while the caption is too
    // long, its size shrinks but it stays bold.
    QFont bold = kestrel::windowfont(9);
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(0, 0, 40, 20);
    form.show();
    EXPECT_TRUE(label->font().bold());
    EXPECT_LT(label->font().pointSizeF(), 9);
    label->resize(250, 20);
    // With a wider box and a shorter text, the 9 point bold font fits again, and that one returns,
    // not the window's.
    label->setText("Bold");
    QApplication::processEvents();
    EXPECT_EQ(label->font(), bold);
}

TEST(CaptionFit, EachLineOfACaptionFitsAndWrappedOrRichOnesAreLeftAlone)
{
    shownwindow form;
    auto *wrapped = new QLabel("A caption that wraps onto more lines", &form.window);
    wrapped->setWordWrap(true);
    auto *rich = new QLabel("<b>rich</b> text of a longer caption", &form.window);
    // The first line alone would fit, so the longest line has to decide the size.
    auto *lines = new QLabel("Two\nlines of a longer caption", &form.window);
    auto *check = new QCheckBox("Hold PC In\nFocus Of The View", &form.window);
    // The controls lie on top of each other, which does no harm, as each caption is measured
    // against its own control.
    for (QWidget *control : std::initializer_list<QWidget *>{wrapped, rich, lines, check})
        control->setGeometry(0, 0, 90, 40);
    form.show();
    EXPECT_FALSE(wrapped->testAttribute(Qt::WA_SetFont));
    EXPECT_FALSE(rich->testAttribute(Qt::WA_SetFont));
    EXPECT_TRUE(cutcaptions(&form.window).isEmpty()) << cutcaptions(&form.window).join(" | ").toStdString();
    EXPECT_LT(lines->font().pointSizeF(), 8.25);
    EXPECT_LT(check->font().pointSizeF(), 8.25);
}

} // namespace
