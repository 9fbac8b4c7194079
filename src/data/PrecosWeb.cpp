/*
 * Brings the supplier's price list into the local database. BaixarPrecos runs the chain: download
 * under a temporary name, read Produtos and Precos into memory, put the file in the local one's
 * place, then pass both tables to ImportarPrecos. Checking is kept apart from writing: lerProdutos
 * and lerPrecos turn raw rows into structs or throw ErroJet, and gravarProdutos and gravarPrecos
 * write those structs without checking them again. The supplier's code links the two tables:
 * Precos holds it in COD_PRO, Produtos in codquorv beside a local number, Cod_pro.
 */
#include "data/PrecosWeb.h"

#include "data/ColumnLengths.h"
#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Download.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <filesystem>

using platform::Currency;

namespace {

const QString kSemConexao = QStringLiteral("Não foi possível conectar na Base de Dados da Intenet.");

// Opens the downloaded file in place of LeitorJet when set; empty, BaixarPrecos uses LeitorJet.
std::function<std::unique_ptr<FontePrecos>(const QString &)> g_abrirFonte;

// The eleven prices of the list, in the local table's column names.
const char *const kColunasPreco[] = {"Venda", "V25", "V30", "V35",   "V38",   "V40",
                                     "V41",   "V42", "V50", "PBASE", "PPONTO"};

// Columns are resolved once per table, before its rows are read, so a list that lacks one is
// refused by name even when it has no rows.
int exigeColuna(const TabelaJet &t, const QString &tabela, const QString &coluna)
{
    const int c = t.coluna(coluna);
    if (c < 0)
        throw ErroJet(QStringLiteral("a tabela %1 não tem a coluna %2").arg(tabela, coluna));
    return c;
}

QString texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    // A code stored as a double must come out without a decimal tail to match the local text:
    // 1234.0 gives "1234". Fifteen digits leave out the noise of binary fractions.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

const int kTamanhoCodigo = columnLength(QStringLiteral("Produtos"), QStringLiteral("codquorv"));

// The supplier's code as text, trimmed: the link to Produtos.codquorv.
QString codigo(const QVariant &v, const QString &tabela)
{
    QString c = texto(v);
    if (c.isEmpty())
        throw ErroJet(QStringLiteral("um produto da tabela %1 não tem código").arg(tabela));
    if (c.size() > kTamanhoCodigo)
        throw ErroJet(QStringLiteral("o código \"%1\" da tabela %2 tem mais de %3 caracteres")
                          .arg(c, tabela)
                          .arg(kTamanhoCodigo));
    return c;
}

// A text of the file held to the length of the local column it goes to.
QString cabeNaColuna(const QString &t, const QString &tabela, const QString &coluna, const QString &cod)
{
    const int n = columnLength(tabela, coluna);
    // A length of zero or less means no limit is applied.
    if (n > 0 && t.size() > n)
        throw ErroJet(QStringLiteral("o texto %1 do produto %2 tem mais de %3 caracteres").arg(coluna, cod).arg(n));
    return t;
}

// A price as exact money kept to four decimals; NULL (libmdb's empty text too) stays NULL.
std::optional<Currency> preco(const QVariant &v, const QString &coluna, const QString &cod)
{
    if (v.isNull())
        return std::nullopt;
    // Money is taken as it is, before the switch, because a trip through double could lose its
    // exactness.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    const auto recusa = [&] {
        return ErroJet(QStringLiteral("o preço %1 do produto %2 não é um número").arg(coluna, cod));
    };
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return Currency::fromUnits(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 1e12)
            throw recusa();
        return Currency::fromDouble(d);
    }
    default: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        // Text in the file's own notation: a decimal point, no grouping.
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 1e12 || t.contains(QLatin1Char(',')))
            throw recusa();
        // The double served for the checks; the value comes from the text itself where parse
        // accepts it, and from the double otherwise.
        return Currency::parse(t).value_or(Currency::fromDouble(d));
    }
    }
}

