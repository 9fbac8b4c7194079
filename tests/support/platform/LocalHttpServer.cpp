/*
 * Serves canned bytes over a loopback TCP or TLS socket. start() picks the server type, makes a
 * certificate when TLS is wanted and listens; url() reads the port from the running server, so it
 * belongs after start(). Accepted sockets go to serve(), which gathers the request head, counts
 * the path and writes the route stored for it. The static helpers build raw responses suited to
 * route().
 */
#include "LocalHttpServer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(Mode mode) : m_mode(mode) {}

LocalHttpServer::~LocalHttpServer() = default;

// -nodes leaves the key unencrypted, so QSslKey reads it without a passphrase. The subjectAltName
// carries the address that url() uses, because clients match an IP host against that entry.
bool LocalHttpServer::makeCertificate()
{
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        qWarning("openssl failed: %s", openssl.readAllStandardError().constData());
        return false;
    }
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return false;
    m_certificate = QSslCertificate(&certFile, QSsl::Pem);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(m_certificate);
    conf.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone); // the server asks no client certificate
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(conf);
    // The configuration is set before the move because m_server is a plain QTcpServer pointer,
    // which has no setSslConfiguration().
    m_server = std::move(server);
    return !m_certificate.isNull();
}

bool LocalHttpServer::start()
{
    if (m_mode == Mode::Https) {
        if (!QSslSocket::supportsSsl()) {
            qWarning("no TLS backend");
            return false;
        }
        if (!makeCertificate())
            return false;
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // This signal comes when a socket has joined the pending queue, which for QSslServer is after
    // the TLS handshake.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    // Port 0 lets the system choose a free port, so parallel test runs do not collide.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qWarning("cannot listen: %s", qPrintable(m_server->errorString()));
        return false;
    }
    return true;
}

QUrl LocalHttpServer::url(const QString &path) const
{
    QUrl u;
    u.setScheme(m_mode == Mode::Https ? QStringLiteral("https") : QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_server ? m_server->serverPort() : 0);
    u.setPath(path);
    return u;
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // The socket starts as a child of the server; the new parent lets it outlive m_server.
    socket->setParent(this);
    auto request = std::make_shared<QByteArray>();
    // A request head may arrive in several reads, so the shared buffer keeps the bytes until the
    // blank line is seen.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n"))
            return;
        // "GET /a?x=1 HTTP/1.1" splits into three parts and yields "/a?x=1": the query stays in
        // the key, so a route for "/a" does not match it.
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        request->clear();
        const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
        // Counted before the silent check, so unanswered requests show in hits() too.
        ++m_hits[path];
        if (m_silent.value(path))
            return;
        const Route route = m_routes.value(path, {status(404, "Not Found"), 0});
        if (!route.raw.isEmpty())
            socket->write(route.raw);
        // With the socket as context, the timer call is dropped if the client disconnects first
        // and the socket is deleted.
        if (route.closeAfterMs > 0)
            QTimer::singleShot(route.closeAfterMs, socket, [socket] { socket->disconnectFromHost(); });
        else
            socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

QByteArray LocalHttpServer::status(int code, const QByteArray &reason, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason
           + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray LocalHttpServer::ok(const QByteArray &body) { return status(200, "OK", body); }

QByteArray LocalHttpServer::redirect(const QByteArray &location)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// truncated("abc", 10) announces 10 bytes and sends 3, so the client sees the connection end 7
// bytes short.
QByteArray LocalHttpServer::truncated(const QByteArray &body, qint64 claimed)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(claimed) + "\r\nConnection: close\r\n\r\n" + body;
}
