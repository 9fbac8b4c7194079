/*
 * Answers how many characters a text column may hold, from one constant table of table, column and
 * length. Lookups go through a hash built from that table on first use, under keys that ignore
 * case, while columnLengths exposes the raw entries in the order written. Both read the same
 * array, so a changed length needs editing in one row only.
 */
#include "data/ColumnLengths.h"

#include <QHash>

namespace {

// Text(n) of every table; the tables of the base file carry the same lengths as notes in
// db/base.sql (a test holds the two together). Memo columns have no entry.
// clang-format off
constexpr ColumnLength kLengths[] = {
    // customers and network
    {"Cliente", "nome", 50}, {"Cliente", "endereco", 50}, {"Cliente", "cidade", 50},
    {"Cliente", "telefone", 30}, {"Cliente", "obs", 100}, {"Cliente", "profissao", 50},
    {"Cliente", "fonepro", 20}, {"Cliente", "celular", 20}, {"Cliente", "email", 50},
    {"Cliente", "conjuge", 50}, {"Cliente", "Filhos", 70}, {"Cliente", "indicadapor", 50},
    {"Cliente", "Sexo", 1}, {"Cliente", "TipoCorpo", 1}, {"Cliente", "cep", 9},
    {"Cliente", "bairro", 50}, {"Cliente", "uf", 2},
    {"Acompanhamento", "obs", 100},
    {"PesoIdeal", "Tipo", 1}, {"PesoIdeal", "Sexo", 1},
    {"IMC", "DescIMC", 50},
    {"Fotos", "descricao", 240}, {"Fotos", "NomeArq", 240}, {"Fotos", "arquivo", 240},
    {"INDICACAO", "NOME", 50}, {"INDICACAO", "TELEFONE", 20}, {"INDICACAO", "OBS", 50},
    {"INDICACAO", "Endereco", 100}, {"INDICACAO", "Celular", 20},
    {"Situacao", "DESC_SIT", 50},
    {"Cidade", "Nome_cid", 50},
    {"Equipe", "id", 10}, {"Equipe", "nome", 50}, {"Equipe", "endereco", 50}, {"Equipe", "CEP", 9},
    {"Equipe", "cidade", 50}, {"Equipe", "telefone", 30}, {"Equipe", "obs", 100},
    {"Equipe", "profissao", 50}, {"Equipe", "fonepro", 20}, {"Equipe", "celular", 20},
    {"Equipe", "email", 50}, {"Equipe", "conjuge", 50}, {"Equipe", "Filhos", 70},
    {"Equipe", "1PatrocinadorID", 10}, {"Equipe", "1PatrocinadorNome", 50},
    {"Equipe", "2PatrocinadorID", 10}, {"Equipe", "2PatrocinadorNome", 50},
    {"Equipe", "supervisorID", 10}, {"Equipe", "supervisorNome", 50},
    {"KVZ", "LOCAL_KVZ", 250},
    {"DiaLigacao", "desc_dia", 100}, {"DiaLigacao", "NomePostal", 200}, {"DiaLigacao", "EndPostal", 200},
    // sales, stock and money
    {"Produtos", "DESC_PRO", 255}, {"Produtos", "codquorv", 5},
    {"TipoProduto", "desc_tpr", 50},
    {"TipoVenda", "desc_tpv", 30}, {"TipoVenda", "campo_tpv", 10},
    {"Compra", "Obs", 255},
    {"Precos", "COD_PRO", 4}, {"Precos", "UF_EST", 2},
    {"QuorvaCash", "ObsOrigem", 200}, {"QuorvaCash", "ObsDestino", 200},
    {"Cheque", "Banco", 3}, {"Cheque", "Agencia", 20}, {"Cheque", "Conta", 20}, {"Cheque", "Cheque", 6},
    {"Cheque", "Nome", 50}, {"Cheque", "Destino", 50},
    {"BANCO", "DESC_BAN", 50},
    {"Conta", "desc_con", 50},
    {"Meses", "nome_mes", 20},
    {"GrupoHis", "DESC_GRU", 50},
    {"Historico", "DESC_HIS", 50},
    {"Origem", "DESC_ORI", 50},
    // collection slips, configuration and dictionary
    {"CONTADOC", "AGENCIA_CON", 10}, {"CONTADOC", "NUMCONTA_CON", 10}, {"CONTADOC", "TITULAR_CON", 80},
    {"CONTADOC", "INSTRUCAO_CON", 250}, {"CONTADOC", "DVNROAGENCIA_CON", 2},
    {"CONTADOC", "DVNROCONTA_CON", 2}, {"CONTADOC", "TIPOCONTA_CON", 1}, {"CONTADOC", "CARTCED_CCB", 10},
    {"CONTADOC", "LOCALCOB_CCB", 100},
    {"DOC", "DESC_DOC", 150}, {"DOC", "COD_SDC", 1}, {"DOC", "DVNOSSONRO_DOC", 2},
    {"CONFIG", "id", 9}, {"CONFIG", "NOME", 100}, {"CONFIG", "email", 50}, {"CONFIG", "endereco", 50},
    {"CONFIG", "cidade", 50}, {"CONFIG", "cep", 9}, {"CONFIG", "desconto", 10},
    {"CONFIG", "telefone", 50}, {"CONFIG", "site", 50},
    {"Pais", "Nome_pai", 100},
    {"Estado", "nome_est", 100}, {"Estado", "uf_est", 2},
    {"Traducao", "TextoOri", 200}, {"Traducao", "TextoTra", 200},
};
// clang-format on

QString key(const QString &table, const QString &column) { return (table + QLatin1Char('.') + column).toCaseFolded(); }

} // namespace

// Builds the same folded key for the question as for the entries: ("CLIENTE", "Nome") becomes
// "cliente.nome" and finds 50, the length written for ("Cliente", "nome").
int columnLength(const QString &table, const QString &column)
{
    // The static is filled once, by the first call, and C++ makes that initialisation wait for
    // itself when threads race; later calls only read it.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        // Two entries that differ only in case share a key, and the later one would replace the
        // earlier, so a column should stand in the table once.
        for (const ColumnLength &c : kLengths)
            h.insert(key(QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.length);
        return h;
    }();
    // The 0 for an unknown column means "no length known", not "no characters allowed"; a caller
    // must test for it before using the number as a limit. A misspelt name gives the same 0,
    // without any error.
    return byName.value(key(table, column), 0);
}

// The span points straight into the constant array, which lives for the whole run, so the caller
// may keep it and owns nothing.
std::span<const ColumnLength> columnLengths() { return kLengths; }
