// The schema upgrade: a base-form file reaches the current schema with its seed rows; the
// starting states of older and odd files; atomic steps under injected failures; rebuilt tables
// keep every row of the tables that refer to them.
#include "DataModuleFixture.h"
#include "UpgradeSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

using platform::Currency;
using platform::DbError;
using platform::exec;
using platform::scalar;

namespace {

// One table as "columns | indexes | foreign keys". Columns: name, type (CUR = Currency: INTEGER
// marked Currency in the definition), "!" when NOT NULL, "kN" its place in the primary key.
// Indexes: the named ones, "u" when unique. Foreign keys: column->table(column), both actions,
// the constraint's name.
QString describe(const QString &table)
{
    const QString sql =
        scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toString();
    QStringList cols;
    QSqlQuery q = exec(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid"),
                       {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        QString type = q.value(1).toString();
        // Finds this column declared as INTEGER, with or without NOT NULL and PRIMARY KEY, and
        // then a Currency mark: a block comment, or a line comment that may follow the comma. The
        // look-behind keeps a short name from matching the tail of a longer one, so Venda is not
        // found inside DtVenda. The quotes are optional because a name such as 1PatrocinadorID can
        // only be declared quoted.
        const QRegularExpression cur(
            QStringLiteral(
                R"re((?<![\w"])"?%1"?\s+INTEGER\b(?:\s+NOT\s+NULL)?(?:\s+PRIMARY\s+KEY)?\s*(?:/\*\s*Currency|,?[ \t]*--[ \t]*Currency))re")
                .arg(QRegularExpression::escape(name)),
            QRegularExpression::CaseInsensitiveOption);
        // Only an INTEGER column can turn into CUR, so the Pontos column of Produtos, a REAL,
        // keeps its plain type.
        if (type == QStringLiteral("INTEGER") && cur.match(sql).hasMatch())
            type = QStringLiteral("CUR");
        QString c = name + QLatin1Char(' ') + type;
        if (q.value(2).toInt())
            c += QLatin1Char('!');
        // pk is 0 outside the primary key and otherwise counts from 1, so the second column of a
        // composite key reads "k2".
        if (q.value(3).toInt())
            c += QStringLiteral(" k") + q.value(3).toString();
        cols << c;
    }
    QStringList idx;
    // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out the automatic ones behind
    // PRIMARY KEY and UNIQUE constraints, whose names SQLite chooses.
    q = exec(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"),
             {table});
    while (q.next()) {
        // An index on an expression has no column name to report, so its entry is empty: that is
        // why the schema below lists "IxClienteAniver()".
        const QStringList ic = upgradeColumn(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                             {q.value(0).toString()});
        idx << QStringLiteral("%1%2(%3)")
                   .arg(q.value(0).toString(), q.value(1).toInt() ? QStringLiteral(" u") : QString(),
                        ic.join(QLatin1Char(',')));
    }
    QStringList fks;
    q = exec(QStringLiteral("SELECT \"from\", \"table\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?) "
                            "ORDER BY \"from\""),
             {table});
    while (q.next()) {
        const QString from = q.value(0).toString();
        const QRegularExpression named(
            QStringLiteral(R"re(CONSTRAINT\s+(\w+)\s+(?:FOREIGN\s+KEY\s*\(\s*%1\s*\)|REFERENCES))re").arg(from),
            QRegularExpression::CaseInsensitiveOption);
        QString name;
        // A column constraint names itself just before REFERENCES on that column's line.
        for (const QRegularExpressionMatch &m : named.globalMatch(sql)) {
            // The table form holds the column name in the match itself. The column form does not,
            // so the 40 characters before the match are searched too; a constraint placed further
            // from its column would be listed without a name. When several matches fit, the last
            // one wins.
            if (m.captured(0).contains(from, Qt::CaseInsensitive)
                || sql.mid(qMax<qsizetype>(0, m.capturedStart(0) - 40), 40).contains(from, Qt::CaseInsensitive))
                name = m.captured(1);
        }
        fks << QStringLiteral("%1->%2(%3) %4/%5 %6")
                   .arg(from, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), name);
    }
    // The separators are written even around an empty part. A table without named indexes and
    // foreign keys ends in " |  | ", and the expected texts must carry the same blanks.
    return cols.join(QStringLiteral(", ")) + QStringLiteral(" | ") + idx.join(QStringLiteral(", "))
           + QStringLiteral(" | ") + fks.join(QStringLiteral(", "));
}

// Update action and delete action in the order describe() prints them. Each foreign key in kSchema
// uses this pair.
const char *const kCascade = "CASCADE/CASCADE";

// The description has the layout that describe() returns, with %1 standing for kCascade until the
// data function fills it in. The entries of kSchema must stay in case-insensitive order of the
// table name, because onlyTheCurrentTables() compares them with a list sorted that way.
struct Expected {
    const char *table;
    const char *description;
};

