/*
 * Carries the business configuration between the data module's row, DMQ->QrConfig, and the plain
 * DadosConfiguracao struct. Saving writes the row and, on request, the product prices in one
 * transaction. The list functions read code and text pairs straight from the database at each
 * call, and siglaEstado gives the abbreviation that estadoMudouSigla compares before and after an
 * edit.
 */
#include "app/Configuracao.h"

#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Database.h"

#include <QSqlQuery>

DadosConfiguracao lerConfiguracao()
{
    const ConfigRow &c = DMQ->QrConfig;
    DadosConfiguracao d;
    d.id = c.text(QStringLiteral("id"));
    d.nome = c.text(QStringLiteral("NOME"));
    d.endereco = c.text(QStringLiteral("endereco"));
    d.cidade = c.text(QStringLiteral("cidade"));
    d.telefone = c.text(QStringLiteral("telefone"));
    d.site = c.text(QStringLiteral("site"));
    d.email = c.text(QStringLiteral("email"));
    d.desconto = c.text(QStringLiteral("desconto"));
    d.codEst = c.value(QStringLiteral("cod_est"));
    d.valorIndiQC = c.currency(QStringLiteral("Valor_Indi_QC"));
    d.diasValidadeQC = c.value(QStringLiteral("DiasValidade_QC"));
    // Any non-zero number counts as true, while saving writes 1 or 0: a stored 5 is read as true
    // and goes back as 1.
    d.usarQC = c.integer(QStringLiteral("Usar_QC")) != 0;
    return d;
}

namespace {
// An emptied field becomes a null value instead of an empty string; codEst and diasValidadeQC
// arrive as variants and carry their own null.
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
} // namespace

void salvarConfiguracao(const DadosConfiguracao &d, bool aplicarPrecos)
{
    // The keys are the column names lerConfiguracao reads, so a new field has to be added in both
    // places.
    const QVariantMap changes = {
        {QStringLiteral("id"), textoOuNulo(d.id)},
        {QStringLiteral("NOME"), textoOuNulo(d.nome)},
        {QStringLiteral("endereco"), textoOuNulo(d.endereco)},
        {QStringLiteral("cidade"), textoOuNulo(d.cidade)},
        {QStringLiteral("telefone"), textoOuNulo(d.telefone)},
        {QStringLiteral("site"), textoOuNulo(d.site)},
        {QStringLiteral("email"), textoOuNulo(d.email)},
        {QStringLiteral("desconto"), textoOuNulo(d.desconto)},
        {QStringLiteral("cod_est"), d.codEst},
        {QStringLiteral("Valor_Indi_QC"), d.valorIndiQC.toVariant()},
        {QStringLiteral("DiasValidade_QC"), d.diasValidadeQC},
        {QStringLiteral("Usar_QC"), d.usarQC ? 1 : 0},
    };
    try {
        // Declared inside the try so that unwinding destroys it before the handler runs; the
        // reread there then sees the database after the rollback.
        platform::Transaction t;
        DMQ->QrConfig.save(changes);
        if (aplicarPrecos)
            AtualizarPrecosProdutos();
        t.commit();
    } catch (const platform::DbError &) {
        // The row was read back inside the rolled-back transaction.
        try {
            // A failure of this reread is swallowed so that the caller gets the first error, which
            // the throw below passes on.
            DMQ->QrConfig.open();
        } catch (const platform::DbError &) {
        }
        throw;
    }
}

// The code of each item is a column name (campo_tpv), not a number; that is the kind of value
// DadosConfiguracao::desconto holds.
QList<ItemLista> listaDescontoConfig()
{
    QList<ItemLista> itens;
    QSqlQuery q = platform::exec(
        QStringLiteral("SELECT campo_tpv, desc_tpv FROM TipoVenda WHERE cod_tip > 1 ORDER BY cod_tip"));
    while (q.next())
        itens.append({q.value(0), q.value(1).toString()});
    return itens;
}

QList<ItemLista> listaEstados()
{
    QList<ItemLista> itens;
    // The inner join also drops a state whose cod_pai is NULL.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT Estado.cod_est, Estado.nome_est FROM Estado, Pais "
                                                "WHERE Estado.cod_pai = Pais.cod_pai ORDER BY Estado.nome_est"));
    while (q.next())
        itens.append({q.value(0), q.value(1).toString()});
    return itens;
}

QList<ItemLista> listaPaises()
{
    QList<ItemLista> itens;
    QSqlQuery q = platform::exec(QStringLiteral("SELECT cod_pai, Nome_pai FROM Pais ORDER BY Nome_pai"));
    while (q.next())
        itens.append({q.value(0), q.value(1).toString()});
    return itens;
}

QString siglaEstado(const QVariant &codEst)
{
    return DMQ->getUFEstado(codEst.isNull() ? QString() : codEst.toString());
}
