/*
 * Keeps a customer's photos as rows in Fotos plus files in one folder, and reads the pictures
 * scaled for display. The name stored in NomeArq passes NomeArquivoFotoValido before it becomes a
 * path to read or delete. Saving copies the file before the row is committed and removes the copy
 * if the database fails; deleting commits first and removes the file afterwards.
 * ConfereArquivoFoto and the display share LerImagemAjustada, so a picture is accepted by the same
 * decoding that later shows it.
 */
#include "customers/FotosDados.h"

#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Picture.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>

using platform::exec;

namespace {

QString nomeNativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

} // namespace

// Ends with a slash because callers append the file name directly.
QString PastaFotos() { return platform::AppPaths::programFolder() + QStringLiteral("Fotos/"); }

bool NomeArquivoFotoValido(const QString &nomeArq)
{
    const QString nome = platform::trimBlanks(nomeArq);
    // Refusing separators, the colon of a drive and the two dot names keeps the joined path in the
    // photo folder: "12_3.jpg" passes, "../12_3.jpg" does not.
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..")
           && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char(':'));
}

QString CaminhoArquivoFoto(const QString &nomeArq)
{
    if (!NomeArquivoFotoValido(nomeArq))
        return {};
    return PastaFotos() + platform::trimBlanks(nomeArq);
}

QList<FotoCliente> ListaFotos(const QString &codCli)
{
    QList<FotoCliente> fotos;
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return fotos;
    // Dates are saved year first, so sorting the text sorts by day; ORDEM settles photos of the
    // same day.
    QSqlQuery q = exec(QStringLiteral("SELECT ORDEM, data, descricao, NomeArq FROM Fotos WHERE COD_CLI = ?"
                                      " ORDER BY data, ORDEM"),
                       {*cod});
    while (q.next()) {
        FotoCliente f;
        f.ordem = q.value(0).toInt();
        f.data = platform::dateFromIso(q.value(1).toString());
        f.descricao = q.value(2).toString();
        f.nomeArq = q.value(3).toString();
        f.texto = platform::formatDate(f.data) + QLatin1Char(' ') + QString::number(f.ordem) + QLatin1Char(' ')
                  + f.descricao;
        fotos.append(f);
    }
    return fotos;
}

// Numbers run per customer. SalvarFoto works the number out again inside its transaction, so the
// value given here is a preview and may differ from the one saved.
int ProximaOrdemFoto(const QString &codCli)
{
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return 1;
    return platform::scalar(QStringLiteral("SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM Fotos WHERE COD_CLI = ?"), {*cod})
        .toInt();
}

namespace {
// About the photo window's picture box on a large screen.
const QSize kCaixaMostrada(1024, 768);
} // namespace

QString ConfereArquivoFoto(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("Não foi possível ler o arquivo %1.").arg(nomeNativo(arquivo));
    if (info.size() > platform::MaxPictureFileBytes)
        return QStringLiteral("O arquivo %1 é grande demais para uma figura (mais de %2 MB).")
            .arg(info.fileName())
            .arg(platform::MaxPictureFileBytes / (1024 * 1024));
    QImageReader reader(arquivo);
    reader.setDecideFormatFromContent(true);
    // The header alone passes a cut file and a picture too large to decode: decoded at the
    // size the photo window shows it, as it will be shown.
    if (!reader.canRead() || !reader.size().isValid() || LerImagemAjustada(arquivo, kCaixaMostrada).isNull())
        return QStringLiteral("O arquivo %1 não é uma figura que o programa saiba ler.").arg(info.fileName());
    return {};
}

