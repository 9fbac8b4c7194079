/*
 * Downloads from two local servers, one http and one https, and checks both the reported result
 * and the bytes left on disk. initTestCase() gives the two servers the same routes, so outcomes()
 * can run one table over both schemes. existingFile() hands out a new destination that already
 * holds kOld, which tells an untouched file from a replaced one. options() sets limits small
 * enough for a test and, for https, trusts the server's own certificate. The counter behind the
 * file names is also the number of files the folder should hold.
 */
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "data/Mensagem.h"
#include "platform/Download.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QtTest>

using platform::DownloadOptions;
using platform::downloadToFile;
using Mode = LocalHttpServer::Mode;
// Lets the enum travel through a QVariant, as the test table's Mode column needs. It has to stand
// at global scope and before the first use.
Q_DECLARE_METATYPE(LocalHttpServer::Mode)

namespace {

const QByteArray kOld = "o arquivo que já estava aqui";

// Fills the array with a pattern that starts 7, 138, 18 and repeats only after 251 bytes, so a
// lost or shifted block shows in a comparison. The array starts uninitialized, which is fine
// because the loop writes every byte.
QByteArray body(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 131 + 7) % 251);
    return b;
}

// Builds a raw answer by hand: each chunk is its size in hexadecimal, a line end, the bytes and a
// line end, so 300 bytes begin with "12c". Without the closing zero chunk the answer breaks off as
// if the line had dropped.
QByteArray chunked(const QList<QByteArray> &chunks, bool complete)
{
    QByteArray raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (const QByteArray &c : chunks)
        raw += QByteArray::number(c.size(), 16) + "\r\n" + c + "\r\n";
    if (complete)
        raw += "0\r\n\r\n";
    return raw;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns nothing because QVERIFY leaves with a bare return, which a function with a result would
// not accept.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Paints while a download runs show that the wait keeps the windows alive.
class PaintCounter : public QWidget {
public:
    int paintsDuringDownload = 0;
    bool downloading = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Paints from showing the window come before the flag is set and do not count.
        if (downloading)
            ++paintsDuringDownload;
    }
};

} // namespace

class TestDownload : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void untrustedCertificateIsRefused();
    void httpsNeverRedirectsToHttp();
    void missingFolderFails();
    void totalTimeLimit();
    void baixarArquivo();
    void windowsRepaintWhileWaiting();

private:
    LocalHttpServer m_http{Mode::Http};
    LocalHttpServer m_https{Mode::Https};
    QTemporaryDir m_dir;
    // Number of files handed out so far; outcomes() compares it with the number of files in the
    // folder.
    int m_file = 0;
    QString existingFile();
    DownloadOptions options(Mode mode) const;
};

void TestDownload::initTestCase()
{
    QVERIFY(m_http.start());
    QVERIFY(m_https.start());
    for (LocalHttpServer *s : {&m_http, &m_https}) {
        s->route(QStringLiteral("/ok"), LocalHttpServer::ok(body(100000)));
        s->route(QStringLiteral("/empty"), LocalHttpServer::ok({}));
        s->route(QStringLiteral("/moved"), LocalHttpServer::redirect("/ok"));
        s->route(QStringLiteral("/missing"), LocalHttpServer::status(404, "Not Found", "não existe"));
        s->route(QStringLiteral("/broken"), LocalHttpServer::status(500, "Internal Server Error", "erro"));
        s->route(QStringLiteral("/nocontent"), LocalHttpServer::status(204, "No Content"));
        s->route(QStringLiteral("/loop"), LocalHttpServer::redirect("/loop"));
        // Sets 500 bytes of body against a declared length of 1000.
        s->route(QStringLiteral("/truncated"), LocalHttpServer::truncated(body(500), 1000));
        s->route(QStringLiteral("/closed"), QByteArray());
        s->silent(QStringLiteral("/silent"));
        s->route(QStringLiteral("/big"), LocalHttpServer::ok(body(5000)));
        s->route(QStringLiteral("/chunked"), chunked({body(300), body(700)}, true));
        s->route(QStringLiteral("/chunked-big"), chunked({body(800), body(800)}, true));
        // The pause of 200 stays well under the idle limit of 1000 in options(), so the refusal
        // comes from the cut body and not from a timeout.
        s->route(QStringLiteral("/chunked-cut"), chunked({body(300)}, false), 200);
        s->route(QStringLiteral("/truncated-pause"), LocalHttpServer::truncated(body(500), 1000), 200);
        const QByteArray big = body(100000);
        const auto answer = [&big](const QByteArray &headers) {
            return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + big;
        };
        s->route(QStringLiteral("/two-lengths"), answer("Content-Length: 1000\r\nContent-Length: 100000\r\n"));
        s->route(QStringLiteral("/two-lengths-listed"), answer("Content-Length: 1000, 100000\r\n"));
        s->route(QStringLiteral("/same-length-twice"), answer("Content-Length: 100000\r\nContent-Length: 100000\r\n"));
        // The body is the same plain pattern and only the header claims gzip, so the refusal must
        // rest on the header.
        s->route(QStringLiteral("/gzip"), answer("Content-Length: 100000\r\nContent-Encoding: gzip\r\n"));
        s->route(QStringLiteral("/identity"), answer("Content-Length: 100000\r\nContent-Encoding: identity\r\n"));
    }
}

