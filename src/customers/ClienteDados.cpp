/*
 * Issues customer codes, removes a customer along with sales, cheques and photo files, and
 * prepares a new customer from a referral. Codes arrive as text and become a number before any SQL
 * uses them; a text that gives none ends a deletion before its first statement. ExcluirCliente
 * ties the deletions together: it collects file names first, runs the statements in one
 * transaction and touches the disk last. PrepararClienteIndicacao only reads and asks, leaving its
 * result for the caller to store.
 */
#include "customers/ClienteDados.h"

#include "customers/FotosDados.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

using platform::exec;
using platform::scalar;

namespace {

std::optional<qint64> codigo(const QString &text) { return platform::codeNumber(text); }

bool blank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// Gaps stay unused, but the last code returns once its customer is deleted: with 1, 2 and 7 stored
// this gives 8, and after 7 is deleted it gives 3. Nothing is reserved, so two calls with no
// insert between them give the same code.
int ProximoCodigoCliente()
{
    return scalar(QStringLiteral("SELECT COALESCE(MAX(cod_cli), 0) + 1 FROM Cliente")).toInt();
}

std::optional<QString> NomeDoCliente(const QString &codCli)
{
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return std::nullopt;
    QSqlQuery q = exec(QStringLiteral("SELECT nome FROM Cliente WHERE cod_cli = ?"), {*cod});
    if (!q.next())
        return std::nullopt;
    // A row whose name is null gives an empty string, which differs from the nullopt of a missing
    // customer.
    return q.value(0).toString();
}

QString DataVendaPadrao(const QString &textoApresentacao, const QDate &hoje)
{
    const QDate apresentacao = platform::parseDate(textoApresentacao);
    // With `hoje` at 31/03/2024 the limit is 01/03/2024: a presentation on that day gives today,
    // one on 02/03/2024 keeps its text. Text that is no date also takes this branch.
    if (!apresentacao.isValid() || hoje.addDays(-30) >= apresentacao)
        return platform::formatDate(hoje);
    return textoApresentacao;
}

void ExcluiVendasCliente(const QString &codCli)
{
    const auto cod = codigo(codCli);
    if (!cod)
        return;
    platform::Transaction t;
    // Stock first, from the delivered lines; then the lines and the sales in two statements.
    QSqlQuery entregues = exec(QStringLiteral(
                                   "SELECT d.COD_PRO, d.QTD FROM DVENDA d JOIN Venda v ON v.id_ven = d.ID_VEN"
                                   " WHERE v.cod_cli = ? AND d.DtEntrega IS NOT NULL AND TRIM(d.DtEntrega) <> ''"),
                               {*cod});
    // The rows are copied out and the query finished before SomaEstoque runs, so this SELECT is no
    // longer open while stock changes.
    QList<QPair<QString, QString>> devolver;
    while (entregues.next())
        devolver.append({entregues.value(0).toString(), entregues.value(1).toString()});
    entregues.finish();
    for (const auto &[codPro, qtd] : devolver)
        DMQ->SomaEstoque(codPro, qtd);
    // Lines go before sales because they are found through Venda; with the sales gone the subquery
    // would match none.
    exec(QStringLiteral("DELETE FROM DVENDA WHERE ID_VEN IN (SELECT id_ven FROM Venda WHERE cod_cli = ?)"), {*cod});
    exec(QStringLiteral("DELETE FROM Venda WHERE cod_cli = ?"), {*cod});
    t.commit();
}

void ExcluiChequesCliente(const QString &codCli)
{
    const auto cod = codigo(codCli);
    if (!cod)
        return;
    exec(QStringLiteral("DELETE FROM Cheque WHERE cod_cli = ?"), {*cod});
}

QStringList ArquivosFotosCliente(const QString &codCli)
{
    const auto cod = codigo(codCli);
    if (!cod)
        return {};
    QStringList nomes;
    QSqlQuery q = exec(QStringLiteral("SELECT NomeArq FROM Fotos WHERE COD_CLI = ?"), {*cod});
    while (q.next()) {
        const QString nome = platform::trimBlanks(q.value(0).toString());
        // Only a plain file name of the photo folder, never a path elsewhere.
        if (NomeArquivoFotoValido(nome) && !nomes.contains(nome))
            nomes.append(nome);
    }
    // For code 12 this matches "12_3.jpg" and "12_3" but not "112_3.jpg" or "12_3b.jpg"; the
    // anchors keep other customers' files out.
    const QRegularExpression proprio(QStringLiteral("^%1_\\d+(\\..*)?$").arg(*cod));
    const QStringList noDisco = QDir(PastaFotos()).entryList(QDir::Files);
    for (const QString &nome : noDisco)
        if (proprio.match(nome).hasMatch() && !nomes.contains(nome))
            nomes.append(nome);
    return nomes;
}

void ExcluirCliente(const QString &codCli)
{
    const auto cod = codigo(codCli);
    if (!cod)
        return;
    // Read before the delete, since the cascade takes the Fotos rows that hold the names.
    const QStringList arquivos = ArquivosFotosCliente(codCli);
    {
        platform::Transaction t;
        ExcluiVendasCliente(codCli);
        ExcluiChequesCliente(codCli);
        exec(QStringLiteral("DELETE FROM Cliente WHERE cod_cli = ?"), {*cod});
        t.commit();
    }
    // Reached only after the commit: an exception in the block leaves the function before a file
    // is lost.
    for (const QString &nome : arquivos)
        QFile::remove(PastaFotos() + nome);
}

NovoClienteIndicacao PrepararClienteIndicacao(const QString &codIndicador, const QString &nomeIndicador, int ordem)
{
    NovoClienteIndicacao novo;
    novo.codigo = QString::number(ProximoCodigoCliente());
    novo.valores.insert(QStringLiteral("cod_cli"), novo.codigo.toLongLong());
    novo.valores.insert(QStringLiteral("indicadapor"), nomeIndicador);
    QString nome;
    // An invalid referrer code or a missing referral leaves `nome` empty and these columns out of
    // `valores`; cod_cli and indicadapor are set either way.
    if (const auto cod = codigo(codIndicador)) {
        QSqlQuery q = exec(QStringLiteral("SELECT NOME, Celular, TELEFONE, Endereco, cod_cid FROM INDICACAO"
                                          " WHERE ORDEM = ? AND COD_CLI = ?"),
                           {ordem, *cod});
        if (q.next()) {
            nome = q.value(0).toString();
            novo.valores.insert(QStringLiteral("nome"), q.value(0));
            novo.valores.insert(QStringLiteral("celular"), q.value(1));
            novo.valores.insert(QStringLiteral("telefone"), q.value(2));
            novo.valores.insert(QStringLiteral("endereco"), q.value(3));
            const QVariant cidade = q.value(4);
            novo.valores.insert(QStringLiteral("cidade"),
                                blank(cidade) ? QString() : DMQ->getNomeCidade(cidade.toString()));
        }
    }
    // The credit is asked now, while no transaction is open, and written with the customer.
    auto proposta = DMQ->PropoeQuorvaCash(codIndicador, QString::number(ordem), DMQ->QrConfig.valorIndiQC(),
                                          QStringLiteral("Indicação: ") + nome);
    if (proposta && DMQ->PerguntaQuorvaCash(*proposta))
        novo.credito = *proposta;
    return novo;
}
