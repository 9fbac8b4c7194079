/*
 * Checks the address, loads the network module and passes the transfer to the function it
 * supplies; a bad address, no application or a failed load returns a failed DownloadResult.
 */
#include "platform/Download.h"

#include "platform/DownloadModule.h"
#include "platform/ProgramModule.h"
#include "platform/WaitCursor.h"

#include <QCoreApplication>

namespace platform {

namespace {

DownloadResult failure(const QString &why) { return {false, 0, why}; }

} // namespace

DownloadResult downloadToFile(const QUrl &url, const QString &path, const DownloadOptions &options)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return failure(QStringLiteral("Endereço inválido: %1").arg(url.toString()));
    if (!QCoreApplication::instance())
        return failure(QStringLiteral("Sem aplicação para conduzir o download."));

    WaitCursor waitCursor;
    const ProgramModule module = loadProgramModule(QStringLiteral(QUORVANTA_REDE_FILE), kDownloadEntry,
                                                   QStringLiteral("de rede"));
    if (!module.entry)
        return failure(module.error);
    // The entry is cast to its real type and called once; it doesn't download but returns the
    // function that does.
    const DownloadFunction download = reinterpret_cast<DownloadFunction (*)()>(module.entry)();
    // Stays in place until the return, so it covers the whole transfer.
    CloseBlocker closeBlocker;
    return download(url, path, options);
}

} // namespace platform
