#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A tiny HTTP (or HTTPS, with a self-signed certificate made by the openssl command) server on
// 127.0.0.1 for download tests. It runs on the test's thread: a download's own event loop
// serves it. Each path answers with raw bytes and then closes the connection.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Http, Https };
    explicit LocalHttpServer(Mode mode = Mode::Http);
    ~LocalHttpServer() override;

    bool start(); // false (with a qWarning) when it cannot listen or make its certificate
    QUrl url(const QString &path) const;
    QSslCertificate certificate() const { return m_certificate; }

    // The bytes sent for `path`, then the connection is closed (after `closeAfterMs`, so that the
    // client reads the bytes before it sees the end); empty bytes close it without an answer.
    void route(const QString &path, const QByteArray &raw, int closeAfterMs = 0)
    {
        m_routes.insert(path, {raw, closeAfterMs});
    }
    // Reads the request and never answers.
    void silent(const QString &path) { m_silent.insert(path, true); }
    int hits(const QString &path) const { return m_hits.value(path); }

    static QByteArray ok(const QByteArray &body);
    static QByteArray status(int code, const QByteArray &reason, const QByteArray &body = {});
    static QByteArray redirect(const QByteArray &location);
    // Announces `claimed` bytes and sends `body` only.
    static QByteArray truncated(const QByteArray &body, qint64 claimed);

private:
    void serve(QTcpSocket *socket);
    bool makeCertificate();

    Mode m_mode;
    std::unique_ptr<QTcpServer> m_server;
    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    struct Route {
        QByteArray raw;
        int closeAfterMs = 0;
    };
    QHash<QString, Route> m_routes;
    QHash<QString, bool> m_silent;
    QHash<QString, int> m_hits;
};
