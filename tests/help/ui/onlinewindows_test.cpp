// The update check and bug report windows against a local HTTP server.
#include "common/settingsstore.h"
#include "common/ui/infobox.h"
#include "help/bugreport.h"
#include "help/deployment.h"
#include "help/ui/bugreportwindow.h"
#include "help/ui/updatewindow.h"
#include "tests/help/ui/localhttpserver.h"
#include "tests/support/widgettest.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace kestrel;
using kestreltest::localhttpserver;
using kestreltest::waituntil;

namespace {

// Both windows are held to this text. The bug report shows it for a 404 or a redirect too, while
// the update window then shows the server's own status line.
const QString errorstatus = "An error occured. Your Internet connection might be down.";

// The server member is built before SetUp() runs, so its port, picked by the system, is already
// known when the deployment is pointed at it. A window has to be opened after SetUp() to start
// from cleared settings and the local host.
class OnlineWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        kestreltest::clearsettings();
        // Starting from the defaults keeps a field changed by one test from reaching the next; the
        // three lines below are then the only differences.
        deployment = {};
        deployment.webhost = "127.0.0.1";
        deployment.webport = server.port();
        deployment.websitename = "Quillbyte";
    }
    void TearDown() override
    {
        // topLevelWidgets() hands back a list of its own, so closing windows inside the loop does
        // not disturb it.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == "Form60" || window->objectName() == "Form61")
                window->close();
        // An info box left open is ticked by hand until it has unloaded, so no test has to wait
        // for it in real time.
        if (Form03 *box = openinfobox())
            while (!box->unloaded())
                box->tick();
        QApplication::processEvents();
        deployment = {};
    }
    // findChild() gives null when no child has both this type and this object name, and callers
    // use the result directly. A widget renamed or retyped in a window must therefore be changed
    // here as well.
    template <typename T = QLabel> static T *child(QWidget *window, const char *name)
    {
        return window->findChild<T *>(name);
    }
    static QString status(QWidget *window, const char *name) { return child(window, name)->text(); }

    localhttpserver server;
};

// --- Update check ---------------------------------------------------------------------------------------

class UpdateWindow : public OnlineWindows {
protected:
    Form60 *window = nullptr;
    // The button is the sign of progress: disabled by the click, enabled again when the check
    // ends, well or badly. Were it still enabled after the click, the wait would end at once and
    // the tests would read the state before the answer. The ASSERT leaves only this helper, so the
    // calling test runs on after a time-out.
    void goonline()
    {
        window = showupdatewindow();
        QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
        EXPECT_FALSE(child<QPushButton>(window, "Command1")->isEnabled());
        ASSERT_TRUE(waituntil([this] { return child<QPushButton>(window, "Command1")->isEnabled(); }, 10000));
    }
    QString log() const { return child<QPlainTextEdit>(window, "tabla")->toPlainText(); }
    // isHidden() tells whether the label itself is hidden, whatever the state of its window;
    // isVisible() would depend on the parents too.
    bool shown(const char *label) const { return !child(window, label)->isHidden(); }
};

