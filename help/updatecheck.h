// The update check: one HTTP/1.1 request for the maker's version history
// page, read whole when the server closes the connection, turned into a
// version log whose first line names the latest release.
#pragma once

#include "help/webconnection.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace kestrel {

struct deploymentsettings;

// "/versionhistory" + the title's first word in lower case + ".php".
QString versionrequestpath();

// The request bytes: GET, Host, Accept and Connection lines, each ended by
// CR LF, then an empty line.
QByteArray versionrequest(const deploymentsettings &settings);

struct versionlog {
    QString text;   // what the window shows
    QString latest; // the latest version named by the page
    bool newer = false; // latest differs from the installed version
};

// The page (the response body) as the version log: mark-up removed, blanks
// and empty lines collapsed, headed by the title and, for another version,
// by the installed and the latest version.
versionlog parseversionpage(const QString &page);

// The body of a complete HTTP response: empty when the response has no end
// of headers or a status other than 2xx. A chunked body is joined.
std::optional<QByteArray> responsebody(const QByteArray &response);

// The first line of a response (its status line), at most
// longeststatusline characters.
constexpr qsizetype longeststatusline = 200;
QString statusline(const QByteArray &response);

// The text with every line longer than longestlogline characters cut there
// and marked with "…": a text box lays out a very long line so slowly that
// the program would stand still.
constexpr qsizetype longestlogline = 1000;
QString cutlonglines(const QString &text);

enum class updateresult { none, newrelease, uptodate };

class updateview {
public:
    virtual void setstatus(const QString &text) = 0;
    virtual void setgoonlineenabled(bool enabled) = 0;
    virtual void showresult(updateresult result) = 0;
    virtual void setlog(const QString &text) = 0;

protected:
    ~updateview() = default;
};

class updatecheck : public QObject, private streamlistener {
    Q_OBJECT
public:
    static constexpr int defaulttimeout = 30000;          // ms from Go Online to the server's close
    static constexpr qsizetype maximumresponse = 1 << 20; // bytes

    updatecheck(updateview &view, webstream &stream, const deploymentsettings &settings);

    // "Go Online!": one check at a time (the button is disabled meanwhile).
    void goonline();
    // The window closes: the connection ends, nothing more is shown.
    void shutdown();

    void settimeout(int milliseconds) { timeout.setInterval(milliseconds); }
    qsizetype responsebytes() const { return response.size(); }

private:
    void connected() override;
    void dataarrived(const QByteArray &bytes) override;
    void closedbypeer() override;
    void streamfailed() override;
    void finishversionresponse();
    void fail() { fail(errortext); }
    void fail(const QString &status);

    static inline const QString errortext = QStringLiteral("An error occured. Your Internet connection might be down.");

    updateview &view;
    webstream &stream;
    const deploymentsettings &settings;
    QByteArray response;
    bool requestsent = false;
    bool running = false;
    QTimer timeout;
};

} // namespace kestrel
