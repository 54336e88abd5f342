/*
 * Builds a modal dialog whose choices take effect as they are clicked. A click on a theme label or
 * on the check box changes the global theme variables, saves the setting and goes through
 * showchoice, which reloads the theme and repaints the dialog and the rest of the program. The
 * constructor keeps the values found on entry. Select and Cancel both end in select; Cancel first
 * puts those values back.
 */
#include "shell/themedialog.h"

#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "shell/applythemeall.h"
#include "shell/colortheme.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace kestrel {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left)
{
    return twipsbutton(parent, name, caption, left, 7080, 1035, 375);
}

} // namespace

Form34::Form34(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Form34");
    setWindowTitle("Change Color Theme");
    setFont(windowfont(8.25));
    setFixedSize(twipstopixels(4575), twipstopixels(7515));

    for (int index = 0; index < colorthemecount; ++index) {
        auto *label = new QLabel(colorthemes()[index].name, this);
        label->setObjectName("opcija");
        // Two columns filled row by row: index 5 is odd, so it goes to left 2340, in row 5 / 2 =
        // 2, at top 120 + 300 * 2 = 720.
        label->setGeometry(twipsrect(index % 2 == 0 ? 120 : 2340, 120 + 300 * (index / 2), 2115, 255));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release and knows
        // these labels by the object name set above.
        label->installEventFilter(this);
        opcija.push_back(label);
    }

    Check1 = new QCheckBox("Show Frames", this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(twipsrect(120, 7200, 1455, 255));
    // clicked comes from the user and not from setChecked, so marktheme can set the box without
    // running chooseframes.
    connect(Check1, &QCheckBox::clicked, this, &Form34::chooseframes);

    Command2 = button(this, "Command2", "Cancel", 2340);
    connect(Command2, &QPushButton::clicked, this, &Form34::reject);
    Command1 = button(this, "Command1", "Select", 3420);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form34::select);

    settheme();
    // Taken before a click can change the globals; reject restores from these two.
    savedthemename = colorthemename;
    savedthemeframes = colorthemeframes;
    marktheme();
    centreonscreen(this);
}

void Form34::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Check1, themepalette.captionback, themepalette.captiontext);
}

void Form34::marktheme()
{
    for (QLabel *label : opcija) {
        // The label's text doubles as the theme's key, so it must stay identical to the name in
        // colorthemes().
        if (label->text() == colorthemename)
            paintcolors(label, themepalette.currentback, themepalette.currenttext);
        else
            paintcolors(label, themepalette.valueback, themepalette.valuetext);
    }
    Check1->setChecked(colorthemeframes != 0);
}

bool Form34::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto *label = qobject_cast<QLabel *>(watched); label && label->objectName() == "opcija") {
            choosetheme(label->text());
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

void Form34::choosetheme(const QString &name)
{
    colorthemename = name;
    savesetting(settings::colortheme, colorthemename);
    showchoice();
}

void Form34::chooseframes()
{
    colorthemeframes = Check1->isChecked() ? 1 : 0;
    savesetting(settings::colorthemeborder, QString::number(colorthemeframes));
    showchoice();
}

void Form34::showchoice()
{
    loadcolortheme();
    settheme();
    marktheme();
    applythemeall();
}

void Form34::select()
{
    // Hiding and then serving events lets the dialog leave the screen before the windows are
    // repainted.
    hide();
    QCoreApplication::processEvents();
    savesetting(settings::colortheme, colorthemename);
    savesetting(settings::colorthemeborder, QString::number(colorthemeframes));
    loadcolortheme();
    applythemeall();
    accept();
}

// Ends in accept by way of select, so exec returns Accepted after a Cancel too; the result does
// not tell the two apart.
void Form34::reject()
{
    colorthemename = savedthemename;
    colorthemeframes = savedthemeframes;
    select();
}

void showthemedialog(QWidget *parent)
{
    Form34 dialog(parent);
    dialog.exec();
}

} // namespace kestrel
