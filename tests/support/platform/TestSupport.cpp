/*
 * Gives tests a disposable program folder and helpers for key input, files, modal windows, signing
 * and forced write failures. TempProgramFolder points the process-wide AppPaths at its folder and
 * clears it on destruction, so two of them should not overlap. The busy timeout and the file size
 * limit are process-wide too, and are set back when the helper ends.
 */
#include "TestSupport.h"

#include "platform/AppPaths.h"
#include "platform/Database.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <openssl/evp.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

QString baseDatabasePath() { return QStringLiteral(QUORVANTA_BASE_DB); }

// The search is recursive and compares pointers, so a different object found first under the same
// name also aborts the test program.
void requireNames(QObject *form, const QList<QPair<const char *, QObject *>> &names)
{
    for (const auto &[name, object] : names) {
        if (form->findChild<QObject *>(QString::fromLatin1(name)) != object)
            qFatal("%s has no child named %s", qPrintable(form->objectName()), name);
    }
}

// The events carry text but key code 0, and go straight to `w` whether or not it has the focus.
// Handlers that test key() will not recognise the characters.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

QString testDataPath(const QString &relative)
{
    return QStringLiteral(QUORVANTA_TEST_DATA) + QLatin1Char('/') + relative;
}

TempProgramFolder::TempProgramFolder(bool withDatabase)
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder");
    if (withDatabase && !QFile::copy(baseDatabasePath(), databasePath()))
        qFatal("cannot copy the base database from %s", qPrintable(baseDatabasePath()));
    // QFile::copy carries the source's permissions over, so a read-only base would give a database
    // that cannot be written.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    platform::AppPaths::setProgramFolder(path());
}

TempProgramFolder::~TempProgramFolder()
{
    // Closed here because the m_dir member removes the folder only after this body has run.
    platform::Database::close();
    platform::AppPaths::setProgramFolder(QString());
}

QString TempProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }
QString TempProgramFolder::file(const QString &name) const { return path() + name; }

ShortBusyTimeout::ShortBusyTimeout() { platform::Database::setBusyTimeout(50); }
// Restores the default, not whatever timeout was set before.
ShortBusyTimeout::~ShortBusyTimeout() { platform::Database::setBusyTimeout(platform::Database::kDefaultBusyTimeoutMs); }

// A file that cannot be opened and an empty file both give an empty array.
QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The execute bit stays on in both cases; without it the entries inside the folder could not be
// reached.
void setFolderReadOnly(const QString &folder, bool readOnly)
{
    QFile::setPermissions(folder, readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Tries a real write because some users, such as root, bypass permission bits. The folder is left
// writable by its owner whatever the answer.
bool readOnlyFoldersEnforced(const QString &folder)
{
    setFolderReadOnly(folder, true);
    QFile probe(folder + QStringLiteral("/.probe"));
    const bool refused = !probe.open(QIODevice::WriteOnly);
    if (!refused) {
        probe.close();
        probe.remove();
    }
    setFolderReadOnly(folder, false);
    return refused;
}

// Call it before opening the modal window: the zero timer fires once that window's event loop
// runs.
void whenOpen(const std::function<void(QWidget *)> &inspect)
{
    QTimer::singleShot(0, qApp, [inspect] {
        // `inspect` may close and delete the window; QPointer then turns null and the steps below
        // are skipped.
        QPointer<QWidget> window = QApplication::activeModalWidget();
        QVERIFY(window);
        inspect(window);
        if (window && window->isVisible())
            window->close();
        // A window that refuses to close still ends its modal loop when hidden.
        if (window && window->isVisible())
            window->hide();
    });
}

// If any step fails, m_key stays null, and publicKey() and sign() return empty arrays.
TestSigningKey::TestSigningKey()
{
    EVP_PKEY *key = nullptr;
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (ctx && EVP_PKEY_keygen_init(ctx) == 1)
        EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    m_key = key;
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY *>(m_key)); }

QByteArray TestSigningKey::publicKey() const
{
    QByteArray out(32, '\0');
    size_t len = 32;
    if (!m_key
        || EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY *>(m_key), reinterpret_cast<unsigned char *>(out.data()),
                                       &len)
               != 1)
        return {};
    return out;
}

// Ed25519 does its own hashing, so no digest is named and the data is signed in one call. The
// signature is 64 bytes.
QByteArray TestSigningKey::sign(const QByteArray &data) const
{
    QByteArray out(64, '\0');
    size_t len = 64;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const bool ok = ctx && m_key
                    && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY *>(m_key)) == 1
                    && EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                                      reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()))
                           == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? out : QByteArray();
}

// False means that `run` was not called. During `run` the limit applies to each file the process
// writes, not just the one under test.
bool withFileSizeLimit(qint64 bytes, const std::function<void()> &run)
{
#ifdef Q_OS_LINUX
    rlimit before{};
    if (getrlimit(RLIMIT_FSIZE, &before) != 0)
        return false;
    rlimit limit = before;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it back
    // afterwards.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    // The write fails with EFBIG instead of the process being stopped by the signal.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::signal(SIGXFSZ, handler);
        return false;
    }
    run();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    return true;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(run);
    return false;
#endif
}