// The current schema: the tables of the data model with every column, key, index and cascade.
const Expected kSchema[] = {
    {"Acompanhamento", "Data TEXT! k1, cod_cli INTEGER! k2, Peso CUR, Cintura CUR, Coxa CUR, Braco CUR, Quadril CUR, "
                       "Busto CUR, obs TEXT | IxAcompanhamentoCli(cod_cli) | cod_cli->Cliente(cod_cli) %1 FKCliente"},
    {"AdmFinanceira", "id_adm INTEGER k1, COD_ORI INTEGER, cod_his INTEGER, data TEXT, Valor CUR | "
                      "IxAdmFinanceiraData(data), IxAdmFinanceiraHistorico(cod_his), IxAdmFinanceiraOrigem(COD_ORI) | "
                      "COD_ORI->Origem(COD_ORI) %1 FKOrigem, cod_his->Historico(COD_HIS) %1 FKHistorico"},
    {"BANCO", "COD_BAN INTEGER! k1, DESC_BAN TEXT |  | "},
    {"Cheque", "id INTEGER k1, cod_cli INTEGER, Banco TEXT, Agencia TEXT, Conta TEXT, Cheque TEXT, Emissao TEXT, "
               "Vencimento TEXT, Valor CUR, Nome TEXT, Destino TEXT | IxChequeVencimento(Vencimento) | "},
    {"Cidade", "cod_cid INTEGER! k1, Nome_cid TEXT |  | "},
    {"Cliente", "cod_cli INTEGER! k1, nome TEXT, dataini TEXT, mperda INTEGER, mmanter INTEGER, aniver TEXT, "
                "endereco TEXT, cidade TEXT, telefone TEXT, obs TEXT, dataapre TEXT, profissao TEXT, fonepro TEXT, "
                "celular TEXT, email TEXT, conjuge TEXT, anivercasamento TEXT, Filhos TEXT, indicadapor TEXT, "
                "PesoAtual CUR, PesoDesejado INTEGER, MesesEliminar INTEGER, MesesManter INTEGER, Altura CUR, "
                "Sexo TEXT, TipoCorpo TEXT, cep TEXT, bairro TEXT, uf TEXT, IMAGEM_ANTES_PRO BLOB, "
                "IMAGEM_DEPOIS_PRO BLOB | IxClienteAniver(), IxClienteAniverCasamento() | "},
    {"Compra", "id_com INTEGER! k1, data TEXT, npedido INTEGER, Obs TEXT |  | "},
    {"CONFIG", "id TEXT, NOME TEXT, email TEXT, endereco TEXT, cidade TEXT, cep TEXT, desconto TEXT, telefone TEXT, "
               "site TEXT, Atualizacao INTEGER, Usar_QC INTEGER, Valor_Indi_QC CUR, DiasValidade_QC INTEGER, "
               "cod_est INTEGER |  | "},
    {"Conta", "cod_con INTEGER! k1, desc_con TEXT |  | "},
    {"CONTADOC", "COD_CON INTEGER! k1, COD_BAN INTEGER, AGENCIA_CON TEXT, NUMCONTA_CON TEXT, TITULAR_CON TEXT, "
                 "INSTRUCAO_CON TEXT, NROAGENCIA_CON INTEGER, DVNROAGENCIA_CON TEXT, NROCONTA_CON INTEGER, "
                 "DVNROCONTA_CON TEXT, TIPOCONTA_CON TEXT, CARTCED_CCB TEXT, CODCARTCOB_CCB INTEGER, "
                 "LOCALCOB_CCB TEXT, NROCONVENIO_CCB INTEGER, ACRESCIMO_CON CUR |  | "},
    {"DCOMPRA", "ID_COM INTEGER! k1, COD_PRO INTEGER! k2, QTD INTEGER, Custo CUR |  | "},
    {"DiaLigacao", "dia INTEGER! k1, desc_dia TEXT, cod_tpr INTEGER! k2, NomePostal TEXT, EndPostal TEXT |  | "},
    {"DOC", "ID_DOC INTEGER! k1, DESC_DOC TEXT, COD_CON INTEGER, COD_CLI INTEGER, COD_SDC TEXT, DTEMISS_DOC TEXT, "
            "DT_DOC TEXT, DTPAG_DOC TEXT, VALORCOB_DOC CUR, VALORPAG_DOC CUR, ACRESC_DOC CUR, "
            "PREFNOSSONRO_DOC INTEGER, NOSSONRO_DOC INTEGER, DVNOSSONRO_DOC TEXT, PARCELA_DOC INTEGER, "
            "PARCELAS_DOC INTEGER | IxDOCCliente(COD_CLI), IxDOCConta(COD_CON), IxDOCVencimento(DT_DOC) | "
            "COD_CLI->Cliente(cod_cli) %1 FKClienteDOC, COD_CON->CONTADOC(COD_CON) %1 FKContaDOC"},
    {"DVENDA", "ID_VEN INTEGER!, COD_PRO INTEGER!, QTD INTEGER, Custo CUR, Venda CUR, DtVenda TEXT, DtPrevisao TEXT, "
               "DtEntrega TEXT, QC_VEN CUR | ChaveDVenda u(ID_VEN,COD_PRO,DtPrevisao), "
               "IxDVendaEntrega(DtEntrega,DtPrevisao) | "},
    {"Equipe", "id TEXT! k1, nome TEXT, dataini TEXT, aniver TEXT, endereco TEXT, CEP TEXT, cidade TEXT, "
               "telefone TEXT, obs TEXT, dataapre TEXT, indicadapor INTEGER, profissao TEXT, fonepro TEXT, "
               "celular TEXT, email TEXT, conjuge TEXT, anivercasamento TEXT, Filhos TEXT, 1PatrocinadorID TEXT, "
               "1PatrocinadorNome TEXT, 2PatrocinadorID TEXT, 2PatrocinadorNome TEXT, supervisorID TEXT, "
               "supervisorNome TEXT | IxEquipeAniver(), IxEquipeContrato() | "},
    {"Estado", "cod_est INTEGER! k1, nome_est TEXT, cod_pai INTEGER, uf_est TEXT | IxEstadoPais(cod_pai) | "
               "cod_pai->Pais(cod_pai) %1 FKPaisQC"},
    {"Fotos", "COD_CLI INTEGER! k1, ORDEM INTEGER! k2, data TEXT, descricao TEXT, NomeArq TEXT, arquivo TEXT |  | "
              "COD_CLI->Cliente(cod_cli) %1 FKClienteFoto"},
    {"GrupoHis", "COD_GRU INTEGER! k1, DESC_GRU TEXT |  | "},
    {"Historico", "COD_HIS INTEGER! k1, COD_GRU INTEGER, DESC_HIS TEXT | IxHistoricoGrupo(COD_GRU) | "
                  "COD_GRU->GrupoHis(COD_GRU) %1 FKGrupo"},
    {"IMC", "Ordem INTEGER! k1, IMCIni INTEGER, IMCFim INTEGER, DescIMC TEXT |  | "},
    {"INDICACAO", "COD_CLI INTEGER! k1, ORDEM INTEGER! k2, NOME TEXT, TELEFONE TEXT, OBS TEXT, COD_SIT INTEGER, "
                  "cod_cid INTEGER, Endereco TEXT, Celular TEXT | IxIndicacaoCidade(cod_cid) | "
                  "cod_cid->Cidade(cod_cid) %1 FKCidade"},
    {"KVZ", "COD_KVZ INTEGER! k1, LOCAL_KVZ TEXT, OBS_KVZ TEXT, CONVIDADOS_KVZ INTEGER, CLIENTES_KVZ INTEGER, "
            "NUTRI_LUCRO_FECHADO CUR, NUTRI_PONTOS_FECHADO CUR, NUTRI_LUCRO_ACESSO CUR, NUTRI_PONTOS_ACESSO CUR, "
            "DATA_KVZ TEXT, DATACAD_KVZ TEXT |  | "},
    {"Meses", "cod_mes INTEGER! k1, nome_mes TEXT |  | "},
    {"Movimento", "cod_con INTEGER! k1, data TEXT! k2, mes INTEGER, Ano INTEGER, Valor CUR, Pontos CUR |  | "},
    {"OBSDOC", "COD_TPC INTEGER! k1, TEXTO TEXT |  | "},
    {"Origem", "COD_ORI INTEGER! k1, DESC_ORI TEXT |  | "},
    {"Pais", "cod_pai INTEGER! k1, Nome_pai TEXT |  | "},
    {"PdoUso", "ORDEM INTEGER! k1, Kgi INTEGER, Kgf INTEGER, MesesPerder INTEGER, MesesManter INTEGER |  | "},
    {"PesoIdeal", "Altura CUR!, Tipo TEXT!, Sexo TEXT!, AlturaIni CUR, AlturaFim CUR, PesoIni CUR, PesoFim CUR | "
                  "ChavePesoIdeal u(Altura,Tipo,Sexo) | "},
    {"Precos", "COD_PRO TEXT! k1, UF_EST TEXT! k2, COD_PAI INTEGER! k3, Venda CUR, V25 CUR, V30 CUR, V35 CUR, "
               "V38 CUR, V40 CUR, V41 CUR, V42 CUR, v50 CUR, PBASE CUR, PPONTO CUR | IxPrecosUF(UF_EST) | "},
    {"Produtos", "Cod_pro INTEGER! k1, DESC_PRO TEXT, Pontos REAL, Venda CUR, v25 CUR, V42 CUR, v50 CUR, "
                 "estoque INTEGER, estoqueMin INTEGER, codquorv TEXT, cod_tpr INTEGER, V30 CUR, V35 CUR, V38 CUR, "
                 "V40 CUR, V41 CUR, OBS_PRO TEXT, IMAGEM_PRO BLOB |  | "},
    {"QuorvaCash", "Id INTEGER k1, cod_cli INTEGER, CodIndicacao_qc INTEGER, valor_qc CUR, data_qc TEXT, "
                   "valorUsado_qc CUR, ObsOrigem TEXT, ObsDestino TEXT | IxQuorvaCashCliente(cod_cli) | "
                   "cod_cli->Cliente(cod_cli) %1 FKClienteQC"},
    {"Situacao", "COD_SIT INTEGER! k1, DESC_SIT TEXT |  | "},
    {"TipoProduto", "cod_tpr INTEGER! k1, desc_tpr TEXT |  | "},
    {"TipoVenda", "cod_tip INTEGER! k1, desc_tpv TEXT, campo_tpv TEXT |  | "},
    {"Traducao", "id_Tra INTEGER k1, cod_lin INTEGER, TextoOri TEXT, TextoTra TEXT, TextoOriChave TEXT | "
                 "IxTraducao(cod_lin,TextoOriChave) | "},
    {"Venda", "id_ven INTEGER! k1, cod_cli INTEGER, tipo INTEGER, data TEXT | IxVendaCliData(cod_cli,data), "
              "IxVendaData(data) | "},
};