QString TestDownload::existingFile()
{
    // A new name on each call, starting with Precos1.qvd, keeps one download's result out of the
    // next one's checks.
    const QString path = m_dir.filePath(QStringLiteral("Precos%1.qvd").arg(++m_file));
    write(path, kOld);
    return path;
}

DownloadOptions TestDownload::options(Mode mode) const
{
    DownloadOptions o;
    // Twice the largest body served, so the cap comes into play only in the rows that set their
    // own.
    o.maxBytes = 200000;
    o.idleTimeoutMs = 1000; // well above the server's pauses
    o.totalTimeoutMs = 10000;
    // No system store knows the test server's certificate, so without this every https download
    // would fail before its route mattered.
    if (mode == Mode::Https)
        o.extraCaCertificates = {m_https.certificate().toPem()};
    return o;
}

void TestDownload::outcomes_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("maxBytes");     // 0: the fixture's cap
    QTest::addColumn<QByteArray>("expected"); // empty: the download fails
    struct Row {
        const char *name;
        const char *path;
        qint64 maxBytes;
        // Null and empty differ here: {} is a null array and means failure, while QByteArray("")
        // is empty but not null and expects an empty file.
        QByteArray expected;
    };
    const QList<Row> rows = {
        {"200", "/ok", 0, body(100000)},
        {"200 empty body", "/empty", 0, QByteArray("")},
        {"redirect followed", "/moved", 0, body(100000)},
        // Without a declared length a cut body cannot be told from a whole one (Qt reports a
        // chunked body that lost its end as complete), so such answers are refused.
        {"chunked, no length", "/chunked", 0, {}},
        {"404", "/missing", 0, {}},
        {"500", "/broken", 0, {}},
        {"204 is no file", "/nocontent", 0, {}},
        {"redirect loop", "/loop", 0, {}},
        {"truncated body", "/truncated", 0, {}},
        {"truncated body, then a pause", "/truncated-pause", 0, {}},
        {"closed without answer", "/closed", 0, {}},
        {"no answer", "/silent", 0, {}},
        {"announced size over the cap", "/big", 1000, {}},
        {"chunked over the cap", "/chunked-big", 1000, {}},
        {"chunked cut short", "/chunked-cut", 0, {}},
        // Two lengths that differ: the body's end is unknown (Qt would stop at the first).
        {"two Content-Length headers", "/two-lengths", 0, {}},
        {"two lengths in one header", "/two-lengths-listed", 0, {}},
        {"the same length twice", "/same-length-twice", 0, body(100000)},
        // Asked for identity; a coded body would be saved as the file.
        {"gzip body", "/gzip", 0, {}},
        {"identity coding", "/identity", 0, body(100000)},
    };
    // Every row runs once per scheme, and the scheme begins the row name, as in "https 404".
    for (Mode mode : {Mode::Http, Mode::Https}) {
        for (const Row &r : rows)
            QTest::addRow("%s %s", mode == Mode::Http ? "http" : "https", r.name)
                << mode << QString::fromLatin1(r.path) << r.maxBytes << r.expected;
    }
}

