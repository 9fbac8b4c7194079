// The database file in its base form, as the build makes it from db/base.sql: the tables the
// upgrade starts from, their two keys named PrimaryKey and the rows only that file holds.
#include "TestSupport.h"

#include "platform/Database.h"

#include <QtTest>

using platform::DbError;
using platform::exec;
using platform::scalar;

namespace {

// "name TYPE[ pk]" per column, in table order, as PRAGMA table_info tells them.
QStringList columnsOf(const QString &table)
{
    // In table_info pk is 0 outside the key and otherwise the column's place in it, counted from
    // 1. Testing for more than 0 therefore marks every column of a compound key, such as COD_CLI
    // and ORDEM of INDICACAO. An unknown table gives an empty list, not an error.
    QStringList out;
    QSqlQuery q = exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next()) {
        QString c = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        if (q.value(2).toInt() > 0)
            c += QStringLiteral(" pk");
        out << c;
    }
    return out;
}

// Returns the first column of each row as text. NULL and empty text both come out as an empty
// string, so a test that must tell them apart does so in its SQL.
QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q = exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Any DbError counts, even one from a misspelt name, so the statement must be right in all but the
// point under test. A statement that succeeds has taken effect, and its row stays until the folder
// is replaced.
bool fails(const QString &sql, const QVariantList &params = {})
{
    try {
        exec(sql, params);
    } catch (const DbError &) {
        return true;
    }
    return false;
}

} // namespace

class TestBaseSchema : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tablesAreTheShippedOnes();
    void columns_data();
    void columns();
    void keysNamedPrimaryKey();
    void configRow();
    void saleTypesNamePriceColumns();
    void productTypesAndMonths();
    void callDays();
    void valuesOfTheWrongKindAreRefused_data();
    void valuesOfTheWrongKindAreRefused();
    void noForeignKeysYet();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestBaseSchema::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    platform::Database::open(m_folder->databasePath());
}

void TestBaseSchema::cleanup()
{
    // The connection is closed before its folder goes away; otherwise it would still hold a file
    // that is being removed, which some systems refuse.
    platform::Database::close();
    m_folder.reset();
}

