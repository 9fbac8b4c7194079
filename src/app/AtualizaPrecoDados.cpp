/*
 * Raises or lowers the whole price list in proportion to one reference product. The preview table
 * is given its fields, loaded from Produtos, rescaled in memory with the ratios of new to old
 * reference prices, and finally written back. The database is changed only in that last step, so a
 * preview can be dropped without effect.
 */
#include "app/AtualizaPrecoDados.h"

#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/TrimBlanks.h"

using platform::Currency;
using platform::FieldType;

namespace {

// The preview's fields and the product columns they come from and go to.
const char *const kCampos[kNumPrecosProporcionais] = {"final", "v25", "v42", "v50"};
// Matched to kCampos by position: entry i of both, of the titles and of the price arrays is the
// same price. A reordering must be made in all of them and in the SELECT of LerProdutoReferencia.
const char *const kColunas[kNumPrecosProporcionais] = {"Venda", "V25", "V42", "V50"};

} // namespace

// Returns nothing when the product code does not exist. A price may be missing on its own, which
// CalcularFatores then treats as zero.
std::optional<ProdutoReferencia> LerProdutoReferencia(int codigo)
{
    QSqlQuery q =
        platform::exec(QStringLiteral("SELECT DESC_PRO, Venda, V25, V42, V50 FROM Produtos WHERE Cod_pro = ?"),
                       {codigo});
    if (!q.next())
        return std::nullopt;
    ProdutoReferencia p;
    p.codigo = codigo;
    p.descricao = platform::trimBlanks(q.value(0).toString());
    // Column 0 is the description, so price i is in column i + 1.
    for (int i = 0; i < kNumPrecosProporcionais; ++i)
        p.precos[i] = Currency::fromVariant(q.value(i + 1));
    return p;
}

void PrepararPrevia(platform::MemTable &previa)
{
    QList<platform::MemTable::Field> campos{
        {QStringLiteral("cod_pro"), QStringLiteral("Código"), FieldType::Integer, 0, {}, false, 60, {}},
        // The column's own length: a longer description must not be refused from the list.
        {QStringLiteral("desc_pro"), QStringLiteral("Produto"), FieldType::Text, 255, {}, false, 260, {}},
    };
    const char *const titulos[kNumPrecosProporcionais] = {"$ Final", "25%", "42%", "50%"};
    for (int i = 0; i < kNumPrecosProporcionais; ++i)
        campos << platform::MemTable::Field{
            QLatin1String(kCampos[i]), QString::fromUtf8(titulos[i]), FieldType::Currency, 0, {}, true, 80, {}};
    previa.setFields(campos);
}

void ListarProdutos(platform::MemTable &previa)
{
    // The aliases repeat the field names set by PrepararPrevia. The code settles the order of
    // products with equal descriptions.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT Cod_pro AS cod_pro, DESC_PRO AS desc_pro, Venda AS final, "
                                                "V25 AS v25, V42 AS v42, V50 AS v50 FROM Produtos "
                                                "ORDER BY DESC_PRO COLLATE PTBR, Cod_pro"));
    previa.load(q);
}

Fatores CalcularFatores(const ProdutoReferencia &referencia, const std::array<Currency, kNumPrecosProporcionais> &novos)
{
    Fatores f;
    f.referencia = referencia.codigo;
    f.novo = novos;
    for (int i = 0; i < kNumPrecosProporcionais; ++i) {
        f.antigo[i] = referencia.precos[i].value_or(Currency());
        // Old prices serve as divisors in the preview, so zero or missing ones are flagged. The
        // test for a negative value keeps the first such index instead of the last.
        if (f.antigo[i].isZero() && f.semPrecoAnterior < 0)
            f.semPrecoAnterior = i;
    }
    return f;
}

// Scales the prices currently in the table, so a second run compounds: with a reference going from
// 100.00 to 110.00, an 80.00 price becomes 88.00, then 96.80. Load the list again before another
// preview. Returns the description of the first product with a price too large to hold.
QString VisualizarAtualizacao(platform::MemTable &previa, const Fatores &fatores)
{
    QString grandeDemais;
    for (int row = 0; row < previa.rowCount(); ++row) {
        const bool referencia = previa.value(row, QStringLiteral("cod_pro")).toInt() == fatores.referencia;
        std::array<QVariant, kNumPrecosProporcionais> precos;
        bool cabe = true;
        for (int i = 0; i < kNumPrecosProporcionais; ++i) {
            precos[i] = previa.value(row, QLatin1String(kCampos[i]));
            // The reference product takes the typed prices as they are, including one it did not
            // have before.
            if (referencia) {
                precos[i] = QVariant::fromValue(fatores.novo[i]);
                continue;
            }
            if (precos[i].isNull())
                continue; // a product without that price stays without
            // One rounding of the exact proportion: a factor rounded first can move a price a cent.
            const std::optional<Currency> novo =
                precos[i].value<Currency>().scaledBy(fatores.novo[i], fatores.antigo[i], i == 0 ? 0 : 2);
            if (!novo) {
                cabe = false;
                break;
            }
            precos[i] = QVariant::fromValue(*novo);
        }
        // The new prices are written only when they all fit, so a product that overflows keeps its
        // old prices complete rather than a mixture.
        if (!cabe) {
            if (grandeDemais.isEmpty())
                grandeDemais = previa.value(row, QStringLiteral("desc_pro")).toString();
            continue;
        }
        for (int i = 0; i < kNumPrecosProporcionais; ++i)
            previa.setValue(row, QLatin1String(kCampos[i]), precos[i]);
    }
    return grandeDemais;
}

// Writes each row of the table, changed or not, and a missing price goes back as NULL. Parameters
// follow the order of kCampos with the product code last, matching the question marks built from
// kColunas.
void SalvarPrecosProporcionais(const platform::MemTable &previa)
{
    QStringList sets;
    for (const char *c : kColunas)
        sets << QLatin1String(c) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE Produtos SET %1 WHERE Cod_pro = ?").arg(sets.join(QStringLiteral(", ")));
    // One transaction spans the whole list, and commit() is reached only after the last row, so
    // products are not left partly at new and partly at old prices.
    platform::Transaction t;
    for (int row = 0; row < previa.rowCount(); ++row) {
        QVariantList params;
        for (const char *c : kCampos) {
            const QVariant v = previa.value(row, QLatin1String(c));
            params << (v.isNull() ? QVariant() : v.value<Currency>().toVariant());
        }
        params << previa.value(row, QStringLiteral("cod_pro"));
        platform::exec(sql, params);
    }
    t.commit();
}
