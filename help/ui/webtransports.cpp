/*
 * Carries the network traffic of the update check and the bug report and passes Qt's signals on to
 * one listener each. socketstream opens a plain or TLS socket, hands over bytes as they arrive and
 * reports the end or a failure; networkposter sends one form at a time and reports whether it was
 * accepted. Both drop their pointer and their signal connections before aborting, so a cancelled
 * transfer never calls the listener.
 */
#include "help/ui/webtransports.h"

#include "help/deployment.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTcpSocket>

namespace kestrel {

namespace {

// Scheme, host and port must all agree. A missing port counts as the scheme's default, so https
// without a port matches https with port 443, while http and https never match.
bool sameorigin(const QUrl &a, const QUrl &b)
{
    const int defaultport = a.scheme() == QLatin1String("https") ? 443 : 80;
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultport) == b.port(defaultport);
}

} // namespace

// --- The update check's stream -------------------------------------------------------------------------

void socketstream::open(const deploymentsettings &where)
{
    close();
    const bool tls = where.webscheme == QLatin1String("https");
    QTcpSocket *opened = tls ? new QSslSocket(this) : new QTcpSocket(this);
    socket = opened;
    auto upandrunning = [this] {
        if (listener)
            listener->connected();
    };
    // A TLS socket emits connected before its handshake; encrypted is the point from which the
    // request travels protected.
    if (tls)
        connect(static_cast<QSslSocket *>(opened), &QSslSocket::encrypted, this, upandrunning);
    else
        connect(opened, &QTcpSocket::connected, this, upandrunning);
    connect(opened, &QTcpSocket::readyRead, this, &socketstream::takedata);
    connect(opened, &QTcpSocket::disconnected, this, [this] {
        takedata(); // what arrived with the close
        if (listener)
            listener->closedbypeer();
    });
    connect(opened, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError && listener)
            listener->streamfailed(); // a normal close ends in disconnected
    });
    if (tls)
        static_cast<QSslSocket *>(opened)->connectToHostEncrypted(where.webhost, static_cast<quint16>(where.webport));
    else
        opened->connectToHost(where.webhost, static_cast<quint16>(where.webport));
}

void socketstream::takedata()
{
    if (!socket)
        return;
    const QByteArray bytes = socket->readAll();
    if (!bytes.isEmpty() && listener)
        listener->dataarrived(bytes);
}

// Without an open socket the bytes are dropped silently.
void socketstream::send(const QByteArray &bytes)
{
    if (socket)
        socket->write(bytes);
}

// The order matters: with the signals cut, abort cannot report a disconnect to the listener.
// deleteLater is needed because a listener may call this from within one of the socket's own
// signals.
void socketstream::close()
{
    if (!socket)
        return;
    QTcpSocket *closing = socket;
    socket = nullptr;
    closing->disconnect(this);
    closing->abort();
    closing->deleteLater();
}

// --- The bug report's post ------------------------------------------------------------------------------

void networkposter::post(const QUrl &url, const QByteArray &body)
{
    abort();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeout);
    sending = false;
    reply = manager.post(request, body);
    // Under the user-verified policy Qt follows a redirect only after redirectAllowed. Each target
    // is compared with the first URL, not the previous hop, so the form's data stays with the
    // origin it was meant for.
    connect(reply, &QNetworkReply::redirected, this, [this, url](const QUrl &target) {
        if (sameorigin(url, url.resolved(target)))
            emit reply->redirectAllowed();
        else
            reply->abort(); // ends in finished with an error
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        // Reports the start of sending once per post, at the first progress with bytes sent.
        if (sent > 0 && !sending) {
            sending = true;
            if (listener)
                listener->postsending();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &networkposter::finish);
}

void networkposter::finish()
{
    QNetworkReply *finished = reply;
    // Cleared before the listener is told, so that postfinished may start the next post without
    // aborting this one.
    reply = nullptr;
    if (!finished)
        return;
    // Without an HTTP answer the attribute is empty and gives 0, which counts as not accepted.
    const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool accepted = finished->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    finished->deleteLater();
    if (listener)
        listener->postfinished(accepted);
}

void networkposter::abort()
{
    if (!reply)
        return;
    QNetworkReply *aborted = reply;
    reply = nullptr;
    aborted->disconnect(this);
    aborted->abort();
    aborted->deleteLater();
}

} // namespace kestrel