void TestBaseSchema::tablesAreTheShippedOnes()
{
    // Names starting with sqlite_ belong to SQLite itself. NOCASE matters for the expected list:
    // in plain byte order BANCO and CONFIG would both come before Cheque.
    QCOMPARE(column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name COLLATE NOCASE")),
             (QStringList{"BANCO", "Cheque", "Cliente", "Compra", "CONFIG", "Conta", "DCOMPRA", "DiaLigacao", "DVENDA",
                          "Entrega", "Equipe", "INDICACAO", "Meses", "Movimento", "Produtos", "Situacao", "TipoProduto",
                          "TipoVenda", "Venda"}));
    QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The write-ahead mode is remembered inside the database file, so a file built in that mode
    // would show it here.
    QCOMPARE(scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

void TestBaseSchema::columns_data()
{
    // clang-format off
    QTest::addColumn<QString>("table");
    // Order counts as well as spelling and type, because the whole list is compared at once.
    QTest::addColumn<QStringList>("expected");
    // Columns that upgrade steps add are absent: CONFIG (Atualizacao, credit settings, cod_est),
    // Cliente (body data, cep/bairro/uf, pictures), DVENDA (dates, credit), INDICACAO (city,
    // address, mobile), DiaLigacao (product type, postcard), Produtos (five price columns,
    // notes, picture).
    QTest::newRow("CONFIG") << "CONFIG"
        << QStringList{"id TEXT", "NOME TEXT", "email TEXT", "endereco TEXT", "cidade TEXT",
                       "cep TEXT", "desconto TEXT", "telefone TEXT", "site TEXT"};
    QTest::newRow("Cliente") << "Cliente"
        << QStringList{"cod_cli INTEGER pk", "nome TEXT", "dataini TEXT", "mperda INTEGER",
                       "mmanter INTEGER", "aniver TEXT", "endereco TEXT", "cidade TEXT",
                       "telefone TEXT", "obs TEXT", "dataapre TEXT", "profissao TEXT",
                       "fonepro TEXT", "celular TEXT", "email TEXT", "conjuge TEXT",
                       "anivercasamento TEXT", "Filhos TEXT", "indicadapor TEXT"};
    // A referral is numbered within its customer, so the key needs both columns.
    QTest::newRow("INDICACAO") << "INDICACAO"
        << QStringList{"COD_CLI INTEGER pk", "ORDEM INTEGER pk", "NOME TEXT", "TELEFONE TEXT",
                       "OBS TEXT", "COD_SIT INTEGER"};
    QTest::newRow("Situacao") << "Situacao" << QStringList{"COD_SIT INTEGER pk", "DESC_SIT TEXT"};
    // The key is text here, unlike that of Cliente. Column names that start with a digit, such as
    // 1PatrocinadorID, have to be quoted in SQL.
    QTest::newRow("Equipe") << "Equipe"
        << QStringList{"id TEXT pk", "nome TEXT", "dataini TEXT", "aniver TEXT", "endereco TEXT",
                       "CEP TEXT", "cidade TEXT", "telefone TEXT", "obs TEXT", "dataapre TEXT",
                       "indicadapor INTEGER", "profissao TEXT", "fonepro TEXT", "celular TEXT",
                       "email TEXT", "conjuge TEXT", "anivercasamento TEXT", "Filhos TEXT",
                       "1PatrocinadorID TEXT", "1PatrocinadorNome TEXT", "2PatrocinadorID TEXT",
                       "2PatrocinadorNome TEXT", "supervisorID TEXT", "supervisorNome TEXT"};
    QTest::newRow("DiaLigacao") << "DiaLigacao" << QStringList{"dia INTEGER pk", "desc_dia TEXT"};
    QTest::newRow("TipoProduto") << "TipoProduto" << QStringList{"cod_tpr INTEGER pk", "desc_tpr TEXT"};
    // Venda, v25, V42 and v50 are the columns that the rows of TipoVenda name. Prices are whole
    // numbers of ten-thousandths, while Pontos is a real number.
    QTest::newRow("Produtos") << "Produtos"
        << QStringList{"Cod_pro INTEGER pk", "DESC_PRO TEXT", "Pontos REAL", "Venda INTEGER",
                       "v25 INTEGER", "V42 INTEGER", "v50 INTEGER", "estoque INTEGER",
                       "estoqueMin INTEGER", "codquorv TEXT", "cod_tpr INTEGER"};
    QTest::newRow("TipoVenda") << "TipoVenda"
        << QStringList{"cod_tip INTEGER pk", "desc_tpv TEXT", "campo_tpv TEXT"};
    QTest::newRow("Venda") << "Venda"
        << QStringList{"id_ven INTEGER pk", "cod_cli INTEGER", "tipo INTEGER", "data TEXT"};
    // No column is marked pk: the pair is kept unique by a separate index, which table_info does
    // not report as a key. keysNamedPrimaryKey covers that index.
    QTest::newRow("DVENDA") << "DVENDA"
        << QStringList{"ID_VEN INTEGER", "COD_PRO INTEGER", "QTD INTEGER", "Custo INTEGER",
                       "Venda INTEGER"};
    QTest::newRow("Compra") << "Compra"
        << QStringList{"id_com INTEGER pk", "data TEXT", "npedido INTEGER", "Obs TEXT"};
    // Here, in contrast to DVENDA, the pair is the declared key of the table.
    QTest::newRow("DCOMPRA") << "DCOMPRA"
        << QStringList{"ID_COM INTEGER pk", "COD_PRO INTEGER pk", "QTD INTEGER"};
    QTest::newRow("Cheque") << "Cheque"
        << QStringList{"id INTEGER pk", "cod_cli INTEGER", "Banco TEXT", "Agencia TEXT",
                       "Conta TEXT", "Cheque TEXT", "Emissao TEXT", "Vencimento TEXT",
                       "Valor INTEGER", "Nome TEXT", "Destino TEXT"};
    QTest::newRow("BANCO") << "BANCO" << QStringList{"COD_BAN INTEGER pk", "DESC_BAN TEXT"};
    // The key allows one row per cod_con and date; mes and Ano are kept beside the date as
    // numbers.
    QTest::newRow("Movimento") << "Movimento"
        << QStringList{"cod_con INTEGER pk", "data TEXT pk", "mes INTEGER", "Ano INTEGER",
                       "Valor INTEGER", "Pontos INTEGER"};
    QTest::newRow("Conta") << "Conta" << QStringList{"cod_con INTEGER pk", "desc_con TEXT"};
    QTest::newRow("Meses") << "Meses" << QStringList{"cod_mes INTEGER pk", "nome_mes TEXT"};
    // clang-format on
}

// Compares the columns, then looks at the end of the stored CREATE text. STRICT has to be the last
// word there, in capitals; a further table option after it would fail the test.
void TestBaseSchema::columns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    QCOMPARE(columnsOf(table), expected);
    // STRICT: the declared kinds are enforced (Currency as INTEGER, dates as TEXT).
    QVERIFY(scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
                .toString()
                .trimmed()
                .endsWith(QStringLiteral("STRICT")));
}

void TestBaseSchema::keysNamedPrimaryKey()
{
    // DVENDA: a unique index named PrimaryKey over sale and product.
    QCOMPARE(scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' "
                                   "AND name = 'PrimaryKey'"))
                 .toString(),
             QStringLiteral("DVENDA"));
    // The order of the columns is part of the check: with ID_VEN first, the index also serves a
    // search by sale alone.
    QCOMPARE(column(QStringLiteral("SELECT name FROM pragma_index_info('PrimaryKey') ORDER BY seqno")),
             (QStringList{"ID_VEN", "COD_PRO"}));
    // Product 10 may stand once in sale 1, so the second insert is refused although its quantity
    // differs. Product 11 in the same sale goes in; a DbError from either plain exec would fail
    // the test.
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD) VALUES (1, 10, 1)"));
    QVERIFY(fails(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD) VALUES (1, 10, 2)")));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD) VALUES (1, 11, 2)"));

    // DiaLigacao: a table constraint named PrimaryKey over dia.
    const QString sql = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'DiaLigacao'")).toString();
    // The name can be read just from the CREATE text, which SQLite keeps as written: a key on a
    // single INTEGER column of an ordinary table is the rowid and gets no index. The match is
    // exact, down to the spaces.
    QVERIFY2(sql.contains(QStringLiteral("CONSTRAINT PrimaryKey PRIMARY KEY (dia)")), qPrintable(sql));
}

