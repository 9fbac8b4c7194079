// The network module: Qt Network loads with it at the first download (platform/Download.cpp).
#include "platform/DownloadModule.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

// The system's proxy settings, as the program's other downloads on the machine use them; never
// for the machine itself.
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

DownloadResult failure(const QString &why, int status = 0) { return {false, status, why}; }

// What the answer's headers refuse (RFC 9112 6.3, RFC 9110 8.4), or empty. Several Content-Length
// values that differ leave the body's end unknown: Qt would read up to the first and call it whole.
// A body in any coding but identity (which the request asked for) would be saved still encoded.
QString refusedHeaders(const QNetworkReply &reply)
{
    QByteArray length;
    for (const auto &[name, value] : reply.rawHeaderPairs()) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            for (const QByteArray &v : value.split(',')) {
                const QByteArray t = v.trimmed();
                if (length.isNull())
                    length = t;
                else if (t != length)
                    return QStringLiteral(
                        "O servidor informou tamanhos diferentes para o arquivo; não há como saber se chegou inteiro.");
            }
        } else if (name.compare("Content-Encoding", Qt::CaseInsensitive) == 0) {
            for (const QByteArray &v : value.split(',')) {
                const QByteArray t = v.trimmed();
                if (!t.isEmpty() && t.compare("identity", Qt::CaseInsensitive) != 0)
                    return QStringLiteral("O servidor enviou o arquivo codificado (%1) em vez do arquivo em si.")
                        .arg(QString::fromLatin1(t));
            }
        }
    }
    return {};
}

DownloadResult download(const QUrl &url, const QString &path, const DownloadOptions &options)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);
    manager.setAutoDeleteReplies(false);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    request.setTransferTimeout(options.idleTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The body as sent, so that its length can be checked against Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");
    if (!options.extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        for (const QByteArray &pem : options.extraCaCertificates)
            ssl.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
        request.setSslConfiguration(ssl);
    }

    QEventLoop loop;
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QString abortReason;
    qint64 received = 0;

    const auto abortWith = [&](const QString &why) {
        if (abortReason.isEmpty())
            abortReason = why;
        reply->abort();
    };
    const auto tooLarge = [&] { return QStringLiteral("O arquivo passa de %1 bytes.").arg(options.maxBytes); };
    const auto drain = [&] {
        if (!abortReason.isEmpty() || !reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > options.maxBytes)
            abortWith(tooLarge());
        else if (file.write(chunk) != chunk.size())
            abortWith(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    };

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        if (const QString why = refusedHeaders(*reply); !why.isEmpty())
            abortWith(why);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options.maxBytes)
            abortWith(tooLarge());
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop,
                     [&] { abortWith(QStringLiteral("O download passou do tempo limite.")); });
    deadline.start(options.totalTimeoutMs);

    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    drain();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString why = abortReason;
    if (why.isEmpty() && reply->error() == QNetworkReply::OperationCanceledError)
        why = QStringLiteral("O servidor parou de responder.");
    if (why.isEmpty() && reply->error() != QNetworkReply::NoError)
        why = reply->errorString();
    if (why.isEmpty() && status != 200)
        why = QStringLiteral("O servidor respondeu %1.").arg(status);
    if (why.isEmpty())
        why = refusedHeaders(*reply);
    if (why.isEmpty()) {
        // Over HTTP/1.1 only a declared length tells a whole body from one cut short: Qt reports a
        // chunked body that lost its end as complete. HTTP/2 frames mark the end themselves.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
        if (length.isValid() && length.toLongLong() != received)
            why =
                QStringLiteral("O arquivo chegou incompleto (%1 de %2 bytes).").arg(received).arg(length.toLongLong());
        else if (!length.isValid() && !http2)
            why = QStringLiteral("O servidor não informou o tamanho do arquivo; não há como saber se chegou inteiro.");
    }
    if (!why.isEmpty()) {
        file.cancelWriting();
        return failure(why, status);
    }
    if (!file.commit())
        return failure(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()), status);
    return {true, status, {}};
}

} // namespace

} // namespace platform

extern "C" Q_DECL_EXPORT platform::DownloadFunction quorvantaDownloadFunction() { return &platform::download; }