// Catches DbError alone; another exception type passes through to the caller. The message is
// written only when the error came, so a caller that checks its text must first verify the result.
bool throwsDbError(const std::function<void()> &f, QString *message = nullptr)
{
    try {
        f();
    } catch (const DbError &e) {
        if (message)
            *message = e.message();
        return true;
    }
    return false;
}

// Dump of a base-form file after the complete upgrade, built once per run and then reused by the
// rows of the failure test. It opens an UpgradeFolder of its own while it builds, so a caller
// should ask for it before opening the folder it wants to work on.
QString fullyUpgradedDump()
{
    static QString dump;
    // An empty text stands for "not built yet"; a real dump holds at least the schema.
    if (dump.isEmpty()) {
        UpgradeFolder f;
        AtualizarBanco();
        dump = upgradeDump();
    }
    return dump;
}

// The state after the steps up to n on a base-form file.
QString dumpAfter(int n)
{
    // One dump per step number, since many failure rows share the same step and would otherwise
    // repeat the same partial upgrade. Number 0 is the base form before the first step.
    static QMap<int, QString> cache;
    if (!cache.contains(n)) {
        UpgradeFolder f;
        f.upgradeTo(n);
        cache[n] = upgradeDump();
    }
    return cache[n];
}

} // namespace

// Qt Test runs the private slots in this order and calls a function ending in _data before its
// namesake, to fill the rows. The tests build a fresh database each, so they can run singly and in
// any order. What outlives a test is the two dump caches, the injected failure setting and the
// global DMQ, so a test that changes one of the last two has to put it back.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void schemaOfTheCurrentVersion_data();
    void schemaOfTheCurrentVersion();
    void onlyTheCurrentTables();
    void noNamesOfOursInTheStoredSchema();
    void sqliteToolChecksTheUpgradedFile_data();
    void sqliteToolChecksTheUpgradedFile();
    void seedRows();
    void dataModuleStartUpgrades();
    void seedTextsSurviveAsWritten();
    void secondStartChangesNothing();
    void startingStates_data();
    void startingStates();
    void missingSaleLineKeyRefusesEveryStart();
    void injectedFailureLeavesThePreviousVersion_data();
    void injectedFailureLeavesThePreviousVersion();
    void customerRebuildKeepsEveryChildRow();
    void readOnlyFileStopsTheStart();
    void foreignKeysOffRefusedInsideATransaction();
    void priceApply_data();
    void priceApply();
    void stateAbbreviation_data();
    void stateAbbreviation();
};

void TestUpgrade::schemaOfTheCurrentVersion_data()
{
    // clang-format off
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    // The table name is also the row name, so a failure names its table. replace() is used because
    // many descriptions have no %1, which arg() would warn about. "cod_cli->Cliente(cod_cli) %1
    // FKCliente" becomes "cod_cli->Cliente(cod_cli) CASCADE/CASCADE FKCliente", exactly what
    // describe() builds.
    for (const Expected &e : kSchema)
        QTest::newRow(e.table) << QString::fromLatin1(e.table)
                               << QString::fromLatin1(e.description).replace(QStringLiteral("%1"), QLatin1String(kCascade));
    // clang-format on
}

void TestUpgrade::schemaOfTheCurrentVersion()
{
    QFETCH(QString, table);
    QFETCH(QString, expected);
    UpgradeFolder f;
    AtualizarBanco();
    // The version is checked first, so that an upgrade that stopped early is reported as such and
    // not as a difference in some table.
    QCOMPARE(upgradeVersion(), VersaoAtualBanco);
    QCOMPARE(describe(table), expected);
}

