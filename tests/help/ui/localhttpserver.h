// A small HTTP server of the tests' own, on 127.0.0.1 only: it keeps the
// bytes of each request and answers with a scripted response, in pieces,
// or not at all.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace kestreltest {

class localhttpserver : public QObject {
public:
    // The answer's pieces, written one per turn of the event loop, then the
    // server closes; none: the server never answers.
    QList<QByteArray> pieces;
    QByteArray received; // the last request, whole
    int connections = 0;

    localhttpserver()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                received.clear();
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    received += socket->readAll();
                    if (requestcomplete() && !pieces.isEmpty())
                        answer(socket, 0);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    quint16 port() const { return server.serverPort(); }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedport()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

    // The request's body, after its headers.
    QByteArray body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }

private:
    bool requestcomplete() const
    {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray headers = received.left(end).toLower();
        const qsizetype length = headers.indexOf("content-length:");
        if (length < 0)
            return true;
        const qsizetype lineend = headers.indexOf("\r\n", length);
        const int expected = headers.mid(length + 15, lineend < 0 ? -1 : lineend - length - 15).trimmed().toInt();
        return received.size() - end - 4 >= expected;
    }

    void answer(QTcpSocket *socket, int piece)
    {
        if (piece == pieces.size()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(pieces[piece]);
        socket->flush();
        QTimer::singleShot(20, socket, [this, socket, piece] { answer(socket, piece + 1); });
    }

    QTcpServer server;
};

} // namespace kestreltest
