#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A temporary program folder holding a fresh copy of the base-form database; the program's
// folder points at it while the object lives.
class TempProgramFolder {
public:
    explicit TempProgramFolder(bool withDatabase = true);
    ~TempProgramFolder();
    QString path() const;                    // with a trailing "/"
    QString file(const QString &name) const; // path() + name
    QString databasePath() const { return file(QStringLiteral("QuorvRV.qvd")); }

private:
    QTemporaryDir m_dir;
};

// Shortens the database's busy timeout while it lives, for a test that meets another program's
// lock: the refusal comes at once instead of after the program's five seconds.
class ShortBusyTimeout {
public:
    ShortBusyTimeout();
    ~ShortBusyTimeout();
    ShortBusyTimeout(const ShortBusyTimeout &) = delete;
    ShortBusyTimeout &operator=(const ShortBusyTimeout &) = delete;
};

class QWidget;
// Types `text` into `w` key by key, as a keyboard sends it (QTest::keyClicks takes only ASCII).
void typeText(QWidget *w, const QString &text);

// Stops the test unless each object is the child of `form` with its name (the names the
// program's callers and the translation know its widgets by).
void requireNames(QObject *form, const QList<QPair<const char *, QObject *>> &names);

// Path of the pristine base-form database made by the build.
QString baseDatabasePath();
// Path of a file in the source tree's tests folder.
QString testDataPath(const QString &relative);

// Whole-file helpers for tests that check bytes on disk: empty on a missing file; false when the
// file could not be written in full.
QByteArray readFileBytes(const QString &path);
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// True when this user is refused writes in a read-only folder (false for root, who may write
// anywhere): tests of read-only folders skip otherwise. Leaves `folder` writable.
bool readOnlyFoldersEnforced(const QString &folder);
// Makes `folder` read-only (true) or writable again (false).
void setFolderReadOnly(const QString &folder, bool readOnly);

// Runs `run` while no file this process writes may grow past `bytes` (a write beyond fails as on
// a full disk); false, without running it, where the system has no such limit (Linux only).
bool withFileSizeLimit(qint64 bytes, const std::function<void()> &run);

// Runs `inspect` on the modal window once it is open (the window's own loop runs the timer). A
// window that a failed check left open is closed, so that the test goes on to report the failure
// instead of waiting for the test runner's time limit.
void whenOpen(const std::function<void(QWidget *)> &inspect);

// An Ed25519 key pair made for one test, to sign files as the maker's release step does.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey &) = delete;
    TestSigningKey &operator=(const TestSigningKey &) = delete;
    QByteArray publicKey() const;                  // 32 raw bytes
    QByteArray sign(const QByteArray &data) const; // 64 raw bytes

private:
    void *m_key = nullptr; // EVP_PKEY
};