void TestUpgrade::onlyTheCurrentTables()
{
    UpgradeFolder f;
    AtualizarBanco();
    QStringList expected;
    for (const Expected &e : kSchema)
        expected << QString::fromLatin1(e.table);
    // An exact list comparison: a table missing from the file fails, and so does a leftover one,
    // such as an old table or the temporary copy of a rebuild. SQLite's own tables are filtered
    // out.
    QCOMPARE(upgradeColumn(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                "ORDER BY name COLLATE NOCASE")),
             expected);
    QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // foreign_key_check returns one row for each reference without a parent, so zero rows means
    // that no seed row or rebuild left an orphan.
    QCOMPARE(upgradeCount(QStringLiteral("pragma_foreign_key_check")), 0);
    // The rebuilds need enforcement off for a while; this proves that it is on again at the end.
    QCOMPARE(scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

// The stored schema names nothing that only this program's connection knows (its collations and
// SQL functions), so that every SQLite program can read, check and repair the file.
void TestUpgrade::noNamesOfOursInTheStoredSchema()
{
    UpgradeFolder f;
    AtualizarBanco();
    // The collations count wherever they appear as whole words, so SQLite's built-in NOCASE
    // passes. DAY, MONTH and YEAR count only before an opening parenthesis, as function calls, so
    // a column with such a name would pass.
    const QRegularExpression ours(QStringLiteral(R"(\b(NOCASE_U|PTBR)\b|\b(DAY|MONTH|YEAR)\s*\()"),
                                  QRegularExpression::CaseInsensitiveOption);
    // Automatic indexes have a NULL sql and nothing to inspect.
    QSqlQuery q = exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    int read = 0;
    while (q.next()) {
        ++read;
        QVERIFY2(!ours.match(q.value(1).toString()).hasMatch(), qPrintable(q.value(0).toString()));
    }
    // Guards against a loop that passes because it read nothing. The 37 tables alone do not reach
    // the limit, so the count also shows that index definitions were read.
    QVERIFY(read > 40);
}

namespace {

// The sqlite3 program on the file: its output, or why it failed.
bool sqliteTool(const QString &file, const QString &sql, QString *output)
{
    // No shell is involved: the SQL travels as one argument and needs no quoting. -bail makes
    // sqlite3 stop at the first error instead of going on with the next statement.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file, sql});
    // A program that could not be started also ends here at once, not only one that runs past the
    // 60 seconds.
    if (!p.waitForFinished(60000)) {
        *output = QStringLiteral("sqlite3 did not finish: ") + p.errorString();
        return false;
    }
    *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    // The exit code tells whether the SQL ran, not whether the file is sound: an integrity check
    // prints its findings as ordinary rows. Callers that check a file must therefore also compare
    // the output with "ok".
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// A base-form file upgraded by the program, and a file that an earlier version left at 40 with
// the dictionary indexed in the program's own collation, upgraded again: the standard sqlite3
// program checks, vacuums, analyses and writes them, and its dump loads into a new file.
void TestUpgrade::sqliteToolChecksTheUpgradedFile_data()
{
    // clang-format off
    QTest::addColumn<bool>("earlierVersion40");
    QTest::newRow("base form") << false;
    QTest::newRow("version 40 with the collated index") << true;
    // clang-format on
}

void TestUpgrade::sqliteToolChecksTheUpgradedFile()
{
    QFETCH(bool, earlierVersion40);
    UpgradeFolder f;
    const QString file = f.folder.databasePath();
    QString out;
    if (earlierVersion40) {
        f.upgradeTo(40);
        // Recreates by hand the index that such a file carries. The rows inserted next get their
        // index entries through this collation, which only the program's own connection has
        // registered.
        exec(QStringLiteral("CREATE INDEX IxTraducao ON Traducao (cod_lin, TextoOri COLLATE NOCASE_U)"));
        for (const auto &[ori, tra] : {std::pair{"Cadastro", "Registro"}, std::pair{"Ação", "Action"}})
            exec(QStringLiteral("INSERT INTO Traducao (cod_lin, TextoOri, TextoTra) VALUES (2, ?, ?)"),
                 {QString::fromUtf8(ori), QString::fromUtf8(tra)});
        // The connection is closed before sqlite3 opens the file, so that the other process finds
        // everything written and no lock held.
        platform::Database::close();
        // The fault this upgrade mends.
        QVERIFY(!sqliteTool(file, QStringLiteral("PRAGMA integrity_check"), &out));
        // The false result alone would also come from a missing sqlite3 program; the collation's
        // name in the output shows that the failure is the intended one.
        QVERIFY2(out.contains(QStringLiteral("NOCASE_U")), qPrintable(out));
    }
    f.start();
    QCOMPARE(upgradeVersion(), VersaoAtualBanco);
    if (earlierVersion40) {
        // The dictionary of the earlier file still translates, by its new key.
        DMQ->Lingua = 2;
        // The two lookups differ from the stored originals in case, in accented capitals and in
        // outer blanks. "AÇÃO" must find "Ação" and " cadastro " must find "Cadastro", which also
        // shows that the upgrade filled the new key for rows that were there before it.
        QCOMPARE(Traduzir(QStringLiteral("AÇÃO")), QStringLiteral("Action"));
        QCOMPARE(Traduzir(QStringLiteral(" cadastro ")), QStringLiteral("Registro"));
        // DMQ is global, so the language goes back to 0 before later tests run.
        DMQ->Lingua = 0;
    }
    platform::Database::close();
    for (const char *sql : {"PRAGMA integrity_check", "PRAGMA quick_check"}) {
        QVERIFY2(sqliteTool(file, QString::fromLatin1(sql), &out), qPrintable(out));
        QCOMPARE(out, QStringLiteral("ok"));
    }
    // Each of these needs the indexes from outside the program: VACUUM and ANALYZE read through
    // them, and the INSERT adds an entry to the dictionary index. One unknown collation would stop
    // them.
    for (const char *sql :
         {"VACUUM", "ANALYZE", "INSERT INTO Traducao (cod_lin, TextoOri, TextoTra) VALUES (2, 'Sair', 'Exit')"}) {
        QVERIFY2(sqliteTool(file, QString::fromLatin1(sql), &out),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(sql), out)));
        // Without its first letter the word matches both "Error" and "error".
        QVERIFY2(!out.contains(QStringLiteral("rror")), qPrintable(out));
    }
    // The rescue of a damaged file: its SQL text read into a new file. (Debian 12's sqlite3
    // fails ".recover" on every file, so the dump stands in for it.)
    QVERIFY2(sqliteTool(file, QStringLiteral(".dump"), &out), qPrintable(out));
    // The file does not exist yet; sqlite3 creates it when the dump is loaded.
    const QString copy = f.folder.file(QStringLiteral("Resgate.qvd"));
    QString reload;
    // The whole dump is passed as a single argument, so it has to stay below the system's limit
    // for argument length. A much larger test file would need standard input instead.
    QVERIFY2(sqliteTool(copy, out, &reload), qPrintable(reload));
    QVERIFY2(sqliteTool(copy, QStringLiteral("PRAGMA integrity_check"), &reload), qPrintable(reload));
    QCOMPARE(reload, QStringLiteral("ok"));
    f.open();
}

void TestUpgrade::seedRows()
{
    UpgradeFolder f;
    AtualizarBanco();
    QCOMPARE(upgradeCount(QStringLiteral("Precos")), 0);
    // 90 rows are 2 sexes with 3 frames and 15 heights each; the grouped query further down checks
    // that split.
    QCOMPARE(upgradeCount(QStringLiteral("PesoIdeal")), 90);
    QCOMPARE(upgradeCount(QStringLiteral("GrupoHis")), 11);
    QCOMPARE(upgradeCount(QStringLiteral("Historico")), 54);
    QCOMPARE(upgradeCount(QStringLiteral("Origem")), 2);
    QCOMPARE(upgradeCount(QStringLiteral("PdoUso")), 12);
    QCOMPARE(upgradeCount(QStringLiteral("IMC")), 7);
    QCOMPARE(upgradeCount(QStringLiteral("Cidade")), 1);
    QCOMPARE(upgradeCount(QStringLiteral("OBSDOC")), 1);
    QCOMPARE(upgradeCount(QStringLiteral("CONTADOC")), 1);
    QCOMPARE(upgradeCount(QStringLiteral("Pais")), 1);
    QCOMPARE(upgradeCount(QStringLiteral("Estado")), 27);
    QCOMPARE(upgradeCount(QStringLiteral("TipoVenda")), 9);
    // Call days exist in two sets told apart by cod_tpr, which is part of the table's key, so the
    // same day can stand in both.
    QCOMPARE(upgradeCount(QStringLiteral("DiaLigacao"), QStringLiteral("WHERE cod_tpr = 2")), 8);
    // The base call days stay as type 1, plus day 150.
    QCOMPARE(upgradeColumn(QStringLiteral("SELECT dia FROM DiaLigacao WHERE cod_tpr = 1 ORDER BY dia")),
             (QStringList{"2", "7", "14", "21", "28", "45", "60", "90", "120", "150"}));
    // The values are joined into one text, and in SQL a single NULL makes the whole text NULL, so
    // this also proves that all four settings are filled. 100000 is the stored form of 10, as
    // Currency keeps four decimals.
    QCOMPARE(upgradeColumn(
                 QStringLiteral("SELECT Usar_QC || ' ' || Valor_Indi_QC || ' ' || DiasValidade_QC || ' ' || cod_est "
                                "FROM CONFIG")),
             QStringList{QStringLiteral("1 100000 75 21")});
    QCOMPARE(upgradeCount(QStringLiteral("CONFIG")), 1);
    // The large male frame of the replacement, with its odd 1.90 m row.
    QCOMPARE(upgradeColumn(QStringLiteral("SELECT (PesoIni / 10000) || '-' || (PesoFim / 10000) FROM PesoIdeal "
                                          "WHERE Tipo = 'G' AND Sexo = 'H' ORDER BY Altura")),
             (QStringList{"57-64", "59-66", "60-67", "61-69", "63-71", "65-73", "67-75", "69-77", "71-79", "72-81",
                          "75-84", "76-86", "79-88", "88-91", "83-93"}));
    // One whole row as a sample: the height 14700 is 1.47 m, valid from 1.40 m to 1.48 m, with an
    // ideal weight from 42 to 45 kg.
    QCOMPARE(upgradeColumn(QStringLiteral(
                 "SELECT Altura || ' ' || AlturaIni || ' ' || AlturaFim || ' ' || PesoIni || ' ' || PesoFim "
                 "FROM PesoIdeal WHERE Tipo = 'P' AND Sexo = 'M' AND Altura = 14700")),
             QStringList{QStringLiteral("14700 14000 14800 420000 450000")});
    // Six groups, each with 15 rows and 15 different lower height limits. A row seeded twice would
    // keep the table plausible but show here as "16 15".
    QCOMPARE(upgradeColumn(QStringLiteral(
                 "SELECT count(*) || ' ' || count(DISTINCT AlturaIni) FROM PesoIdeal GROUP BY Sexo, Tipo "
                 "ORDER BY Sexo, Tipo")),
             (QStringList(6, QStringLiteral("15 15"))));
    // Samples from different groups; 9 and 10 lie on either side of the border between groups 1
    // and 2.
    QCOMPARE(upgradeColumn(
                 QStringLiteral("SELECT COD_HIS || ' ' || COD_GRU FROM Historico WHERE COD_HIS IN (9, 10, 31, 41, 54) "
                                "ORDER BY COD_HIS")),
             (QStringList{"9 1", "10 2", "31 6", "41 9", "54 11"}));
    QCOMPARE(upgradeColumn(QStringLiteral(
                 "SELECT cod_tip || ' ' || campo_tpv FROM TipoVenda WHERE cod_tip > 4 ORDER BY cod_tip")),
             (QStringList{"5 V30", "6 V35", "7 V38", "8 V40", "9 V41"}));
    QCOMPARE(upgradeColumn(QStringLiteral(
                 "SELECT NROCONVENIO_CCB || ' ' || ACRESCIMO_CON || ' ' || CODCARTCOB_CCB FROM CONTADOC")),
             QStringList{QStringLiteral("0 30000 21")});
    // 21 is the state that the CONFIG row above refers to, so the default setting has an
    // abbreviation to look up prices by.
    QCOMPARE(scalar(QStringLiteral("SELECT uf_est FROM Estado WHERE cod_est = 21")).toString(), QStringLiteral("RS"));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM INDICACAO WHERE cod_cid IS NULL")).toInt(), 0);
}

void TestUpgrade::dataModuleStartUpgrades()
{
    // Nothing here calls AtualizarBanco(): the fixture's own start of the data module has to run
    // the upgrade, and the settings must already be readable through QrConfig afterwards.
    DataModuleFixture fixture;
    QCOMPARE(DMQ->QrConfig.atualizacao(), VersaoAtualBanco);
    QCOMPARE(DMQ->QrConfig.codEst(), 21);
    // The stored 100000 comes back as the amount 10, which ties the raw value checked in
    // seedRows() to the Currency type.
    QCOMPARE(DMQ->QrConfig.valorIndiQC(), Currency::fromUnits(10));
}

void TestUpgrade::seedTextsSurviveAsWritten()
{
    UpgradeFolder f;
    AtualizarBanco();
    // The queries are plain ASCII; the accented letters stand only in the expected literals and in
    // the database.
    const auto text = [](const char *sql) { return scalar(QString::fromLatin1(sql)).toString(); };
    QCOMPARE(text("SELECT DESC_HIS FROM Historico WHERE COD_HIS = 31"),
             QStringLiteral("Diversão - 'Bailes, Festas, Etc'"));
    // The trailing blank belongs to the seed text, here and in the next line, so nothing on the
    // way may trim it.
    QCOMPARE(text("SELECT DESC_HIS FROM Historico WHERE COD_HIS = 41"), QStringLiteral("Doações "));
    QCOMPARE(text("SELECT DESC_HIS FROM Historico WHERE COD_HIS = 46"), QStringLiteral("Transporte / Locomoção "));
    QCOMPARE(text("SELECT desc_dia FROM DiaLigacao WHERE dia = 150 AND cod_tpr = 1"), QStringLiteral("150º Dia"));
    QCOMPARE(text("SELECT NomePostal FROM DiaLigacao WHERE dia = 60 AND cod_tpr = 1"),
             QStringLiteral("Bem-estar. Isso tudo que eu preciso"));
    QCOMPARE(text("SELECT NomePostal FROM DiaLigacao WHERE dia = 60 AND cod_tpr = 2"),
             QStringLiteral("Qual é a sua velocidade de envelhecimento?"));
    QCOMPARE(text("SELECT NomePostal FROM DiaLigacao WHERE dia = 120 AND cod_tpr = 1"),
             QStringLiteral("Como vai a saúde da sua pele"));
    // Checked on the value itself, because as text NULL and an empty string would look alike.
    QVERIFY(scalar(QStringLiteral("SELECT NomePostal FROM DiaLigacao WHERE dia = 1 AND cod_tpr = 2")).isNull());
    QVERIFY(scalar(QStringLiteral("SELECT NomePostal FROM DiaLigacao WHERE dia = 7 AND cod_tpr = 1")).isNull());
    QCOMPARE(text("SELECT desc_tpv FROM TipoVenda WHERE cod_tip = 5"), QStringLiteral("Consultor Sénior (30%)"));
    QCOMPARE(text("SELECT Nome_cid FROM Cidade WHERE cod_cid = 0"), QStringLiteral(" "));
    QCOMPARE(text("SELECT TEXTO FROM OBSDOC WHERE COD_TPC = 1"), QStringLiteral(" "));
    QCOMPARE(text("SELECT LOCALCOB_CCB FROM CONTADOC"), QStringLiteral("Qualquer Banco até o Vencimento"));
    QCOMPARE(text("SELECT DescIMC FROM IMC WHERE Ordem = 4"), QStringLiteral("Nível de Saúde"));
    QCOMPARE(text("SELECT nome_est FROM Estado WHERE cod_est = 25"), QStringLiteral("São Paulo"));
}

void TestUpgrade::secondStartChangesNothing()
{
    UpgradeFolder f;
    AtualizarBanco();
    const QString before = upgradeDump();
    // Goes through the complete start on the file that is already current, unlike the direct
    // upgrade call above.
    f.start();
    QCOMPARE(upgradeDump(), before);
    // At the current version the start runs the version read and nothing else.
    const QList<int> counts = UpgradeTesting::statementCounts();
    // Index 0 counts the statements outside the numbered steps, here the single read of the
    // version. value() gives 0 for an empty list, so this check must come before the next line,
    // which needs at least one entry.
    QCOMPARE(counts.value(0), 1);
    QCOMPARE(std::accumulate(counts.begin() + 1, counts.end(), 0), 0);
}

void TestUpgrade::startingStates_data()
{
    // clang-format off
    // prepare: run on the base form before the start (with the upgrade stopped after `from`).
    QTest::addColumn<int>("from");
    // Several statements are separated by "; " and split at exactly that text, so no statement may
    // contain it inside a literal.
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("check");   // a query giving one text
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("version");

    // The deleted sale type shows whether a step ran: with 9 types seeded, 8 must remain, and the
    // version stays 99 instead of being lowered.
    QTest::newRow("future version: nothing runs")
        << 40 << "UPDATE CONFIG SET Atualizacao = 99; DELETE FROM TipoVenda WHERE cod_tip = 9"
        << "SELECT count(*) FROM TipoVenda" << "8" << 99;
    // Step 42 would add this column. The count of 1 shows that it was not added twice, and 42 in
    // CONFIG shows that the step still counts as done.
    QTest::newRow("purchase cost already there at 41: 42 written")
        << 41 << "ALTER TABLE DCOMPRA ADD COLUMN Custo INTEGER"
        << "SELECT count(*) || ' ' || (SELECT Atualizacao FROM CONFIG) FROM pragma_table_info('DCOMPRA') WHERE name = 'Custo'"
        << "1 42" << 42;
    // The 2 stands for Fotos and KVZ, made by later steps. A table definition with
    // PrimaryKeyPrecos would raise the count to 3, so the table prepared here was kept and not
    // replaced.
    QTest::newRow("Precos already there at 26: 27 written, the rest follows")
        << 26 << "CREATE TABLE Precos (COD_PRO TEXT, UF_EST TEXT, COD_PAI INTEGER, Venda INTEGER, V25 INTEGER, "
                 "V30 INTEGER, V35 INTEGER, V38 INTEGER, V40 INTEGER, V41 INTEGER, V42 INTEGER, v50 INTEGER, "
                 "PBASE INTEGER, PPONTO INTEGER)"
        << "SELECT count(*) FROM sqlite_master WHERE name IN ('Fotos', 'KVZ') OR sql LIKE '%PrimaryKeyPrecos%'"
        << "2" << VersaoAtualBanco;
    // Types 6 and 8 keep the names given here, and only 5, 7 and 9 are added. The inner query
    // sorts the rows before group_concat() joins them.
    QTest::newRow("some sale types 5 to 9 at 28: only the missing ones")
        << 28 << "INSERT INTO TipoVenda VALUES (6, 'Minha', 'V42'); INSERT INTO TipoVenda VALUES (8, 'Outra', 'v50')"
        << "SELECT group_concat(cod_tip || desc_tpv, ',') FROM (SELECT * FROM TipoVenda WHERE cod_tip > 4 ORDER BY cod_tip)"
        << QString::fromUtf8("5Consultor Sénior (30%),6Minha,7Consultor Sénior (38%),8Outra,9Consultor Sénior (41%)")
        << VersaoAtualBanco;
    // Step 12 both creates and fills the table. Finding it there skips both parts, so it stays at
    // 0 rows instead of the usual 7, while the later steps go on.
    QTest::newRow("IMC already there at 11: step 12 skipped for good")
        << 11 << "CREATE TABLE IMC (Ordem INTEGER PRIMARY KEY, IMCIni INTEGER, IMCFim INTEGER, DescIMC TEXT)"
        << "SELECT count(*) FROM IMC" << "0" << VersaoAtualBanco;
    QTest::newRow("no Entrega table: step 11 runs its second part")
        << 9 << "DROP TABLE Entrega"
        << "SELECT count(*) FROM sqlite_master WHERE name = 'ChaveDVenda'" << "1" << VersaoAtualBanco;
    // City 0 is the seeded blank city, so the referral has a valid parent once cod_cid refers to
    // Cidade.
    QTest::newRow("referrals before the cities get city 0")
        << 0 << "INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME) VALUES (1, 1, 'Ana')"
        << "SELECT cod_cid FROM INDICACAO" << "0" << VersaoAtualBanco;
    // The line is inserted without dates; the expected text is the sale's date three times in a
    // row, for sale, forecast and delivery.
    QTest::newRow("sale lines get their sale's date")
        << 0 << "INSERT INTO Venda VALUES (1, 1, 1, '2015-03-02'); INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD) VALUES (1, 5, 2)"
        << "SELECT DtVenda || DtPrevisao || DtEntrega FROM DVENDA" << "2015-03-022015-03-022015-03-02" << VersaoAtualBanco;
    // Without the row there is nowhere to store a version, so it reads as 0 and the steps start
    // over each time. One row at 88 kg and 9 sale types show that the repeated seeds leave no
    // duplicates.
    QTest::newRow("no CONFIG row: every start runs every step again")
        << 0 << "DELETE FROM CONFIG"
        << "SELECT count(*) || ' ' || (SELECT count(*) FROM TipoVenda) FROM PesoIdeal WHERE Tipo = 'G' AND Sexo = 'H' "
           "AND PesoIni = 880000"
        << "1 9" << 0;
    // Stopped at 34, both weights are still whole kilograms. The remaining steps multiply by
    // 10000: 81 becomes 810000 and 79 becomes 790000.
    QTest::newRow("weights become Currency")
        << 34 << "INSERT INTO Cliente (cod_cli, nome, PesoAtual) VALUES (1, 'Ana', 81); "
                 "INSERT INTO Acompanhamento (Data, cod_cli, Peso) VALUES ('2015-01-01', 1, 79)"
        << "SELECT (SELECT PesoAtual FROM Cliente) || ' ' || (SELECT Peso FROM Acompanhamento)" << "810000 790000" << VersaoAtualBanco;
    // clang-format on
}

void TestUpgrade::startingStates()
{
    QFETCH(int, from);
    QFETCH(QString, prepare);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    QFETCH(int, version);
    UpgradeFolder f;
    // With 0 no step runs, and the statements work on the plain base form.
    f.upgradeTo(from);
    for (const QString &sql : prepare.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        exec(sql);
    f.start();
    QCOMPARE(scalar(check).toString(), expected);
    QCOMPARE(upgradeVersion(), version);
    // A later start changes nothing more.
    const QString dump = upgradeDump();
    // For the case without a CONFIG row this is the hard part: the steps run a second time on a
    // file that has them all, and the dump must still be identical.
    f.start();
    QCOMPARE(upgradeDump(), dump);
}

void TestUpgrade::missingSaleLineKeyRefusesEveryStart()
{
    UpgradeFolder f;
    f.upgradeTo(9);
    // Step 11 needs this index. It is removed at version 9, so step 10 can still succeed and step
    // 11 is the one that fails.
    exec(QStringLiteral("DROP INDEX PrimaryKey"));
    // The second round shows that a refused start leaves nothing behind that would let the next
    // one through or make it fail differently.
    for (int start = 0; start < 2; ++start) {
        QString message;
        QVERIFY(throwsDbError([&] { f.start(); }, &message));
        QVERIFY2(message.contains(QStringLiteral("PrimaryKey")), qPrintable(message));
        // Never half-upgraded: the dated columns came and went with the failed step.
        QCOMPARE(upgradeVersion(), 10);
        QCOMPARE(upgradeCount(QStringLiteral("pragma_table_info('DVENDA')"), QStringLiteral("WHERE name = 'DtVenda'")),
                 0);
    }
}

void TestUpgrade::injectedFailureLeavesThePreviousVersion_data()
{
    // clang-format off
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("statement");
    // How many statements each step runs on a base-form file.
    QList<int> counts;
    {
        // The counts come from a real upgrade, so the rows follow the steps when someone adds or
        // removes a statement.
        UpgradeFolder f;
        AtualizarBanco();
        counts = UpgradeTesting::statementCounts();
    }
    for (int n = 1; n <= VersaoAtualBanco; ++n) {
        const int c = counts.value(n);
        // The edges and the middle of the step. With 8 statements this gives 1, 2, 4, 7 and 8;
        // with a single one it gives 1, 2, 0, 0 and 1, of which the range check below keeps only
        // 1.
        QList<int> ks{1, 2, c / 2, c - 1, c};
        // The table rebuilds: every statement, between drop and rename included.
        if (n == 20 || n == 35 || n == 36 || n == 39)
            for (int k = 3; k < c - 1; ++k)
                ks << k;
        // unique() drops only neighbours, so the list has to be sorted first. Short steps produce
        // repeated numbers, which would add the same row twice.
        std::sort(ks.begin(), ks.end());
        ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
        for (int k : std::as_const(ks))
            if (k >= 1 && k <= c)
                QTest::addRow("step %d statement %d of %d", n, k, c) << n << k;
    }
    // clang-format on
}

void TestUpgrade::injectedFailureLeavesThePreviousVersion()
{
    QFETCH(int, step);
    QFETCH(int, statement);
    // Both dumps are fetched before this test opens its folder, since building them opens and
    // upgrades other files.
    const QString previous = dumpAfter(step - 1);
    const QString upgraded = fullyUpgradedDump();
    UpgradeFolder f;
    UpgradeTesting::failAt(step, statement);
    QString message;
    QVERIFY(throwsDbError([&] { AtualizarBanco(); }, &message));
    // The text belongs to the injected failure. A real error in the upgrade would also throw, and
    // must not pass for it.
    QVERIFY(message.contains(QStringLiteral("simulada")));
    // Matters for the rebuild steps: a failure in the middle of one must still switch enforcement
    // back on.
    QCOMPARE(scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    // The dump is compared as a whole with that of a clean upgrade to the step before, so a
    // half-made table, a lost row or a version written too early would show.
    QCOMPARE(upgradeDump(), previous);
    // The next start completes the step and the rest.
    UpgradeTesting::reset();
    // Possible only because the injection was just cleared; otherwise this start would stop at the
    // same statement.
    f.start();
    QCOMPARE(upgradeDump(), upgraded);
}

void TestUpgrade::customerRebuildKeepsEveryChildRow()
{
    UpgradeFolder f;
    // At 35 the follow-up weights are already Currency, while the customer's own weight is still
    // in whole kilograms and the rebuild of Cliente lies ahead. The inserts below use those two
    // forms.
    f.upgradeTo(35);
    {
        // One transaction around the 1800 inserts; without it each would be committed separately
        // and the test would be slow.
        platform::Transaction t;
        for (int c = 1; c <= 200; ++c) {
            exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, PesoAtual, Altura) VALUES (?, ?, ?, ?)"),
                 {c, QStringLiteral("Cliente %1").arg(c), 60 + c % 40, 17000});
            for (int d = 1; d <= 3; ++d) {
                // d runs over three months, which keeps the key of date and customer unique.
                exec(QStringLiteral("INSERT INTO Acompanhamento (Data, cod_cli, Peso) VALUES (?, ?, ?)"),
                     {QStringLiteral("2015-0%1-01").arg(d), c, Currency::fromUnits(70).toVariant()});
                exec(QStringLiteral("INSERT INTO Fotos (COD_CLI, ORDEM, NomeArq) VALUES (?, ?, ?)"),
                     {c, d, QStringLiteral("%1_%2.jpg").arg(c).arg(d)});
            }
            exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc) VALUES (?, 0, 100000)"),
                 {c});
            exec(QStringLiteral("INSERT INTO DOC (ID_DOC, COD_CON, COD_CLI, COD_SDC) VALUES (?, 1, ?, 'A')"), {c, c});
        }
        t.commit();
    }
    const QStringList children{QStringLiteral("Acompanhamento"), QStringLiteral("Fotos"), QStringLiteral("QuorvaCash"),
                               QStringLiteral("DOC")};
    const QString before = upgradeColumn(QStringLiteral(
                                             "SELECT (SELECT count(*) FROM Acompanhamento) || ' ' || "
                                             "(SELECT count(*) FROM Fotos) || ' ' || (SELECT count(*) FROM QuorvaCash) "
                                             "|| ' ' || (SELECT count(*) FROM DOC)"))
                               .join(QString());
    // 200 customers with 3 follow-ups, 3 photos, 1 credit and 1 document each. Checked before the
    // upgrade, so that equal counts afterwards cannot mean equally empty tables.
    QCOMPARE(before, QStringLiteral("600 600 200 200"));
    // Dropping the old Cliente with foreign keys enforced would delete its rows implicitly and
    // cascade into these four tables. The equal counts below prove that this did not happen.
    f.start();
    QCOMPARE(upgradeVersion(), VersaoAtualBanco);
    QCOMPARE(upgradeColumn(QStringLiteral("SELECT (SELECT count(*) FROM Acompanhamento) || ' ' || "
                                          "(SELECT count(*) FROM Fotos) || ' ' || (SELECT count(*) FROM QuorvaCash) "
                                          "|| ' ' || (SELECT count(*) FROM DOC)"))
                 .join(QString()),
             before);
    // Customer 7 was inserted with 60 + 7 % 40 = 67 kg, so 670000 after the change. The height was
    // already in stored form and must not be multiplied again.
    QCOMPARE(scalar(QStringLiteral("SELECT PesoAtual FROM Cliente WHERE cod_cli = 7")).toLongLong(), 670000LL);
    QCOMPARE(scalar(QStringLiteral("SELECT Altura FROM Cliente WHERE cod_cli = 7")).toLongLong(), 17000LL);
    // The cascades still reach the rebuilt table's children.
    exec(QStringLiteral("DELETE FROM Cliente WHERE cod_cli = 7"));
    // DOC spells the column COD_CLI, but SQLite ignores case in column names, so one condition
    // serves all four tables.
    for (const QString &t : children)
        QCOMPARE(upgradeCount(t, QStringLiteral("WHERE cod_cli = 7")), 0);
    // 600 less the three photos of customer 7: the cascade took no other customer's rows.
    QCOMPARE(upgradeCount(QStringLiteral("Fotos")), 597);
}

