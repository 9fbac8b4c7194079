// Table and column names checked against the catalogue, which is read once per schema version:
// a change of the schema, committed or rolled back, is always seen.

#include "TestSupport.h"

#include "platform/Database.h"
#include "platform/Schema.h"

#include <QtTest>

using namespace platform;

// Checks that table and column lookups follow the live schema of whichever database is open. Qt
// Test calls init before and cleanup after each test slot, so every test starts from a fresh
// folder and database, and its ALTER or CREATE statements cannot reach the next one. The tests
// share the current connection: exec and the checked lookups take no database argument, so the
// last Database::open decides what they act on.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namesInTheCatalogueSpelling();
    void schemaChangesAreSeen();
    void rolledBackChangeIsForgotten();
    void anotherDatabaseFile();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestSchema::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    Database::open(m_folder->databasePath());
}

void TestSchema::cleanup() { m_folder.reset(); }

void TestSchema::namesInTheCatalogueSpelling()
{
    // A match ignores case but returns the stored spelling: "cliente" gives "Cliente".
    QCOMPARE(checkedTable(QStringLiteral("cliente")), QStringLiteral("Cliente"));
    QCOMPARE(checkedColumn(QStringLiteral("Cliente"), QStringLiteral("COD_CLI")), QStringLiteral("cod_cli"));
    // The whole string is looked up as one name, so extra SQL after a real table name makes it
    // unknown and throws.
    QVERIFY_THROWS_EXCEPTION(DbError, checkedTable(QStringLiteral("Cliente; DROP TABLE Cliente")));
    QVERIFY_THROWS_EXCEPTION(DbError, checkedColumn(QStringLiteral("Cliente"), QStringLiteral("senha")));
}

void TestSchema::schemaChangesAreSeen()
{
    // These failing lookups come first so that the catalogue has been read before the schema
    // changes; a stale copy would then fail the checks below.
    QVERIFY_THROWS_EXCEPTION(DbError, checkedColumn(QStringLiteral("Cliente"), QStringLiteral("apelido")));
    QVERIFY_THROWS_EXCEPTION(DbError, checkedTable(QStringLiteral("Nova")));
    exec(QStringLiteral("ALTER TABLE Cliente ADD COLUMN apelido TEXT"));
    exec(QStringLiteral("CREATE TABLE Nova (id INTEGER)"));
    QCOMPARE(checkedColumn(QStringLiteral("Cliente"), QStringLiteral("APELIDO")), QStringLiteral("apelido"));
    QCOMPARE(checkedTable(QStringLiteral("nova")), QStringLiteral("Nova"));
    exec(QStringLiteral("DROP TABLE Nova"));
    QVERIFY_THROWS_EXCEPTION(DbError, checkedTable(QStringLiteral("Nova")));
}

void TestSchema::rolledBackChangeIsForgotten()
{
    QVERIFY_THROWS_EXCEPTION(DbError, checkedColumn(QStringLiteral("Cliente"), QStringLiteral("apelido")));
    {
        Transaction t;
        exec(QStringLiteral("ALTER TABLE Cliente ADD COLUMN apelido TEXT"));
        // Looking the column up inside the transaction gives a cached catalogue the chance to hold
        // apelido, which the rollback must then discard.
        QCOMPARE(checkedColumn(QStringLiteral("Cliente"), QStringLiteral("apelido")), QStringLiteral("apelido"));
    } // rolled back
    QVERIFY_THROWS_EXCEPTION(DbError, checkedColumn(QStringLiteral("Cliente"), QStringLiteral("apelido")));
    // Another change that brings the version to the same number is seen as itself.
    exec(QStringLiteral("ALTER TABLE Cliente ADD COLUMN outro TEXT"));
    // If the version starts at n, apelido made it n+1, the rollback restored n, and outro makes it
    // n+1 again, so comparing numbers alone would bring apelido back.
    QVERIFY_THROWS_EXCEPTION(DbError, checkedColumn(QStringLiteral("Cliente"), QStringLiteral("apelido")));
    QCOMPARE(checkedColumn(QStringLiteral("Cliente"), QStringLiteral("OUTRO")), QStringLiteral("outro"));
}

void TestSchema::anotherDatabaseFile()
{
    // Two files at the same schema version with different columns.
    TempProgramFolder other;
    const QString a = m_folder->databasePath();
    const QString b = other.databasePath();
    exec(QStringLiteral("ALTER TABLE Cliente ADD COLUMN so_em_a TEXT"));
    Database::open(b);
    // One ALTER in each file keeps their versions equal, so only the file itself tells them apart.
    exec(QStringLiteral("ALTER TABLE Cliente ADD COLUMN so_em_b TEXT"));
    Database::open(a);
    QCOMPARE(checkedColumn(QStringLiteral("Cliente"), QStringLiteral("so_em_a")), QStringLiteral("so_em_a"));
    // Switching back right after a lookup in the first file would expose columns carried over from
    // it.
    Database::open(b);
    QVERIFY_THROWS_EXCEPTION(DbError, checkedColumn(QStringLiteral("Cliente"), QStringLiteral("so_em_a")));
    QCOMPARE(checkedColumn(QStringLiteral("Cliente"), QStringLiteral("so_em_b")), QStringLiteral("so_em_b"));
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