// Success is an empty `erro`. `ordem` and `nomeArq` may already be filled when a later step fails,
// so callers must test `erro` first.
FotoSalva SalvarFoto(const QString &codCli, const QDate &data, const QString &descricao, const QString &arquivo)
{
    FotoSalva r;
    const auto cod = platform::codeNumber(codCli);
    if (!cod) {
        r.erro = QStringLiteral("Cliente inválido.");
        return r;
    }
    // The file may have gone since it was chosen.
    if (const QString motivo = ConfereArquivoFoto(arquivo); !motivo.isEmpty()) {
        r.erro = motivo;
        return r;
    }
    const QString pasta = PastaFotos();
    if (!QDir().mkpath(pasta)) {
        r.erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(nomeNativo(pasta));
        return r;
    }
    QString copiado;
    try {
        platform::Transaction t;
        r.ordem = platform::scalar(QStringLiteral("SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM Fotos WHERE COD_CLI = ?"),
                                   {*cod})
                      .toInt();
        // Takes what follows the last dot: for customer 12 and order 3, "praia.sol.jpg" becomes
        // "12_3.jpg" and a file without a suffix "12_3". ArquivosFotosCliente looks for this
        // pattern, so the two must change together.
        const QString sufixo = QFileInfo(arquivo).suffix();
        r.nomeArq = QStringLiteral("%1_%2").arg(*cod).arg(r.ordem)
                    + (sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo);
        if (!NomeArquivoFotoValido(r.nomeArq)) {
            r.erro = QStringLiteral("O nome do arquivo %1 não serve para uma foto.").arg(QFileInfo(arquivo).fileName());
            return r;
        }
        const QString destino = pasta + r.nomeArq;
        if (QString e; !platform::copyWholeFile(arquivo, destino, &e)) {
            r.erro = e;
            return r;
        }
        // Set once the copy has succeeded, so the handler deletes a file only if this call wrote
        // it.
        copiado = destino;
        exec(QStringLiteral(
                 "INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq, arquivo) VALUES (?, ?, ?, ?, ?, ?)"),
             {*cod, r.ordem, platform::isoDate(data), descricao, r.nomeArq, QDir::toNativeSeparators(arquivo)});
        t.commit();
    } catch (const platform::DbError &e) {
        if (!copiado.isEmpty())
            QFile::remove(copiado);
        r.erro = QStringLiteral("A foto %1 não foi salva: %2").arg(r.nomeArq, e.message());
    }
    return r;
}

QString ExcluirFoto(const QString &codCli, int ordem)
{
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return {};
    QString nome;
    {
        platform::Transaction t;
        // The name has to be read before the DELETE; afterwards nothing leads from the photo to
        // its file.
        nome = platform::scalar(QStringLiteral("SELECT NomeArq FROM Fotos WHERE COD_CLI = ? AND ORDEM = ?"),
                                {*cod, ordem})
                   .toString();
        exec(QStringLiteral("DELETE FROM Fotos WHERE COD_CLI = ? AND ORDEM = ?"), {*cod, ordem});
        t.commit();
    }
    const QString caminho = CaminhoArquivoFoto(nome);
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return {};
    // The row is already gone here, so this message reports a leftover file, not a photo that is
    // still listed.
    if (!QFile::remove(caminho))
        return QStringLiteral("Não foi possível apagar o arquivo %1.").arg(nomeNativo(caminho));
    return {};
}

QImage LerFotoAjustada(const QString &nomeArq, const QSize &caixa)
{
    const QString caminho = CaminhoArquivoFoto(nomeArq);
    if (caminho.isEmpty())
        return {};
    return LerImagemAjustada(caminho, caixa);
}

QImage LerImagemAjustada(const QString &caminho, const QSize &caixa)
{
    if (caixa.isEmpty() || !QFileInfo(caminho).isFile())
        return {};
    QImageReader reader(caminho);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QSize tamanho = reader.size();
    if (!tamanho.isValid())
        return {};
    // The stored size is before the EXIF rotation; a quarter turn swaps the sides.
    const bool giro = reader.transformation() & QImageIOHandler::TransformationRotate90;
    // The Rotate90 bit is also set for 270 degrees and for the mirrored quarter turns, so those
    // swap too.
    if (giro)
        tamanho.transpose();
    // Small pictures are enlarged too: 100x50 in a 1024x768 box gives 1024x512. A very thin one
    // can round to a zero side, hence the 1x1 floor.
    QSize alvo = tamanho.scaled(caixa, Qt::KeepAspectRatio);
    if (alvo.isEmpty())
        alvo = QSize(1, 1);
    // The reader scales before it rotates, so it needs the unrotated shape. A 4000x3000 file with
    // a quarter turn counts as 3000x4000, fits 1024x768 as 576x768 and is requested as 768x576.
    reader.setScaledSize(giro ? alvo.transposed() : alvo);
    QImage img = reader.read();
    if (!img.isNull() && img.size() != alvo)
        img = img.scaled(alvo, Qt::KeepAspectRatio, Qt::SmoothTransformation); // formats that ignore the scaled size
    return img;
}
