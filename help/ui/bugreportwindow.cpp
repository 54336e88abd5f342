/*
 * Gathers a bug report from the user and passes it, with a generated system report, to the
 * bugreport object that sends it. The constructor builds the controls, colours them and fills the
 * system pane; the send button then takes the contents of the four fields to report.send. The
 * report answers through the private bugreportview overrides, which change the status line, the
 * send button and the clipboard and show the notice. The close button, Esc and the title bar all
 * end in closeEvent, which closes the report before the window deletes itself.
 */
#include "help/ui/bugreportwindow.h"

#include "common/apptitle.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/infobox.h"
#include "common/ui/messagebox.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "help/deployment.h"
#include "help/ui/singlewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace kestrel {

namespace {

// The settings lines of the system report ("number TAB name TAB value",
// after its title line) get their columns from the font: a fixed tab stop
// can fall just where a name ends and leave the value touching it.
void alignsettingcolumns(QTextDocument *document)
{
    // The widths are measured in the document's default font, so the stops fit only text shown in
    // that font.
    const QFontMetricsF metrics(document->defaultFont());
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("   "));
    std::vector<int> rows;
    qreal numberwidth = 0;
    qreal namewidth = 0;
    // The walk starts at the second block, past the title line, and ends at the first line that
    // begins with "*" or at the end of the document.
    for (QTextBlock block = document->begin().next(); block.isValid() && !block.text().startsWith('*');
         block = block.next()) {
        const QStringList fields = block.text().split('\t');
        // Lines without both TABs have no value column and must not widen the others.
        if (fields.size() < 3)
            continue;
        numberwidth = std::max(numberwidth, metrics.horizontalAdvance(fields[0]));
        namewidth = std::max(namewidth, metrics.horizontalAdvance(fields[1]));
        // Positions are kept because the stops are known only after the widest fields are found.
        // Setting a block format adds no characters, so the positions stay valid in the second
        // loop.
        rows.push_back(block.position());
    }
    QTextBlockFormat columns;
    // Each stop lies one gap past the widest field before it. With a widest number of 20, a widest
    // name of 150 and a gap of 9, names start at 29 and end by 179, and values start at 188.
    columns.setTabPositions({QTextOption::Tab(numberwidth + gap, QTextOption::LeftTab),
                             QTextOption::Tab(numberwidth + namewidth + 2 * gap, QTextOption::LeftTab)});
    QTextCursor cursor(document);
    for (const int position : rows) {
        cursor.setPosition(position);
        cursor.mergeBlockFormat(columns);
    }
}

// Becomes null by itself when the closed window is deleted, so it never points to a window that is
// gone.
QPointer<Form61> openreportwindow;

QLabel *captionlabel(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(left, top, width, 255));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

QLineEdit *lineedit(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(twipsrect(left, top, width, 285));
    return edit;
}

} // namespace

// Winsock1 is declared before report in the class, so it exists when report is given it and is
// destroyed after report. Only the class itself can pass *this as a bugreportview, since that base
// is private.
Form61::Form61() : report(*this, Winsock1, deployment)
{
    setObjectName("Form61");
    // Closing deletes the object, so a Form61 must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("Bug Report Interface");
    setFont(windowfont());
    setFixedSize(twipstopixels(5550), twipstopixels(5880));

    Label1 = captionlabel(this, "Label1", "User name:", 0, 60, 1575);
    qname = lineedit(this, "qname", 1620, 60, 2775);
    Label2 = captionlabel(this, "Label2", "E-mail address:", 0, 360, 1575);
    qemail = lineedit(this, "qemail", 1620, 360, 3915);
    Label3 = captionlabel(this, "Label3", "User report editor:", 0, 660, 1575);
    qusrreport = new QPlainTextEdit(this);
    qusrreport->setObjectName("qusrreport");
    qusrreport->setGeometry(twipsrect(0, 900, 5535, 1995));
    qusrreport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label4 = captionlabel(this, "Label4", "System report viewer:", 0, 2940, 1815);
    qsysreport = new QTextEdit(this);
    qsysreport->setObjectName("qsysreport");
    qsysreport->setGeometry(twipsrect(0, 3180, 5535, 1935));
    qsysreport->setReadOnly(true);
    qsysreport->setAcceptRichText(false);
    qsysreport->setLineWrapMode(QTextEdit::NoWrap);
    Command3 = twipsbutton(this, "Command3", "Send Report!", 60, 5220, 1575, 315);
    Command2 = twipsbutton(this, "Command2", "Info", 3960, 5220, 615, 315);
    Command1 = twipsbutton(this, "Command1", "Close", 4620, 5220, 855, 315);
    // Push buttons in a dialog are auto-default, and Enter in the name or address field would
    // click one of them.
    for (QPushButton *button : {Command3, Command2, Command1})
        button->setAutoDefault(false);
    qstatus = captionlabel(this, "qstatus", {}, 0, 5640, 5535);
    // Replaces the centring that captionlabel gives; the status reads from the left.
    qstatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(Command3, &QPushButton::clicked, this, &Form61::sendreport);
    connect(Command2, &QPushButton::clicked, this, [this] { Form62(this).exec(); });
    connect(Command1, &QPushButton::clicked, this, &Form61::reject);

    // Runs only after the last control is created, because settheme hands on the pointers of
    // nearly all of them.
    settheme();
    // The text must be in place before the columns are aligned: setPlainText builds new blocks,
    // and the tab stops belong to the blocks.
    qsysreport->setPlainText(QString(systemreport()).replace("\r\n", "\n"));
    alignsettingcolumns(qsysreport->document());
    centreonscreen(this);
}

