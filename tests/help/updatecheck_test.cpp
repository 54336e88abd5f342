/*
 * Tests the update check without a network or a window. The plain functions come first: building
 * the request, cleaning the page, taking the body out of a response and cutting long lines. The
 * check itself then runs between a scripted stream and a recording view: the test calls the
 * stream's listener as a server's traffic would, and reads what reached the view. A full run goes
 * goonline(), connected(), dataarrived() for each piece, closedbypeer(), and the button enabled
 * again marks its end. Only the time-out test needs the event loop.
 */
#include "help/deployment.h"
#include "help/updatecheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Stands before the cleaned page in each log, after the two version lines if there are any.
const QString header = "8085 Kestrel Version Log File\r\n\r\n";

// The Host line carries the name alone, without a port.
TEST(VersionRequest, IsTheFourLinesOfThePathOnTheHost)
{
    deploymentsettings settings;
    settings.webhost = "updates.example.org";
    EXPECT_EQ(versionrequestpath(), "/versionhistory8085.php");
    EXPECT_EQ(versionrequest(settings), QByteArray("GET /versionhistory8085.php HTTP/1.1\r\n"
                                                   "Host: updates.example.org\r\n"
                                                   "Accept: */*\r\n"
                                                   "Connection: close\r\n\r\n"));
}

TEST(VersionPage, CleansTheTextAndComparesTheFirstLinesLastWord)
{
    // The cleaned text is the page's part of the log, without the header; latest is the last word
    // of its first line, once a remark in parentheses is off.
    struct pagecase {
        const char *page;
        const char *cleaned;
        const char *latest;
    };
    const pagecase cases[] = {
        // Mark-up and what precedes "News in" go, "&nbsp;" goes, blanks and empty lines
        // collapse, and of the trailing line ends one is left.
        {"<html><title>x</title><body><h1>News in 3.37</h1>\r\n  <p>Faster&nbsp;BASIC</p>  \r\n\r\n\r\n\r\n"
         "- one   fix\r\n\r\n\r\n",
         "News in 3.37\r\nFasterBASIC\r\n\r\n- one fix\r\n", "3.37"},
        // A remark in parentheses after the version is cut off.
        {"News in 3.36 (current)\r\nnothing new\r\n", "News in 3.36 (current)\r\nnothing new\r\n", "3.36"},
        // Without "News in" the text is kept from its first character.
        {"<b>Release</b> 2.0\r\nold\r\n", "Release 2.0\r\nold\r\n", "2.0"},
        // No line end at all: the whole text is the first line; one word is the version.
        {"3.40", "3.40", "3.40"},
        // Bare LF line ends read as CR LF.
        {"News in 3.38\n\n\n\nline\n", "News in 3.38\r\n\r\nline\r\n", "3.38"},
    };
    for (const pagecase &entry : cases) {
        const versionlog log = parseversionpage(entry.page);
        EXPECT_EQ(log.latest, entry.latest) << entry.page;
        // 3.36 is the installed version, and any other text counts as newer, so the page with 2.0
        // gets the version lines too.
        const bool newer = log.latest != "3.36";
        EXPECT_EQ(log.newer, newer) << entry.page;
        const QString expected =
            (newer ? "The version currently installed: 3.36\r\nThe version of the latest release: " +
                         QString(entry.latest) + "\r\n\r\n"
                   : QString()) +
            header + entry.cleaned;
        EXPECT_EQ(log.text, expected) << entry.page;
    }
}

// Versions are compared as text for equality, not by order: 3.35 differs from 3.36 and so is
// announced.
TEST(VersionPage, AnOlderOrOtherwiseSpelledVersionCountsAsNew)
{
    EXPECT_TRUE(parseversionpage("News in 3.35\r\n").newer);
    EXPECT_TRUE(parseversionpage("News in 3.36a\r\n").newer);
    EXPECT_FALSE(parseversionpage("News in 3.36\r\n").newer);
}