void TestBaseSchema::configRow()
{
    // The join further down relies on this: with a second CONFIG row a matching sale type could be
    // counted twice.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM CONFIG")).toInt(), 1);
    // No schema version column yet: the version reads as 0 and every step runs.
    QVERIFY(fails(QStringLiteral("SELECT Atualizacao FROM CONFIG")));
    // The cost column is the price column of a sale type above 1.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM TipoVenda, CONFIG WHERE cod_tip > 1 "
                                   "AND lower(trim(campo_tpv)) = lower(trim(desconto))"))
                 .toInt(),
             1);
    // Both fields are empty text and not NULL: joining a NULL with || gives NULL, which would read
    // as an empty string instead of " - ".
    QCOMPARE(scalar(QStringLiteral("SELECT id || ' - ' || NOME FROM CONFIG")).toString(), QStringLiteral(" - "));
}

void TestBaseSchema::saleTypesNamePriceColumns()
{
    // Fixing the full list also guarantees that the loop below has four rows to check; over an
    // empty table it would pass without testing anything.
    QCOMPARE(column(QStringLiteral("SELECT cod_tip || ':' || campo_tpv FROM TipoVenda ORDER BY cod_tip")),
             (QStringList{"1:Venda", "2:v25", "3:V42", "4:v50"}));
    // Every named column exists in Produtos, and every name fits Text(30).
    QSqlQuery q = exec(QStringLiteral("SELECT campo_tpv, desc_tpv FROM TipoVenda"));
    const QStringList produtos = columnsOf(QStringLiteral("Produtos"));
    while (q.next()) {
        // SQLite ignores case in column names but this search does not: type 3 must give exactly
        // "V42 INTEGER", so the names have to be spelled as in Produtos.
        QVERIFY(produtos.contains(q.value(0).toString() + QStringLiteral(" INTEGER")));
        // size() counts characters and not bytes for these texts, so an accented letter takes one
        // of the 30 places.
        QVERIFY(!q.value(1).toString().isEmpty() && q.value(1).toString().size() <= 30);
    }
}