qint64 inteiro(const QVariant &v, const QString &coluna, const QString &cod)
{
    bool ok = false;
    // A NULL leaves `ok` false and is refused like bad text, so a caller that allows NULL, or
    // wants its own message for it, must test for it first.
    const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
    if (!ok)
        throw ErroJet(QStringLiteral("a coluna %1 do produto %2 não é um número inteiro").arg(coluna, cod));
    return n;
}

struct LinhaPreco {
    QString cod;
    QString uf;
    qint64 pais = 0;
    QVariantList valores; // kColunasPreco order, rounded to cents, NULL kept
};

QList<LinhaPreco> lerPrecos(const TabelaJet &t)
{
    const QString tabela = QStringLiteral("Precos");
    const int cCod = exigeColuna(t, tabela, QStringLiteral("COD_PRO"));
    const int cUf = exigeColuna(t, tabela, QStringLiteral("UF_EST"));
    const int cPai = exigeColuna(t, tabela, QStringLiteral("COD_PAI"));
    QList<int> cPrecos;
    for (const char *c : kColunasPreco)
        cPrecos << exigeColuna(t, tabela, QLatin1String(c));
    QList<LinhaPreco> out;
    out.reserve(t.linhas.size());
    for (const QVariantList &r : t.linhas) {
        LinhaPreco p;
        // Read first because the later errors name the product by this code.
        p.cod = codigo(r.at(cCod), tabela);
        p.uf = cabeNaColuna(texto(r.at(cUf)), tabela, QStringLiteral("UF_EST"), p.cod);
        if (p.uf.isEmpty())
            throw ErroJet(QStringLiteral("o preço do produto %1 não tem estado").arg(p.cod));
        // State and COD_PAI belong to the conflict key of gravarPrecos. SQLite treats NULLs in a
        // unique key as distinct, so a row with a NULL there would not meet its earlier copy and
        // update it.
        if (r.at(cPai).isNull())
            throw ErroJet(QStringLiteral("o preço do produto %1 não tem país").arg(p.cod));
        p.pais = inteiro(r.at(cPai), QStringLiteral("COD_PAI"), p.cod);
        for (int i = 0; i < cPrecos.size(); ++i) {
            const std::optional<Currency> v = preco(r.at(cPrecos.at(i)), QLatin1String(kColunasPreco[i]), p.cod);
            // The local copy keeps the list's prices rounded to cents.
            p.valores << (v ? v->roundedToCents().toVariant() : QVariant());
        }
        out << p;
    }
    return out;
}

struct ProdutoNovo {
    QString cod;
    QVariant desc, pontos, tipo;
};

QList<ProdutoNovo> lerProdutos(const TabelaJet &t)
{
    const QString tabela = QStringLiteral("Produtos");
    const int cCod = exigeColuna(t, tabela, QStringLiteral("COD_PRO"));
    const int cDesc = exigeColuna(t, tabela, QStringLiteral("DESC_PRO"));
    const int cPontos = exigeColuna(t, tabela, QStringLiteral("Pontos"));
    const int cTipo = exigeColuna(t, tabela, QStringLiteral("cod_tpr"));
    const int cPai = exigeColuna(t, tabela, QStringLiteral("COD_PAI"));
    QList<ProdutoNovo> out;
    QSet<QString> vistos;
    for (const QVariantList &r : t.linhas) {
        bool paisOk = false;
        // Rows with another COD_PAI, or with NULL or text that is no number, are skipped before
        // their code is checked, so a bad code among them does not refuse the file. lerPrecos, by
        // contrast, keeps rows of any COD_PAI.
        if (r.at(cPai).toLongLong(&paisOk) != 1 || !paisOk)
            continue;
        ProdutoNovo p;
        p.cod = codigo(r.at(cCod), tabela);
        // The first row of a code wins. gravarProdutos relies on this: it does not add the codes
        // it inserts to its own set, so a repeated one would be inserted twice.
        if (vistos.contains(p.cod))
            continue;
        vistos.insert(p.cod);
        if (!r.at(cDesc).isNull())
            p.desc = cabeNaColuna(r.at(cDesc).toString(), tabela, QStringLiteral("DESC_PRO"), p.cod);
        // Points borrow the number checks of preco, then leave as a plain double: dividing by
        // Scale undoes the fixed-point form. A NULL leaves `pontos` null.
        if (const std::optional<Currency> pts = preco(r.at(cPontos), QStringLiteral("Pontos"), p.cod))
            p.pontos = double(pts->raw()) / Currency::Scale;
        if (!r.at(cTipo).isNull())
            p.tipo = inteiro(r.at(cTipo), QStringLiteral("cod_tpr"), p.cod);
        out << p;
    }
    return out;
}