// A download replaces the file only when it completes; otherwise the old file stays as it was
// and no temporary file is left beside it.
void TestDownload::outcomes()
{
    QFETCH(Mode, mode);
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(QByteArray, expected);
    // Tests for null and not for emptiness, or the row with the empty body would be expected to
    // fail.
    const bool shouldSucceed = !expected.isNull();

    DownloadOptions o = options(mode);
    if (maxBytes > 0)
        o.maxBytes = maxBytes;
    const QString file = existingFile();
    const QUrl url = (mode == Mode::Http ? m_http : m_https).url(path);
    const platform::DownloadResult result = downloadToFile(url, file, o);

    QCOMPARE(result.ok, shouldSucceed);
    QCOMPARE(result.error.isEmpty(), shouldSucceed);
    QCOMPARE(readAll(file), shouldSucceed ? expected : kOld);
    // Each existingFile() call adds one file, so a temporary file left behind would make the count
    // one too high.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), m_file);
}

// The same route succeeds in outcomes() with the certificate supplied, so only the missing trust
// can make it fail here.
void TestDownload::untrustedCertificateIsRefused()
{
    DownloadOptions o = options(Mode::Https);
    o.extraCaCertificates.clear();
    const QString file = existingFile();
    QVERIFY(!downloadToFile(m_https.url(QStringLiteral("/ok")), file, o).ok);
    QCOMPARE(readAll(file), kOld);
}

void TestDownload::httpsNeverRedirectsToHttp()
{
    const QString path = QStringLiteral("/to-http");
    // The target is a route that works over http, and the https server is trusted, so what is
    // refused is the step down itself.
    m_https.route(path, LocalHttpServer::redirect(m_http.url(QStringLiteral("/ok")).toEncoded()));
    const QString file = existingFile();
    QVERIFY(!downloadToFile(m_https.url(path), file, options(Mode::Https)).ok);
    QCOMPARE(readAll(file), kOld);
}

// The destination's folder is not created on the way, so the download fails even though the server
// answers well.
void TestDownload::missingFolderFails()
{
    const QString file = m_dir.filePath(QStringLiteral("não existe/Precos.qvd"));
    const platform::DownloadResult r = downloadToFile(m_http.url(QStringLiteral("/ok")), file, options(Mode::Http));
    QVERIFY(!r.ok);
    QVERIFY(!QFile::exists(file));
}

// A server that keeps the line open without sending is cut off by the total limit too.
void TestDownload::totalTimeLimit()
{
    DownloadOptions o = options(Mode::Http);
    // The idle limit is far above the total one. If only the idle limit worked, the call would
    // take 60 seconds and break the 30-second bound below.
    o.idleTimeoutMs = 60000;
    o.totalTimeoutMs = 300;
    const QString file = existingFile();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!downloadToFile(m_http.url(QStringLiteral("/silent")), file, o).ok);
    QVERIFY(clock.elapsed() < 30000);
    QCOMPARE(readAll(file), kOld);
}

void TestDownload::baixarArquivo()
{
    const QString file = existingFile();
    QVERIFY(!BaixarArquivo(m_http.url(QStringLiteral("/missing")).toString(), file));
    QCOMPARE(readAll(file), kOld);
    QVERIFY(!BaixarArquivo(QStringLiteral("ftp://127.0.0.1/Precos.qvd"), file));
    QVERIFY(!BaixarArquivo(QStringLiteral("não é um endereço"), file));
    QCOMPARE(readAll(file), kOld);
    // The good download comes last because it replaces the old bytes that the earlier checks
    // compare with.
    QVERIFY(BaixarArquivo(m_http.url(QStringLiteral("/ok")).toString(), file));
    QCOMPARE(readAll(file), body(100000));
}

void TestDownload::windowsRepaintWhileWaiting()
{
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    // An unexposed window gets no paint events, so the count would stay 0 whatever the download
    // did.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
    // Asks for a repaint every 50 ms. The silent route holds the call for the idle limit of 1000
    // ms, about 20 chances to paint, provided the wait keeps handling events.
    repaint.start(50);
    window.downloading = true;
    QVERIFY(!downloadToFile(m_http.url(QStringLiteral("/silent")), existingFile(), options(Mode::Http)).ok);
    window.downloading = false;
    QVERIFY(window.paintsDuringDownload > 0);
}

QTEST_MAIN(TestDownload)
#include "tst_download.moc"
