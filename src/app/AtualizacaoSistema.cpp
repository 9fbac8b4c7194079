/*
 * Downloads an updater and its signature, verifies the one against the other, and hands over to
 * the updater with the database closed. AtualizarSistema runs the steps in a fixed order:
 * download, dictionary import, verification, writing the executable, closing the database, start.
 * A failed download, check, write or start ends in falhou() and false. Two file-level variables,
 * set through AtualizacaoTesting, replace the process start and the public key.
 */
#include "app/AtualizacaoSistema.h"

#include "app/UnAtTraducao.h"
#include "data/UnDMQ.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Download.h"
#include "platform/ShowError.h"
#include "platform/Signature.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#ifndef QUORVANTA_UPDATE_PUBLIC_KEY
#define QUORVANTA_UPDATE_PUBLIC_KEY ""
#endif

namespace {

std::function<bool(const QString &, const QString &)> g_iniciar;
QByteArray g_chave;

QByteArray chavePublica()
{
    return g_chave.isEmpty() ? platform::Signature::keyFromHex(QByteArrayLiteral(QUORVANTA_UPDATE_PUBLIC_KEY))
                             : g_chave;
}

bool iniciar(const QString &programa, const QString &pasta)
{
    if (g_iniciar)
        return g_iniciar(programa, pasta);
    return QProcess::startDetached(programa, {}, pasta);
}

void falhou()
{
    platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(),
                                QStringLiteral("Não foi possível atualizar o Sistema."));
}

// An unreadable file gives an empty array, just as an empty file does, so the caller has to treat
// empty as a failure.
QByteArray lerTudo(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

bool AtualizarSistema()
{
    // Owns the folder: every early return deletes it with its contents, and a successful start
    // turns that off.
    auto pasta = std::make_unique<QTemporaryDir>();
    if (!pasta->isValid()) {
        falhou();
        return false;
    }
    // File names are appended directly, so this address must already end in its separator.
    const QString base = DMQ->AuxCaminhoWEB;
    // Kept under another name so that "Atualiza.exe" is still free for the NewOnly open below.
    const QString baixado = pasta->filePath(QStringLiteral("Atualiza.download"));
    const QString assinatura = pasta->filePath(QStringLiteral("Atualiza.exe.sig"));
    if (!platform::downloadToFile(QUrl(base + QStringLiteral("Atualiza.exe")), baixado).ok) {
        falhou();
        return false;
    }

    // The dictionary comes with the update, and its failure does not stop it.
    TFrAuxTraducao::instance(nullptr)->setNomeArquivo(platform::AppPaths::programFolder()
                                                      + QStringLiteral("AuxTra.txt"));
    FrAuxTraducao->ImportarDicionario();

    // Read once: the bytes verified are the bytes written and started, whatever happens to
    // the downloaded file meanwhile.
    const QByteArray programa = lerTudo(baixado);
    const bool assinado = platform::downloadToFile(QUrl(base + QStringLiteral("Atualiza.exe.sig")), assinatura).ok
                          && platform::Signature::verifyEd25519(programa, lerTudo(assinatura), chavePublica());
    if (!assinado || programa.isEmpty()) {
        falhou();
        return false;
    }
    const QString executavel = pasta->filePath(QStringLiteral("Atualiza.exe"));
    {
        // The inner block closes the file before the start; a program still open for writing may
        // be refused execution.
        QFile f(executavel);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(programa) != programa.size()
            || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            falhou();
            return false;
        }
    }

    // Closed as late as possible: the failures above can return without having to reopen anything.
    DMQ->FecharBanco();
    if (iniciar(executavel, QDir::toNativeSeparators(platform::AppPaths::programFolder()))) {
        pasta->setAutoRemove(false); // the updater runs from there
        return true;
    }
    // Undoes the closing, because the program goes on running after false.
    platform::runOrShowError([&] { DMQ->AbrirBanco(); });
    falhou();
    return false;
}

namespace AtualizacaoTesting {
void setIniciador(std::function<bool(const QString &, const QString &)> iniciarPrograma)
{
    g_iniciar = std::move(iniciarPrograma);
}
void setChavePublica(const QByteArray &chave) { g_chave = chave; }
} // namespace AtualizacaoTesting