void gravarProdutos(const QList<ProdutoNovo> &novos)
{
    platform::Transaction t;
    // The local codes in one read: new products get consecutive codes above the highest.
    QSet<QString> locais;
    QSqlQuery q = platform::exec(QStringLiteral("SELECT codquorv FROM Produtos WHERE codquorv IS NOT NULL"));
    while (q.next())
        locais.insert(q.value(0).toString());
    // Read inside the transaction and then counted here, without a query per product: with 120 as
    // the highest Cod_pro, two new products get 121 and 122. A skipped product uses up no number.
    int proximo = ProximoCodigoProduto();
    platform::PreparedStatement inserir(QStringLiteral("INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, Pontos, "
                                                       "cod_tpr) VALUES (?, ?, ?, ?, ?)"));
    for (const ProdutoNovo &p : novos) {
        // A product already known locally is left untouched, its description, points and type
        // included; only its prices follow the list.
        if (locais.contains(p.cod))
            continue;
        inserir.run({proximo++, p.cod, p.desc, p.pontos, p.tipo});
    }
    t.commit();
}

void gravarPrecos(const QList<LinhaPreco> &linhas)
{
    QStringList cols, marks, sets;
    for (const char *c : kColunasPreco) {
        const QString n = QLatin1String(c);
        cols << n;
        marks << QStringLiteral("?");
        // `excluded` is SQLite's name for the row that could not be inserted. A NULL price in the
        // list therefore replaces a local price, while local rows absent from the list stay as
        // they are.
        sets << n + QStringLiteral(" = excluded.") + n;
    }
    const QString sql = QStringLiteral("INSERT INTO Precos (COD_PRO, UF_EST, COD_PAI, %1) VALUES (?, ?, ?, %2) "
                                       "ON CONFLICT (COD_PRO, UF_EST, COD_PAI) DO UPDATE SET %3")
                            .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                                 sets.join(QStringLiteral(", ")));
    platform::Transaction t;
    platform::PreparedStatement gravar(sql);
    for (const LinhaPreco &p : linhas)
        gravar.run(QVariantList{p.cod, p.uf, p.pais} + p.valores);
    t.commit();
}

} // namespace

int ProximoCodigoProduto()
{
    // An empty table gives 1, as MAX is then NULL.
    return platform::scalar(QStringLiteral("SELECT COALESCE(MAX(Cod_pro), 0) + 1 FROM Produtos")).toInt();
}

void ImportarProdutos(const TabelaJet &produtos) { gravarProdutos(lerProdutos(produtos)); }

TabelasPreco LerTabelasPreco(FontePrecos &fonte)
{
    // Both tables are asked for in one call, so LeitorJet runs its reader once and the two come
    // from the same reading. The indexes below follow the order of the names.
    const QList<TabelaJet> t = fonte.lerTabelas({QStringLiteral("Produtos"), QStringLiteral("Precos")});
    return {t.at(0), t.at(1)};
}