void TestBaseSchema::productTypesAndMonths()
{
    QCOMPARE(column(QStringLiteral("SELECT cod_tpr || ' ' || desc_tpr FROM TipoProduto ORDER BY cod_tpr")),
             (QStringList{"1 Nutrição Interna", "2 Nutrição Externa"}));
    QCOMPARE(column(QStringLiteral("SELECT nome_mes FROM Meses ORDER BY cod_mes")),
             (QStringList{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                          "Outubro", "Novembro", "Dezembro"}));
    // cod_mes is the key and therefore unique, so twelve names between 1 and 12 leave no gap:
    // Março, the third name, has code 3.
    QCOMPARE(scalar(QStringLiteral("SELECT min(cod_mes) || '-' || max(cod_mes) FROM Meses")).toString(),
             QStringLiteral("1-12"));
}

void TestBaseSchema::callDays()
{
    // The days are compared as text and the list may hold others too; 150 is the one that must
    // still be absent.
    const QStringList days = column(QStringLiteral("SELECT dia FROM DiaLigacao ORDER BY dia"));
    for (const char *d : {"28", "60", "90", "120"})
        QVERIFY2(days.contains(QLatin1String(d)), d);
    QVERIFY(!days.contains(QStringLiteral("150")));
    // NULL, empty and all-blank descriptions are counted alike, and none may exist.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DiaLigacao WHERE trim(coalesce(desc_dia, '')) = ''")).toInt(),
             0);
    // Day 28 was found above, so it is the key that refuses this insert.
    QVERIFY(fails(QStringLiteral("INSERT INTO DiaLigacao (dia, desc_dia) VALUES (28, 'outro')")));
}

void TestBaseSchema::valuesOfTheWrongKindAreRefused_data()
{
    // clang-format off
    QTest::addColumn<QString>("sql");
    // A QVariant lets each row bind its value with its own type, which is what the column's rule
    // acts on.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("refused");
    const QString price = QStringLiteral("INSERT INTO Produtos (Cod_pro, Venda) VALUES (1, ?)");
    // 123400 stands for 12.34, that is 12.34 times 10000.
    QTest::newRow("currency as ten-thousandths") << price << QVariant(qlonglong(123400)) << false;
    // A STRICT INTEGER column takes a real number only if nothing is lost by making it whole: 12.0
    // would pass, 12.34 does not.
    QTest::newRow("currency as a double") << price << QVariant(12.34) << true;
    // Text that reads as a whole number would be converted and accepted; the comma prevents that
    // here.
    QTest::newRow("currency as pt_BR text") << price << QVariant(QStringLiteral("12,34")) << true;
    // This string is empty but not null, which keeps the case apart from the next row, where a
    // missing value is accepted.
    QTest::newRow("empty text as a number") << price << QVariant(QString(QLatin1String(""))) << true;
    QTest::newRow("null") << price << QVariant() << false;
    const QString date = QStringLiteral("INSERT INTO Venda (id_ven, data) VALUES (1, ?)");
    // A leap day, read back below to see the text that the date became.
    QTest::newRow("date as ISO text") << date << QVariant(QDate(2024, 2, 29)) << false;
    const QString key = QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (?, 'x')");
    // An INTEGER key refuses text that is not a number even in a table that is not STRICT.
    QTest::newRow("text key") << key << QVariant(QStringLiteral("abc")) << true;
    // clang-format on
}

void TestBaseSchema::valuesOfTheWrongKindAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    QFETCH(bool, refused);
    // Works both ways: a value expected to be accepted must really go in, or the comparison fails.
    QCOMPARE(fails(sql, {value}), refused);
    if (!refused && value.metaType().id() == QMetaType::QDate)
        QCOMPARE(scalar(QStringLiteral("SELECT data FROM Venda")).toString(), QStringLiteral("2024-02-29"));
}

void TestBaseSchema::noForeignKeysYet()
{
    // The cascading constraints all come from upgrade steps.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master m, pragma_foreign_key_list(m.name) "
                                   "WHERE m.type = 'table'"))
                 .toInt(),
             0);
}

// No widgets are used, so the tests run without a window system.
QTEST_GUILESS_MAIN(TestBaseSchema)
#include "tst_baseschema.moc"
