// The network as the online services see it, so that their logic runs
// without a window and without a network: a byte stream to the web host for
// the update check, and one form post for the bug report. The windows give
// them the real ones (help/ui/webtransports.h).
#pragma once

#include <QByteArray>
#include <QUrl>

namespace kestrel {

struct deploymentsettings;

class streamlistener {
public:
    virtual void connected() = 0;
    virtual void dataarrived(const QByteArray &bytes) = 0;
    // The peer has closed the connection normally.
    virtual void closedbypeer() = 0;
    // Any other end: refused, unreachable, reset, a TLS failure.
    virtual void streamfailed() = 0;

protected:
    ~streamlistener() = default;
};

class webstream {
public:
    virtual ~webstream() = default;
    virtual void setlistener(streamlistener *listener) = 0;
    // Opens a connection to the host and port of the settings (TLS for https).
    virtual void open(const deploymentsettings &where) = 0;
    virtual void send(const QByteArray &bytes) = 0;
    // Closes without telling the listener.
    virtual void close() = 0;
};

class postlistener {
public:
    // The connection is up and the form is on its way.
    virtual void postsending() = 0;
    // The server's answer: true for a 2xx status, false for any other
    // status, a failed connection, a refused redirect or a time-out.
    virtual void postfinished(bool accepted) = 0;

protected:
    ~postlistener() = default;
};

class formposter {
public:
    virtual ~formposter() = default;
    virtual void setlistener(postlistener *listener) = 0;
    // Posts the urlencoded body; redirects are followed only to the same
    // scheme, host and port.
    virtual void post(const QUrl &url, const QByteArray &body) = 0;
    // Ends a post under way without telling the listener.
    virtual void abort() = 0;
};

} // namespace kestrel
