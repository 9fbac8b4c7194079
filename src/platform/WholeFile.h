#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace platform {

// Writes a file whole or not at all: the bytes go to a temporary file beside it, which replaces
// the file in one step only once every write and the flush to disk succeeded. A failure (full
// disk, write-protected file or folder) leaves the old file byte for byte as it was, and the
// message names the file and the reason in Portuguese.
class WholeFile {
public:
    explicit WholeFile(const QString &path);
    ~WholeFile(); // a file never committed is discarded
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    bool open();
    // False once any write failed; later writes do nothing.
    bool write(const QByteArray &bytes);
    // Flushes, checks every error of the writing and only then replaces the file.
    bool commit();
    // "Não foi possível gravar o arquivo "C:\...": o disco está cheio." (empty while all went well).
    QString message() const;
    // The reason alone, in Portuguese.
    QString reason() const { return m_reason; }

private:
    bool fail(const QString &qtText);
    QSaveFile m_file;
    QString m_reason;
};

// Writes `bytes` as the whole file `path`; false with `message` set (as WholeFile's) on failure.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *message = nullptr);

// Copies the file `from` as the whole file `to` (read in large blocks); false with `message`
// naming the file read or written and the reason.
bool copyWholeFile(const QString &from, const QString &to, QString *message = nullptr);

namespace WholeFileTesting {
// Makes the next write of a file whose name ends in `nameEnd` fail after `bytes` bytes of it
// reached the temporary file, with the device error `qtText` (as Qt reports a full disk).
void failAfter(const QString &nameEnd, qint64 bytes, const QString &qtText = QStringLiteral("No space left on device"));
void reset();
} // namespace WholeFileTesting

} // namespace platform
