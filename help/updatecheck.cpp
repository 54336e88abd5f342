/*
 * Asks the web site for its version history page and works out whether another release than the
 * installed one is out. goonline opens the stream, connected sends the request, dataarrived
 * collects the answer, and the peer's close starts the evaluation: responsebody unwraps the HTTP
 * answer and parseversionpage turns the page into a log and a version. A check ends in
 * finishversionresponse, fail or shutdown, each of which clears running, and stream events that
 * come later are ignored.
 */
#include "help/updatecheck.h"

#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/plaintext.h"
#include "help/deployment.h"

#include <QRegularExpression>

namespace kestrel {

namespace {

const QString crlf = QStringLiteral("\r\n");

// One pass does not look at its own output again: four spaces become two, and only the second pass
// leaves one. The replacement must not contain the searched text, or the loop would not end.
void replaceuntilgone(QString &text, const QString &from, const QString &to)
{
    while (text.contains(from))
        text.replace(from, to);
}

// Drops the angle brackets and what stands between them, putting no space in their place; an
// unclosed opening bracket drops the rest of the text.
QString withoutmarkup(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    bool intag = false;
    for (const QChar c : text) {
        if (c == '<')
            intag = true;
        else if (c == '>')
            intag = false;
        else if (!intag)
            kept += c;
    }
    return kept;
}


// The body of a chunked transfer: each chunk is a hex size line and that
// many bytes; a size of 0 ends the body.
std::optional<QByteArray> joinchunks(const QByteArray &chunked)
{
    QByteArray body;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineend = chunked.indexOf("\r\n", at);
        if (lineend < 0)
            return std::nullopt;
        bool isnumber = false;
        // A chunk's size line may carry extensions after a semicolon, which are cut off: "1a;x=y"
        // gives 26.
        const qsizetype size = chunked.mid(at, lineend - at).split(';').first().trimmed().toLongLong(&isnumber, 16);
        if (!isnumber || size < 0 || lineend + 2 + size > chunked.size())
            return std::nullopt;
        if (size == 0)
            return body;
        body += chunked.mid(lineend + 2, size);
        // Skips the data and the CR LF behind it. With "5", CR LF, "hello", CR LF from offset 0,
        // lineend is 1, the data starts at 3 and the next size line at 10.
        at = lineend + 2 + size + 2;
    }
}

} // namespace

// Takes the first word of the title in lower case: "Foo Bar" would give "/versionhistoryfoo.php".
QString versionrequestpath() { return "/versionhistory" + apptitle.section(' ', 0, 0).toLower() + ".php"; }

// "Connection: close" makes the server close after its answer, and closedbypeer relies on that
// close as the end of the response.
QByteArray versionrequest(const deploymentsettings &settings)
{
    const QString request = "GET " + versionrequestpath() + " HTTP/1.1" + crlf + "Host: " + settings.webhost + crlf +
                            "Accept: */*" + crlf + "Connection: close" + crlf + crlf;
    return request.toLatin1();
}

