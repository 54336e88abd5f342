// The network of the online services: a TCP stream (TLS for https) for the
// update check and a form post for the bug report.
#pragma once

#include "help/webconnection.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

class QNetworkReply;
class QTcpSocket;

namespace kestrel {

class socketstream : public QObject, public webstream {
    Q_OBJECT
public:
    explicit socketstream(QObject *parent = nullptr) : QObject(parent) {}
    ~socketstream() override { close(); }

    void setlistener(streamlistener *newlistener) override { listener = newlistener; }
    void open(const deploymentsettings &where) override;
    void send(const QByteArray &bytes) override;
    void close() override;

private:
    void takedata();

    streamlistener *listener = nullptr;
    QPointer<QTcpSocket> socket;
};

class networkposter : public QObject, public formposter {
    Q_OBJECT
public:
    static constexpr int defaulttimeout = 30000; // ms for the whole post

    explicit networkposter(QObject *parent = nullptr) : QObject(parent) {}
    ~networkposter() override { abort(); }

    void setlistener(postlistener *newlistener) override { listener = newlistener; }
    void post(const QUrl &url, const QByteArray &body) override;
    void abort() override;

    void settimeout(int milliseconds) { timeout = milliseconds; }

private:
    void finish();

    postlistener *listener = nullptr;
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    int timeout = defaulttimeout;
    bool sending = false;
};

} // namespace kestrel