TEST(ResponseBody, IsWhatFollowsTheHeadersOfASuccessfulResponse)
{
    EXPECT_EQ(responsebody("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc"), QByteArray("abc"));
    // A success without content yields an empty body, which is not the same as the missing result
    // that the EXPECT_FALSE lines ask for.
    EXPECT_EQ(responsebody("HTTP/1.0 204 No Content\r\n\r\n"), QByteArray());
    // Chunk sizes are hexadecimal and may carry an extension after a semicolon: "A;x=1" announces
    // 10 bytes, so 3 + 10 = 13 come out. The header name is matched in lower case too.
    EXPECT_EQ(responsebody("HTTP/1.1 200 OK\r\ntransfer-encoding: chunked\r\n\r\n3\r\nabc\r\nA;x=1\r\n0123456789\r\n0\r\n\r\n"),
              QByteArray("abc0123456789"));
    EXPECT_FALSE(responsebody("HTTP/1.1 404 Not Found\r\n\r\nNews in nothing"));
    EXPECT_FALSE(responsebody("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n")); // cut before the body
    // The chunk promises 5 bytes and 2 arrive; a chunked body cut short is no body at all.
    EXPECT_FALSE(responsebody("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab"));
    EXPECT_FALSE(responsebody("News in 3.37\r\n\r\n"));
}

// A stream that records what the check does and lets the test play the server.
class scriptedstream : public webstream {
public:
    // The check registers itself here, and the tests call its methods in the server's place.
    streamlistener *listener = nullptr;
    int opened = 0;
    // Counts each call, also one made before anything was opened, as happens at the start of a
    // check.
    int closed = 0;
    QByteArray sent;

    void setlistener(streamlistener *newlistener) override { listener = newlistener; }
    // Reports nothing back, so the check stays in its connecting state until the test calls
    // connected().
    void open(const deploymentsettings &) override { ++opened; }
    void send(const QByteArray &bytes) override { sent += bytes; }
    void close() override { ++closed; }
};

class recordingview : public updateview {
public:
    QStringList statuses;
    bool enabled = true;
    // Starts as none, so a test expecting none also passes when the check never calls
    // showresult().
    updateresult result = updateresult::none;
    QString log;

    void setstatus(const QString &text) override { statuses << text; }
    void setgoonlineenabled(bool on) override { enabled = on; }
    void showresult(updateresult shown) override { result = shown; }
    void setlog(const QString &text) override { log = text; }
};

class UpdateCheck : public ::testing::Test {
protected:
    // This body runs after all members are built, check included, yet the status texts expect the
    // name; check therefore has to read settings later than its own construction.
    UpdateCheck() { settings.websitename = "Quillbyte"; }
    deploymentsettings settings;
    scriptedstream stream;
    recordingview view;
    // Declared last because it is built from the three members above, which must exist before it
    // and outlast it.
    updatecheck check{view, stream, settings};
};

TEST_F(UpdateCheck, CountsEveryPieceAndShowsTheLogWhenTheServerCloses)
{
    check.goonline();
    EXPECT_FALSE(view.enabled);
    EXPECT_EQ(view.statuses.last(), "Connecting to Quillbyte...");
    EXPECT_EQ(stream.opened, 1);
    // The check takes nothing that arrives before its request is out.
    stream.listener->connected();
    EXPECT_EQ(view.statuses.last(), "Sending request to Quillbyte...");
    EXPECT_EQ(stream.sent, versionrequest(settings));
    const QByteArray head = "HTTP/1.1 200 OK\r\n\r\n";
    stream.listener->dataarrived(head);
    EXPECT_EQ(view.statuses.last(), QString("Receiving response from Quillbyte (%1 bytes received).").arg(head.size()));
    stream.listener->dataarrived("News in 3.37\r\nmore");
    // "News in 3.37" is 12 bytes, the line end 2 and "more" 4, which makes 18; with the 19 of the
    // head the total is 37.
    const qsizetype total = head.size() + 18;
    EXPECT_EQ(view.statuses.last(), QString("Receiving response from Quillbyte (%1 bytes received).").arg(total));
    // The response names no length, so the close is what completes it.
    stream.listener->closedbypeer();
    EXPECT_EQ(view.statuses.last(), QString("Response from Quillbyte completed (%1 bytes received total).").arg(total));
    EXPECT_EQ(view.result, updateresult::newrelease);
    EXPECT_TRUE(view.log.endsWith(header + "News in 3.37\r\nmore"));
    EXPECT_TRUE(view.enabled);
}