void TestUpgrade::readOnlyFileStopsTheStart()
{
    UpgradeFolder f;
    // Closed before the bytes are read, so that the copy holds the complete file as it is on disk.
    platform::Database::close();
    QFile file(f.folder.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::setPermissions(f.folder.databasePath(), QFile::ReadOwner);
    QString message;
    // Decides between two places where the start can stop, depending on whether the user running
    // the tests is bound by file permissions.
    if (QFileInfo(f.folder.databasePath()).isWritable()) {
        // Root writes read-only files: the connection refuses writes in its place, and the
        // upgrade is what stops.
        f.open();
        // SQLite then rejects each write on this connection, while reads, such as that of the
        // version, still work.
        exec(QStringLiteral("PRAGMA query_only=ON"));
        QVERIFY(throwsDbError([&] { AtualizarBanco(); }, &message));
        QVERIFY2(message.contains(QStringLiteral("o banco de dados está protegido contra gravação")),
                 qPrintable(message));
    } else {
        // Any other user is stopped at the open, before an upgrade could begin.
        QVERIFY(throwsDbError([&] { f.open(); }, &message));
        QVERIFY2(message.contains(QStringLiteral("protegido contra gravação")), qPrintable(message));
    }
    platform::Database::close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: a refused start must not touch the file at all, not even its header.
    QCOMPARE(file.readAll(), bytes);
}

void TestUpgrade::foreignKeysOffRefusedInsideATransaction()
{
    // A rebuild inside someone's open transaction would cascade: refuse it.
    UpgradeFolder f;
    {
        platform::Transaction t;
        QVERIFY(throwsDbError([] { platform::ForeignKeysOff off; }));
    }
    // The same with a plain BEGIN: the refusal has to depend on the state of the connection, not
    // on a platform::Transaction object being alive.
    exec(QStringLiteral("BEGIN"));
    QVERIFY(throwsDbError([] { platform::ForeignKeysOff off; }));
    exec(QStringLiteral("ROLLBACK"));
    {
        // Outside a transaction the switch works, and it lasts exactly as long as the object; the
        // check after the block sees enforcement restored.
        platform::ForeignKeysOff off;
        QCOMPARE(scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
    }
    QCOMPARE(scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

void TestUpgrade::priceApply_data()
{
    // clang-format off
    QTest::addColumn<int>("codEst");
    QTest::addColumn<QString>("expected"); // Venda V25 V50 of products 1, 2, 3
    // Venda is taken over unchanged, while the discount prices are cut to whole cents: 123456
    // (12.3456) becomes 123400 and 99999 becomes 99900. Product 2 stays NULL, as it repeats the
    // code of product 1.
    QTest::newRow("configured state") << 21 << "123456 123400 99900|NULL NULL NULL|55000 55000 55000";
    // State 25 is SP, which has a price for code 0141 only, so product 3 stays NULL.
    QTest::newRow("another state") << 25 << "200000 200000 200000|NULL NULL NULL|NULL NULL NULL";
    // State 99, inserted by the test, has a blank abbreviation; no price row fits and no product
    // changes.
    QTest::newRow("state without abbreviation") << 99 << "NULL NULL NULL|NULL NULL NULL|NULL NULL NULL";
    // clang-format on
}

void TestUpgrade::priceApply()
{
    QFETCH(int, codEst);
    QFETCH(QString, expected);
    UpgradeFolder f;
    AtualizarBanco();
    exec(QStringLiteral("INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES (99, 'Sem sigla', 1, '  ')"));
    // Products 1 and 2 share a catalogue code: only the first gets the prices.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, codquorv) VALUES (1, 'A', '0141'), (2, 'B', '0141'), "
                        "(3, 'C', '2620')"));
    // Prices for two states under the same code, so picking the wrong state would show. Code 9999
    // belongs to no product and must be passed over.
    exec(QStringLiteral("INSERT INTO Precos (COD_PRO, UF_EST, COD_PAI, Venda, V25, v50) VALUES "
                        "('0141', 'RS', 1, 123456, 123456, 99999), ('2620', 'RS', 1, 55000, 55000, 55000), "
                        "('0141', 'SP', 1, 200000, 200000, 200000), ('9999', 'RS', 1, 1, 1, 1)"));
    exec(QStringLiteral("UPDATE CONFIG SET cod_est = ?"), {codEst});
    // The UPDATE went past the data module, so QrConfig has to be opened again to see the new
    // state before the prices are applied.
    DMQ->QrConfig.open();
    AtualizarPrecosProdutos();
    // quote() writes a missing price as the word NULL; joined directly, one NULL would blank out
    // the whole line.
    QCOMPARE(upgradeColumn(QStringLiteral("SELECT quote(Venda) || ' ' || quote(V25) || ' ' || quote(v50) FROM Produtos "
                                          "ORDER BY Cod_pro"))
                 .join(QLatin1Char('|')),
             expected);
    // Truncation goes towards zero for negative amounts too: -1.2390 becomes -1.23, not -1.24.
    QCOMPARE(TruncaCentavos(Currency::fromRaw(-12390)).raw(), -12300LL);
}

void TestUpgrade::stateAbbreviation_data()
{
    // clang-format off
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("known") << "21" << "RS";
    QTest::newRow("blanks around") << " 25 " << "SP";
    // "NO" is the fallback whenever no usable abbreviation is found: an unknown state, a blank
    // abbreviation, or a code that is empty or not a number.
    QTest::newRow("unknown") << "77" << "NO";
    QTest::newRow("blank abbreviation") << "98" << "NO";
    // Blanks are removed on both sides, those of the code typed in (" 25 " above) and those of the
    // stored abbreviation (" MG ").
    QTest::newRow("padded abbreviation") << "97" << "MG";
    QTest::newRow("not a number") << "abc" << "NO";
    QTest::newRow("empty") << "" << "NO";
    // clang-format on
}

void TestUpgrade::stateAbbreviation()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    UpgradeFolder f;
    AtualizarBanco();
    // Codes 97 and 98 exist only for this test: a padded abbreviation and one that is nothing but
    // a blank.
    exec(QStringLiteral(
        "INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES (98, 'X', 1, ' '), (97, 'Y', 1, ' MG ')"));
    QCOMPARE(DMQ->getUFEstado(code), expected);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