TEST_F(UpdateWindow, SendsTheRequestAndAnnouncesANewerReleaseFromAPagedReply)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";
    const QByteArray page = "<html><body><h2>News in 3.37</h2>\r\n<p>Faster   runs.</p>\r\n</body></html>\r\n";
    // The cut after 20 bytes falls right behind "News", inside the "News in" that the parser looks
    // for, so the log comes out right only if the pieces are joined first. No length is sent: the
    // server's close ends the page.
    server.pieces = {head, page.left(20), page.mid(20)};
    goonline();
    EXPECT_EQ(server.received, QByteArray("GET /versionhistory8085.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                          "Accept: */*\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(shown("mystatus2"));
    EXPECT_FALSE(shown("mystatus3"));
    EXPECT_EQ(child(window, "mystatus2")->text(), "There is a new release available for download!");
    // Qt lays out a label that has just appeared through posted events, so these run before the
    // captions are examined.
    QApplication::processEvents();
    EXPECT_TRUE(kestreltest::cutcaptions(window).isEmpty()) << kestreltest::cutcaptions(window).join(" | ").toStdString();
    // The three blanks in "Faster   runs." become one, and the line holding only closing tags
    // leaves nothing behind. The editor returns its line ends as a bare LF.
    EXPECT_EQ(log(), "The version currently installed: 3.36\nThe version of the latest release: 3.37\n\n"
                     "8085 Kestrel Version Log File\n\nNews in 3.37\nFaster runs.\n");
    // The count is of raw bytes, headers and mark-up included, not of the text left in the log.
    EXPECT_EQ(status(window, "mystatus"),
              QString("Response from Quillbyte completed (%1 bytes received total).").arg(head.size() + page.size()));
}

TEST_F(UpdateWindow, TheInstalledVersionIsNoNewRelease)
{
    // The version compared is 3.36, without the remark in parentheses, though the log keeps the
    // remark. As nothing is newer, the two version lines at the top of the log are absent.
    server.pieces = {"HTTP/1.1 200 OK\r\n\r\nNews in 3.36 (current)\r\nAll is well.\r\n"};
    goonline();
    EXPECT_TRUE(shown("mystatus3"));
    EXPECT_FALSE(shown("mystatus2"));
    EXPECT_EQ(child(window, "mystatus3")->text(), "There are no new releases of the software");
    QApplication::processEvents();
    EXPECT_TRUE(kestreltest::cutcaptions(window).isEmpty()) << kestreltest::cutcaptions(window).join(" | ").toStdString();
    EXPECT_EQ(log(), "8085 Kestrel Version Log File\n\nNews in 3.36 (current)\nAll is well.\n");
}

TEST_F(UpdateWindow, NothingListeningAndNoAnswerEndInTheErrorStatus)
{
    deployment.webport = localhttpserver::closedport();
    goonline();
    EXPECT_EQ(status(window, "mystatus"), errorstatus);
    EXPECT_FALSE(shown("mystatus2"));
    EXPECT_FALSE(shown("mystatus3"));
    EXPECT_EQ(log(), "");

    deployment.webport = server.port(); // this server never answers
    // With 300 ms the silent server is given up well within the 10 seconds that goonline() waits.
    // The single connection counted below belongs to this second try, as the first went to the
    // closed port.
    window->check().settimeout(300);
    goonline();
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(status(window, "mystatus"), errorstatus);
}

// A page of one line of about 1 MB (under the size cap) is shown cut, with a
// mark: the window goes on answering while it arrives and once it is shown.
TEST_F(UpdateWindow, AOneLinePageIsShownCutAndTheWindowAnswers)
{
    const QByteArray line = "News in 3.37 " + QByteArray(1000000, 'x');
    server.pieces = {"HTTP/1.1 200 OK\r\n\r\n"};
    // The line has 1,000,013 bytes, which makes ten pieces of 100,000 and a last one of 13. At 20
    // ms a piece the event loop has many turns while the page arrives.
    for (qsizetype at = 0; at < line.size(); at += 100000)
        server.pieces << line.mid(at, 100000);
    // Declared before the timer whose slot counts in it, so it outlives the timer.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // An interval of 0 fires whenever the event loop has nothing else to do, so a growing count
    // shows that the loop is not blocked.
    ticker.start(0);
    goonline();
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(shown("mystatus2"));
    const QStringList lines = log().split('\n');
    ASSERT_GE(lines.size(), 2);
    // The last word of the first line is the run of x, so that counts as the version. Its label
    // takes 35 characters of the limit, and "News in 3.37 " below takes 13; the ellipsis comes on
    // top.
    EXPECT_EQ(lines[1], "The version of the latest release: " +
                            QString(longestlogline - 35, 'x') + QChar(0x2026));
    EXPECT_EQ(lines.last(), "News in 3.37 " + QString(longestlogline - 13, 'x') + QChar(0x2026));
    for (const QString &shownline : lines)
        EXPECT_LE(shownline.size(), longestlogline + 1);
    // The count is taken after the page is in the log, so it grows only if the loop still turns
    // with the long text on show.
    const int before = ticks;
    ASSERT_TRUE(waituntil([&] { return ticks > before; }, 1000));
    QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton); // a new check starts at once
    EXPECT_EQ(status(window, "mystatus"), "Connecting to Quillbyte...");
}

// A status other than 2xx is no connection failure: the status line says so.
TEST_F(UpdateWindow, ANotFoundAnswerShowsTheServersStatusLine)
{
    server.pieces = {"HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n<h1>Not Found</h1>\r\n"};
    goonline();
    EXPECT_EQ(status(window, "mystatus"), "Quillbyte answered: HTTP/1.1 404 Not Found");
    EXPECT_FALSE(shown("mystatus2"));
    EXPECT_FALSE(shown("mystatus3"));
    EXPECT_EQ(log(), "");
}

// --- Bug report -----------------------------------------------------------------------------------------

class BugReportWindow : public OnlineWindows {
protected:
    Form61 *window = nullptr;
    void SetUp() override
    {
        // The base goes first: the window must find the settings cleared and the deployment
        // pointing at the local server.
        OnlineWindows::SetUp();
        window = showbugreportwindow();
    }
    void fill(const QString &name, const QString &email, const QString &report)
    {
        child<QLineEdit>(window, "qname")->setText(name);
        child<QLineEdit>(window, "qemail")->setText(email);
        child<QPlainTextEdit>(window, "qusrreport")->setPlainText(report);
    }
    // Pass false when the click itself should refuse the report: the status is then set on return
    // and there is no answer to wait for.
    void send(bool waitforanswer = true)
    {
        QTest::mouseClick(child<QPushButton>(window, "Command3"), Qt::LeftButton);
        if (waitforanswer) {
            ASSERT_TRUE(waituntil([this] { return child<QPushButton>(window, "Command3")->isEnabled(); }, 10000));
        }
    }
};

TEST_F(BugReportWindow, PostsTheFourFieldsWithTheSystemReportOnce)
{
    server.pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK"};
    fill("Ann", "ann@example.org", "The rate menu hangs.\n\n");
    const QString shownreport = child<QTextEdit>(window, "qsysreport")->toPlainText();
    EXPECT_TRUE(shownreport.startsWith(QString(60, '*') + "\n8085 Kestrel v3.36 registry key values:\n"));
    send();
    EXPECT_EQ(status(window, "qstatus"), "Bug report sent successfully.");
    EXPECT_TRUE(server.received.startsWith("POST /bugreport.php HTTP/1.1\r\n"));
    // QUrlQuery decodes percent codes but leaves a plus sign as it is, so the values below match
    // only if blanks were sent as %20.
    const QUrlQuery fields(QString::fromLatin1(server.body()));
    EXPECT_EQ(fields.queryItemValue("xpackage", QUrl::FullyDecoded), "8085 Kestrel");
    EXPECT_EQ(fields.queryItemValue("xname", QUrl::FullyDecoded), "Ann");
    EXPECT_EQ(fields.queryItemValue("xemail", QUrl::FullyDecoded), "ann@example.org");
    const QString message = fields.queryItemValue("xmessage", QUrl::FullyDecoded);
    // The two line ends typed after the report are kept and two more are added before the
    // supplement, hence four in a row; each LF goes out as CR LF.
    EXPECT_EQ(message, "The rate menu hangs.\r\n\r\n\r\n\r\nReport supplement generated by system:\r\n" +
                           QString(shownreport).replace("\n", "\r\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), message);

    send(false);
    EXPECT_EQ(status(window, "qstatus"), "This report has been already sent.");
    // Lets a connection begun by mistake reach the server, so that the count below would show it.
    QApplication::processEvents();
    EXPECT_EQ(server.connections, 1);
}

TEST_F(BugReportWindow, AMalformedAddressConnectsToNothing)
{
    server.pieces = {"HTTP/1.1 200 OK\r\n\r\n"};
    fill("Ann", "ann at example.org", "text");
    send(false);
    EXPECT_EQ(status(window, "qstatus"), "You should fill in all fields correctly.");
    // Without this wait the count would be 0 even if a connection had been started, since the
    // server accepts only while events run.
    QTest::qWait(50);
    EXPECT_EQ(server.connections, 0);
}

TEST_F(BugReportWindow, ARefusalOrAClosedPortIsAnErrorAndAllowsAnotherTry)
{
    server.pieces = {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"};
    fill("Ann", "ann@example.org", "text");
    send();
    EXPECT_EQ(status(window, "qstatus"), errorstatus);

    deployment.webport = localhttpserver::closedport();
    // The form is not filled again: a failed report does not count as sent, so the same text may
    // go out once more.
    send();
    EXPECT_EQ(status(window, "qstatus"), errorstatus);
}

TEST_F(BugReportWindow, ARedirectToAnotherHostIsRefused)
{
    server.pieces = {"HTTP/1.1 302 Found\r\nLocation: http://elsewhere.example/took\r\nContent-Length: 0\r\n\r\n"};
    fill("Ann", "ann@example.org", "text");
    send();
    EXPECT_EQ(status(window, "qstatus"), errorstatus);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(BugReportWindow, InfoShowsWhatTheReportHolds)
{
    // Set up before the click, because the checks have to run while the modal window is open.
    kestreltest::whenmodal([](QWidget *info) {
        EXPECT_EQ(info->windowTitle(), "Bug Report Interface Info");
        EXPECT_TRUE(info->findChild<QLabel *>("text")->text().contains("in software to Quillbyte. In addition"));
        QTest::mouseClick(info, Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(window, "Command2"), Qt::LeftButton);
    EXPECT_EQ(bugreportinfotext().count("\r\n"), 21);
    EXPECT_TRUE(bugreportinfotext().endsWith("will possibly encounter while using 8085 Kestrel."));
}

// Each settings line of the system report viewer shows its value apart
// from its name, whatever the names' widths, and the values in one column.
TEST_F(BugReportWindow, TheSystemReportShowsEachSettingsValueApartFromItsName)
{
    // The settings are saved between closing and reopening, so that the new window's report
    // includes them. Their names run from one letter to nineteen characters, which would show up
    // columns that shift with the name.
    window->close();
    QApplication::processEvents();
    for (const char *name : {"Auto Start Bas", "Auto Start Bas File", "A", "Window66 Left", "Remember"})
        savesetting(QString(name), "0");
    window = showbugreportwindow();
    auto *viewer = child<QTextEdit>(window, "qsysreport");
    window->show();
    // The text lines measured below exist only once the document has been laid out.
    QApplication::processEvents();
    const qreal space = QFontMetricsF(viewer->document()->defaultFont()).horizontalAdvance(' ');
    std::vector<qreal> valuecolumns;
    for (QTextBlock block = viewer->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The value starts behind the last tab, and that tab's own position is where the name
        // ends. In "\tA\t0" the last tab is at 2, so the name ends at 2 and the value starts at 3.
        // Without a tab this gives 0, and the line is skipped next.
        const qsizetype valuestart = text.lastIndexOf('\t') + 1;
        if (text.count('\t') != 2)
            continue;
        const QTextLine line = block.layout()->lineAt(0);
        const qreal nameend = line.cursorToX(static_cast<int>(valuestart - 1));
        const qreal value = line.cursorToX(static_cast<int>(valuestart));
        EXPECT_GE(value - nameend, space) << text.toStdString();
        valuecolumns.push_back(value);
    }
    // Guards front() below against an empty list, and shows that the five saved settings were
    // really measured.
    ASSERT_GE(valuecolumns.size(), 5u);
    for (const qreal column : valuecolumns)
        EXPECT_EQ(column, valuecolumns.front());
}

} // namespace