TEST_F(UpdateCheck, ACloseBeforeTheRequestIsIgnoredAndAFailureResetsTheWindow)
{
    check.goonline();
    // Before connected() a close changes nothing and the check goes on waiting; only the failure
    // below ends it.
    stream.listener->closedbypeer();
    EXPECT_FALSE(view.enabled);
    EXPECT_EQ(view.statuses.last(), "Connecting to Quillbyte...");
    stream.listener->streamfailed();
    EXPECT_TRUE(view.enabled);
    EXPECT_EQ(view.result, updateresult::none);
    EXPECT_EQ(view.log, "");
    EXPECT_EQ(view.statuses.last(), "An error occured. Your Internet connection might be down.");
}

TEST_F(UpdateCheck, AnOversizedResponseEndsInTheErrorStatus)
{
    check.goonline();
    stream.listener->connected();
    // One byte over the limit ends the check at once, with no close from the server.
    stream.listener->dataarrived(QByteArray(updatecheck::maximumresponse + 1, 'x'));
    EXPECT_TRUE(view.enabled);
    EXPECT_EQ(view.statuses.last(), "An error occured. Your Internet connection might be down.");
}

// An answer that is no page says what the server answered; only a server
// that closes without a word is taken for a failing connection.
TEST_F(UpdateCheck, AnAnswerThatIsNoPageShowsTheStatusLine)
{
    // The status line shown is the response up to its first line end, CR LF or a bare LF, and is
    // cut without a mark at longeststatusline.
    const struct {
        QByteArray response;
        QString status;
    } cases[] = {
        {"HTTP/1.1 500 Internal Server Error\r\n\r\nNews in oops\r\n",
         "Quillbyte answered: HTTP/1.1 500 Internal Server Error"},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "Quillbyte answered: HTTP/1.1 404 Not Found"},
        {"HTTP/1.1 301 Moved Permanently\r\nLocation: http://elsewhere/\r\n\r\n",
         "Quillbyte answered: HTTP/1.1 301 Moved Permanently"},
        {"News in 3.37\nno headers", "Quillbyte answered: News in 3.37"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", "Quillbyte answered: HTTP/1.1 200 OK"}, // cut before the body
        {QByteArray(5000, 'x'), "Quillbyte answered: " + QString(longeststatusline, 'x')},
        {"", "An error occured. Your Internet connection might be down."},
    };
    // One check serves all cases, so each goonline() must drop the previous response. The last
    // case shows it: if the 5000 x before it were kept, the status would quote them instead of the
    // error.
    for (const auto &c : cases) {
        check.goonline();
        stream.listener->connected();
        if (!c.response.isEmpty())
            stream.listener->dataarrived(c.response);
        stream.listener->closedbypeer();
        EXPECT_TRUE(view.enabled);
        EXPECT_EQ(view.result, updateresult::none);
        EXPECT_EQ(view.log, "");
        EXPECT_EQ(view.statuses.last(), c.status) << c.response.left(40).toStdString();
    }
}

// The line one character too long loses that character and gains the mark; the one exactly at the
// limit stays whole. Line ends are not counted.
TEST(UpdateLog, LinesPastTheLongestAreCutWithAMark)
{
    const QString longline(longestlogline + 1, 'x');
    const QString atlimit(longestlogline, 'y');
    EXPECT_EQ(cutlonglines(longline + "\r\n" + atlimit + "\r\nshort"),
              QString(longestlogline, 'x') + QChar(0x2026) + "\r\n" + atlimit + "\r\nshort");
    EXPECT_EQ(cutlonglines(""), "");
}

TEST_F(UpdateCheck, AServerThatNeverAnswersEndsAfterTheTimeOut)
{
    check.settimeout(100);
    check.goonline();
    // The connection is made and then nothing comes, so the time-out has to cover the wait for the
    // answer as well.
    stream.listener->connected();
    QElapsedTimer clock;
    clock.start();
    // The time-out fires only while events are processed; the 5 seconds keep the test from hanging
    // if it never does.
    while (!view.enabled && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(view.enabled);
    EXPECT_EQ(view.statuses.last(), "An error occured. Your Internet connection might be down.");
    EXPECT_GE(stream.closed, 2); // once before the connect, once at the time-out
}

} // namespace
