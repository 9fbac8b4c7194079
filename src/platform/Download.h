#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace platform {

struct DownloadOptions {
    qint64 maxBytes = 512LL * 1024 * 1024; // larger than anything the program fetches
    int idleTimeoutMs = 60 * 1000;         // no byte for this long ends the download
    int totalTimeoutMs = 30 * 60 * 1000;   // even a slow line finishes a price file in this
    int maxRedirects = 5;
    // Certificates (PEM) trusted besides the system's; empty in the program (tests set their own).
    QList<QByteArray> extraCaCertificates;
};

struct DownloadResult {
    bool ok = false;
    int httpStatus = 0; // 0 when no answer came
    QString error;      // why it failed, in Portuguese; empty on success
};

// Fetches an http(s) address into `path` on the calling (GUI) thread, with the user's input held
// back while it runs (windows still repaint). Only a complete answer with status 200 reaches
// `path`: the body goes to a temporary file beside it that replaces `path` at the end, so a
// failed download leaves an existing file as it was. Over HTTP/1.1 the answer must declare its
// length (Content-Length), which the body must match. Redirects are followed, never from https
// to http. Certificates are verified. Shows nothing and never throws. The transfer runs in the
// network module (platform/DownloadModule.h), loaded on the first call; a missing module is a
// failed download that names it.
DownloadResult downloadToFile(const QUrl &url, const QString &path, const DownloadOptions &options = {});

} // namespace platform