void Form61::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Label1, themepalette.accentback, themepalette.accenttext);
    paintcolors(Label2, themepalette.accentback, themepalette.accenttext);
    paintcolors(Label3, themepalette.captionback, themepalette.captiontext);
    paintcolors(Label4, themepalette.captionback, themepalette.captiontext);
    paintcolors(qstatus, themepalette.valueback, themepalette.valuetext);
    paintcolors(qname, themepalette.titleback, themepalette.titletext);
    paintcolors(qemail, themepalette.titleback, themepalette.titletext);
    paintcolors(qusrreport, themepalette.valueback, themepalette.valuetext);
    paintcolors(qsysreport, themepalette.frameback, themepalette.frametext);
}

void Form61::sendreport()
{
    // The panes give their lines with a bare LF; the report gets CR LF, so "a", LF, "b" goes out
    // as "a", CR, LF, "b".
    const QString userreport = qusrreport->toPlainText().replace('\n', "\r\n");
    // Read back from the pane instead of being generated again, so the settings and files sent are
    // those the user was shown.
    const QString system = qsysreport->toPlainText().replace('\n', "\r\n");
    report.send(qname->text(), qemail->text(), userreport, system);
}

void Form61::setstatus(const QString &text) { qstatus->setText(text); }

void Form61::setsendenabled(bool enabled) { Command3->setEnabled(enabled); }

void Form61::setclipboard(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// Only the exact value "ON" brings the message box; with anything else, an empty setting included,
// the text goes to showmessage.
void Form61::reportsentnotice(const QString &text)
{
    if (getsetting(settings::showconfirmations) == QLatin1String("ON"))
        mymsgbox(text, 64);
    else
        showmessage(this, text);
}

// QDialog's own reject hides the dialog without sending a close event, so report.close() would be
// skipped.
void Form61::reject() { close(); }

// The base handler is not called: QDialog::closeEvent calls reject, which here would call close
// again.
void Form61::closeEvent(QCloseEvent *event)
{
    report.close();
    event->accept();
}

// --- The info window ------------------------------------------------------------------------------------

QString bugreportinfotext()
{
    const QString site = deployment.websitename;
    // The empty first item puts a blank line at the top of the window and counts among the 22
    // lines.
    return QStringList{
        {},
        "Please use this interface to send the reports about possible bugs",
        "in software to " + site + ". In addition to the user written part",
        "the full report will contain a part that is generated by software",
        "(system report). This supplement consists of all software settings",
        "(represented by registry key values) and copies of last used files",
        "in the simulator, basic compiler and assembler and it can not be",
        "edited by the user. The purpose of the report supplement is to",
        "provide all information necessary to reproduce the reported problem",
        "on another computer, because it is almost impossible to locate a",
        "subtle bug in software by its general description only.",
        "Please try to provide as much information about the problem you",
        "experienced as possible. Keep in mind that what you have written",
        "here will be the only source of information for the developer and that",
        "he should be able to understand and reproduce the problem from",
        "your report.",
        "After the report has been sent to " + site + ", it will be copied",
        "to Windows clipboard so you can save it for your records and you",
        "should also receive by e-mail the automatic confirmation of its",
        "receipt sent to you by " + site + " server.",
        "Thank you in advance for your time to report all problems you",
        "will possibly encounter while using " + apptitle + ".",
    }
        .join("\r\n");
}

// Has no delete-on-close attribute, since the info button creates it on the stack and runs it with
// exec; with the attribute, closing would delete a stack object.
Form62::Form62(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form62");
    setWindowTitle("Bug Report Interface Info");
    setFont(windowfont());
    setFixedSize(twipstopixels(4995), twipstopixels(4575));
    text = new QLabel(QString(bugreportinfotext()).replace("\r\n", "\n"), this);
    text->setObjectName("text");
    // The label fills the window except for a strip at the left, which settheme gives the same
    // background.
    text->setGeometry(twipstopixels(60), 0, width() - twipstopixels(60), height());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    settheme();
    centreonscreen(this);
}

void Form62::settheme()
{
    paintbackground(this, themepalette.frameback);
    paintcolors(text, themepalette.frameback, themepalette.frametext);
}

// A plain label ignores mouse presses and they pass to its parent, so a click on the text also
// ends exec.
void Form62::mousePressEvent(QMouseEvent *) { accept(); }

Form61 *showbugreportwindow()
{
    return showsinglewindow(openreportwindow);
}

} // namespace kestrel