// Gives nothing when the headers are incomplete, the status is not 2xx or the chunks do not add
// up.
std::optional<QByteArray> responsebody(const QByteArray &response)
{
    const qsizetype headersend = response.indexOf("\r\n\r\n");
    if (headersend < 0)
        return std::nullopt;
    const QString headers = QString::fromLatin1(response.left(headersend));
    static const QRegularExpression status(QStringLiteral("^HTTP/\\d\\.\\d 2\\d\\d"));
    if (!status.match(headers).hasMatch())
        return std::nullopt;
    static const QRegularExpression chunked(QStringLiteral("\\r\\nTransfer-Encoding:[^\\r]*chunked"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QByteArray body = response.mid(headersend + 4);
    if (chunked.match(headers).hasMatch())
        return joinchunks(body);
    return body;
}

// The first line without its line end, cut to longeststatusline; empty when nothing was received.
QString statusline(const QByteArray &response)
{
    qsizetype end = response.indexOf('\n');
    if (end < 0)
        end = response.size();
    if (end > 0 && response[end - 1] == '\r')
        --end;
    return QString::fromLatin1(response.left(std::min(end, longeststatusline)));
}

// A cut line keeps longestlogline characters and gains an ellipsis, so it ends up one character
// over the limit.
QString cutlonglines(const QString &text)
{
    QStringList lines = text.split(crlf);
    for (QString &line : lines)
        if (line.size() > longestlogline)
            line = line.left(longestlogline) + QChar(0x2026);
    return lines.join(crlf);
}

versionlog parseversionpage(const QString &page)
{
    // Pages written with bare LF line ends read as if written with CR LF.
    QString text = withoutmarkup(QString(page).replace(crlf, "\n").replace('\n', crlf));
    if (const qsizetype news = text.indexOf("News in"); news >= 0)
        text.remove(0, news);
    text.remove("&nbsp;");
    // Runs after the entities are removed, since that can leave spaces side by side. The spaces
    // around line ends must go before the last pass, as a blank line holding a space would not
    // count as empty there.
    replaceuntilgone(text, "  ", " ");
    replaceuntilgone(text, crlf + ' ', crlf);
    replaceuntilgone(text, ' ' + crlf, crlf);
    replaceuntilgone(text, crlf + crlf + crlf, crlf + crlf);
    while (text.endsWith(crlf + crlf))
        text.chop(2);

    QString firstline = text.left(text.indexOf(crlf)); // the whole text when it has no line end
    // "News in Foo 2.10 (beta)" is cut before the parenthesis, and the last word, "2.10", becomes
    // the latest version.
    if (const qsizetype parenthesis = firstline.indexOf('('); parenthesis >= 0)
        firstline = trimblanks(firstline.left(parenthesis));
    versionlog log;
    log.latest = firstline.mid(firstline.lastIndexOf(' ') + 1);
    // Compares plain text without ordering the numbers: a version that differs in any way counts
    // as newer.
    log.newer = log.latest != appversion;
    log.text = apptitle + " Version Log File" + crlf + crlf + text;
    if (log.newer)
        log.text = "The version currently installed: " + appversion + crlf + "The version of the latest release: " +
                   log.latest + crlf + crlf + log.text;
    return log;
}

updatecheck::updatecheck(updateview &updatewindow, webstream &connection, const deploymentsettings &where)
    : view(updatewindow), stream(connection), settings(where)
{
    stream.setlistener(this);
    timeout.setSingleShot(true);
    // One timer covers the whole exchange; goonline starts it and arriving data does not restart
    // it.
    timeout.setInterval(defaulttimeout);
    timeout.callOnTimeout(this, [this] { fail(); });
}

void updatecheck::goonline()
{
    if (running)
        return;
    // Set before the stream opens, because the stream's callbacks return at once while it is
    // false.
    running = true;
    view.setgoonlineenabled(false);
    view.showresult(updateresult::none);
    view.setlog({});
    view.setstatus("Connecting to " + settings.websitename + "...");
    response.clear();
    requestsent = false;
    stream.close();
    timeout.start();
    stream.open(settings);
}

void updatecheck::connected()
{
    if (!running)
        return;
    view.setstatus("Sending request to " + settings.websitename + "...");
    stream.send(versionrequest(settings));
    requestsent = true;
}

void updatecheck::dataarrived(const QByteArray &bytes)
{
    if (!running)
        return;
    response += bytes;
    // Limits the memory an endless answer can take; going over it ends the check as a failure.
    if (response.size() > maximumresponse) {
        fail();
        return;
    }
    view.setstatus("Receiving response from " + settings.websitename + " (" + QString::number(response.size()) +
                   " bytes received).");
}

void updatecheck::closedbypeer()
{
    // A close before the request went out is no answer; the check then runs on until streamfailed
    // or the timer ends it.
    if (running && requestsent)
        finishversionresponse();
}

void updatecheck::streamfailed()
{
    if (running)
        fail();
}

void updatecheck::finishversionresponse()
{
    requestsent = false;
    const std::optional<QByteArray> body = responsebody(response);
    if (!body) {
        // An answer that is no page (another status, a redirect, no HTTP at
        // all) says what came; only no answer at all blames the connection.
        const QString answered = statusline(response);
        fail(answered.isEmpty() ? errortext : settings.websitename + " answered: " + answered);
        return;
    }
    timeout.stop();
    stream.close();
    running = false;
    view.setstatus("Response from " + settings.websitename + " completed (" + QString::number(response.size()) +
                   " bytes received total).");
    const versionlog log = parseversionpage(decodeplaintext(*body));
    view.showresult(log.newer ? updateresult::newrelease : updateresult::uptodate);
    // Lines are shortened only for display, after the version has been read from the full text.
    view.setlog(cutlonglines(log.text));
    view.setgoonlineenabled(true);
}

// The common end of a failed check: it clears the result and the log, lets the button start a new
// one and leaves the reason in the status line.
void updatecheck::fail(const QString &status)
{
    timeout.stop();
    stream.close();
    running = false;
    requestsent = false;
    view.setgoonlineenabled(true);
    view.showresult(updateresult::none);
    view.setlog({});
    view.setstatus(status);
}

// Makes no view calls, as the window is closing. The listener is removed before the stream closes,
// and goonline does not set it again.
void updatecheck::shutdown()
{
    timeout.stop();
    running = false;
    stream.setlistener(nullptr);
    stream.close();
}

} // namespace kestrel