void ImportarPrecos(const TabelasPreco &tabelas)
{
    // Every row checked before the first write: a refused file changes nothing.
    const QList<ProdutoNovo> novos = lerProdutos(tabelas.produtos);
    const QList<LinhaPreco> linhas = lerPrecos(tabelas.precos);
    // Spans all three steps, so an exception in any of them leaves before this commit.
    // AtualizarPrecosProdutos comes last, once the new products and prices are in place.
    platform::Transaction t;
    gravarProdutos(novos);
    gravarPrecos(linhas);
    AtualizarPrecosProdutos();
    t.commit();
}

// Beside the local file, so that the final rename stays within one folder and need not cross
// volumes.
QString ArquivoPrecosBaixado() { return DMQ->NomeArquivoBdPreco + QStringLiteral(".novo"); }

bool BaixarArquivoPrecos()
{
    const platform::DownloadResult r = platform::downloadToFile(QUrl(DMQ->NomeArquivoBdPrecoInternet),
                                                                ArquivoPrecosBaixado());
    if (!r.ok)
        platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(),
                                    QStringLiteral("Não foi possível fazer o download dos preços.\n") + r.error);
    return r.ok;
}

void BaixarPrecos()
{
    if (!BaixarArquivoPrecos()) {
        platform::dialogs().message(platform::MessageKind::Error, platform::applicationTitle(), kSemConexao);
        return;
    }
    const QString baixado = ArquivoPrecosBaixado();
    const auto recusa = [&](const QString &motivo) {
        QFile::remove(baixado);
        platform::dialogs().message(platform::MessageKind::Error, platform::applicationTitle(),
                                    kSemConexao + QLatin1Char('\n') + motivo);
    };
    // Declared outside the block so that the rows outlive the source, which is destroyed when the
    // block ends, before the rename.
    TabelasPreco tabelas;
    try {
        // The file is read whole and closed before anything is written: left open, it would
        // block the next download's replace on Windows.
        std::unique_ptr<FontePrecos> fonte = g_abrirFonte ? g_abrirFonte(baixado)
                                                          : std::make_unique<LeitorJet>(baixado);
        tabelas = LerTabelasPreco(*fonte);
    } catch (const ErroJet &e) {
        recusa(e.motivo()); // the last good local file stays
        return;
    }
    // Read as a Jet file: now it replaces the local one, in one step.
    std::error_code erro;
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do. With
    // `erro` passed, a failure comes back as a code instead of an exception.
    std::filesystem::rename(QFileInfo(baixado).filesystemFilePath(),
                            QFileInfo(DMQ->NomeArquivoBdPreco).filesystemFilePath(), erro);
    if (erro) {
        recusa(QStringLiteral("Não foi possível gravar \"%1\": %2")
                   .arg(QDir::toNativeSeparators(DMQ->NomeArquivoBdPreco), QString::fromStdString(erro.message())));
        return;
    }
    try {
        ImportarPrecos(tabelas);
    } catch (const ErroJet &e) {
        // The new file has already taken the local one's place, so recusa finds nothing to delete
        // and just shows the reason.
        recusa(e.motivo());
        return;
    } catch (const platform::DbError &e) {
        platform::showErrorBox(e.message());
        return;
    }
    // Reached only after the import is committed: a refused or failed update leaves the earlier
    // date standing.
    DMQ->ArqIni.writeDateTime(QStringLiteral("Atualizacao"), QStringLiteral("Preco"), platform::Clock::now());
    platform::dialogs().message(platform::MessageKind::Information, platform::applicationTitle(),
                                QStringLiteral("Atualização de PREÇOS Concluída."));
}

namespace PrecosTesting {
// Stays in force until the next call; an empty function brings LeitorJet back.
void setFonte(std::function<std::unique_ptr<FontePrecos>(const QString &)> abrir) { g_abrirFonte = std::move(abrir); }
} // namespace PrecosTesting
