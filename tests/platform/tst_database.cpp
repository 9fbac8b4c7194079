/*
 * Checks how Database opens, refuses and configures a SQLite file, and what SQL can rely on once
 * it is open. The open database is shared state: platform::exec, platform::scalar and Transaction
 * take no handle and work on whatever Database::open last opened, so a test opens first and
 * queries afterwards. Tests that need a file work in a TempProgramFolder, and a second, raw
 * sqlite3 connection plays the other program or reads results back independently. Refusals are
 * judged by the Portuguese message in the DbError and by the file and folder being left as they
 * were. The sorting and comparing functions are also tested in memory, where names must sort as
 * they do in SQL.
 */
#include "TestSupport.h"

#include "platform/Database.h"
#include "platform/TextCompare.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sqlite3.h>

using platform::Database;
using platform::DbError;

namespace {

// Hashes the whole file, so two digests taken around an operation show whether a single byte of it
// changed.
QByteArray digestOf(const QString &path)
{
    return QCryptographicHash::hash(readFileBytes(path), QCryptographicHash::Sha256);
}

// Returns the message of the DbError that opening raises, or an empty string if the open succeeds.
// Callers look for a phrase in the result, so an unexpected success fails their check; it also
// leaves the database open.
QString openError(const QString &path)
{
    try {
        Database::open(path);
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void openingNeverCreatesAFile_data();
    void openingNeverCreatesAFile();
    void badFilesAreRefusedUnchanged_data();
    void badFilesAreRefusedUnchanged();
    void lockedFileIsRefused();
    void readOnlyFolderIsRefused();
    void pragmasOnEveryOpen();
    void pathsWithUnusualCharacters();
    void foreignKeysEnforced();
    void nestedTransactionsAreSavepoints();
    void refusedBeginLeavesNoTransaction();
    void functions_data();
    void functions();
    void namesInPortugueseOrder();
    void compareNoCaseInMemory_data();
    void compareNoCaseInMemory();
};

void TestDatabase::openingNeverCreatesAFile_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing file") << QStringLiteral("QuorvRV.qvd");
    // The parent folder must not be created either; the listing in the test includes directories
    // and would show it.
    QTest::newRow("missing folder") << QStringLiteral("nada/QuorvRV.qvd");
    QTest::newRow("name with spaces and accents") << QStringLiteral("Cópia de segurança.qvd");
}

void TestDatabase::openingNeverCreatesAFile()
{
    QFETCH(QString, relative);
    // With false the folder starts without a database, which is what lets the final listing be
    // compared with an empty list.
    TempProgramFolder folder(false);
    const QString path = folder.file(relative);
    const QString msg = openError(path);
    QVERIFY(msg.contains(QStringLiteral("não foi encontrado")));
    QVERIFY(msg.contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!Database::isOpen());
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestDatabase::badFilesAreRefusedUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QByteArray garbage(64 * 1024, '\0');
    // The fixed seed makes the garbage the same on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    QFile base(baseDatabasePath());
    QVERIFY(base.open(QIODevice::ReadOnly));
    // The first 100 bytes are the complete SQLite file header. The signature is therefore right
    // but the pages it describes are absent, which has to be reported as damage and not as a
    // foreign file.
    const QByteArray header = base.read(100);
    QTest::newRow("text") << QByteArray("[Arquivos]\r\nPrecoLocal=C:\\x\r\n")
                          << QStringLiteral("não é um banco de dados");
    QTest::newRow("binary garbage") << garbage << QStringLiteral("não é um banco de dados");
    // SQLite itself takes a zero-length file for a new, empty database, so this refusal needs a
    // check of its own.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("está vazio");
    QTest::newRow("truncated database") << header << QStringLiteral("danificado");
}

void TestDatabase::badFilesAreRefusedUnchanged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    TempProgramFolder folder(false);
    QVERIFY(writeFileBytes(folder.databasePath(), bytes));
    const QString msg = openError(folder.databasePath());
    QVERIFY2(msg.contains(why), qPrintable(msg));
    QVERIFY(msg.contains(QDir::toNativeSeparators(folder.databasePath())));
    QVERIFY(!Database::isOpen());
    // The content must match byte for byte, and the listing below shows that no journal or other
    // file was left beside it.
    QCOMPARE(readFileBytes(folder.databasePath()), bytes);
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("QuorvRV.qvd")});
}

void TestDatabase::lockedFileIsRefused()
{
    // Stays alive until the test ends, so it covers both the refused open and the successful one.
    const ShortBusyTimeout shortWait;
    TempProgramFolder folder;
    const QByteArray before = digestOf(folder.databasePath());
    // A separate connection holds its own locks, so within this process it acts just as another
    // program would.
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // An exclusive lock in rollback-journal mode keeps other connections from reading too, so the
    // file cannot even be inspected while it is held.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QString msg = openError(folder.databasePath());
    QVERIFY2(msg.contains(QStringLiteral("em uso por outro programa")), qPrintable(msg));
    QVERIFY(!Database::isOpen());
    // The lock has to go before the file is opened again. That last open succeeding shows that the
    // lock alone caused the refusal, and the digest is compared before it so that it covers only
    // the refused attempt.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(digestOf(folder.databasePath()), before);
    Database::open(folder.databasePath());
    QVERIFY(Database::isOpen());
}

void TestDatabase::readOnlyFolderIsRefused()
{
    TempProgramFolder folder;
    // Some accounts, such as root, are not bound by folder permissions, and for them the refusal
    // could not be provoked.
    if (!readOnlyFoldersEnforced(folder.path()))
        QSKIP("this user may write to read-only folders");
    const QByteArray before = digestOf(folder.databasePath());
    // SQLite creates its rollback journal beside the database, so a writable file in a read-only
    // folder is still not usable for writing.
    setFolderReadOnly(folder.path(), true);
    const QString msg = openError(folder.databasePath());
    // Restored before any check, because a failing QVERIFY2 returns from the function at once and
    // would leave the folder read-only.
    setFolderReadOnly(folder.path(), false);
    QVERIFY2(msg.contains(QStringLiteral("não permite gravação")), qPrintable(msg));
    QCOMPARE(digestOf(folder.databasePath()), before);

    // The reverse case: the folder is writable again but the file is not, and the message has to
    // tell the two apart.
    QFile::setPermissions(folder.databasePath(), QFile::ReadOwner);
    const QString msg2 = openError(folder.databasePath());
    QVERIFY2(msg2.contains(QStringLiteral("protegido contra gravação")), qPrintable(msg2));
    QCOMPARE(digestOf(folder.databasePath()), before);
}

void TestDatabase::pragmasOnEveryOpen()
{
    TempProgramFolder folder;
    // Foreign key enforcement, the synchronous level and the busy timeout belong to the connection
    // and are not stored in the file. The second round shows that they are set again on each open.
    for (int round = 0; round < 2; ++round) {
        Database::open(folder.databasePath());
        QCOMPARE(platform::scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(platform::scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(platform::scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        QVERIFY(platform::scalar(QStringLiteral("PRAGMA busy_timeout")).toInt() >= 1000);
        // DAY is not built into SQLite, so an answer shows that the custom functions were
        // registered on this connection as well.
        QCOMPARE(platform::scalar(QStringLiteral("SELECT DAY('2012-08-15')")).toInt(), 15);
        Database::close();
        QVERIFY(!Database::isOpen());
    }
    // Nothing but the database itself is left in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("QuorvRV.qvd")});
}

void TestDatabase::pathsWithUnusualCharacters()
{
    TempProgramFolder folder(false);
    // In a SQLite URI, '#' and '?' end the path and '%' starts an escape, so a path passed on
    // unescaped in that form would open some other file. The accents check the encoding.
    const QString sub = folder.file(QStringLiteral("Meus Dados #1 (ação) 100%?"));
    QVERIFY(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/QuorvRV.qvd");
    QVERIFY(QFile::copy(baseDatabasePath(), path));
    // QFile::copy carries over the permissions of the source, so write access is granted
    // explicitly in case the base file is read-only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(path);
    QVERIFY(Database::isOpen());
    platform::exec(QStringLiteral("CREATE TABLE scratch (x)"));
    Database::close();
    // The change went to that file, and no other file was made on the way.
    sqlite3 *raw = nullptr;
    // Reads through plain SQLite, without the URI flag, so the check does not depend on how
    // Database treats the path.
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(raw, "SELECT x FROM scratch", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    QCOMPARE(QDir(sub).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("QuorvRV.qvd")});
}

void TestDatabase::foreignKeysEnforced()
{
    TempProgramFolder folder;
    Database::open(folder.databasePath());
    platform::exec(QStringLiteral("CREATE TABLE scratch_pai (id INTEGER PRIMARY KEY)"));
    platform::exec(QStringLiteral("CREATE TABLE scratch_filho (id INTEGER PRIMARY KEY, pai INTEGER "
                                  "REFERENCES scratch_pai(id) ON UPDATE CASCADE ON DELETE CASCADE)"));
    platform::exec(QStringLiteral("INSERT INTO scratch_pai VALUES (1)"));
    platform::exec(QStringLiteral("INSERT INTO scratch_filho VALUES (10, 1)"));
    // Closing and opening again makes the checks below run on a connection other than the one that
    // created the tables.
    Database::close();

    Database::open(folder.databasePath());
    // Parent 2 does not exist, so the insert must throw; without enforcement SQLite would accept
    // the row silently.
    QVERIFY_THROWS_EXCEPTION(DbError, platform::exec(QStringLiteral("INSERT INTO scratch_filho VALUES (11, 2)")));
    // The cascade has to change the child's pai from 1 to 5, and the delete further down has to
    // take the child with it.
    platform::exec(QStringLiteral("UPDATE scratch_pai SET id = 5 WHERE id = 1"));
    QCOMPARE(platform::scalar(QStringLiteral("SELECT pai FROM scratch_filho WHERE id = 10")).toInt(), 5);
    platform::exec(QStringLiteral("DELETE FROM scratch_pai"));
    QCOMPARE(platform::scalar(QStringLiteral("SELECT count(*) FROM scratch_filho")).toInt(), 0);
}

void TestDatabase::nestedTransactionsAreSavepoints()
{
    TempProgramFolder folder;
    Database::open(folder.databasePath());
    platform::exec(QStringLiteral("CREATE TABLE scratch (id INTEGER PRIMARY KEY)"));
    {
        platform::Transaction outer;
        platform::exec(QStringLiteral("INSERT INTO scratch VALUES (1)"));
        {
            platform::Transaction inner;
            platform::exec(QStringLiteral("INSERT INTO scratch VALUES (2)"));
        } // not committed: only the inner row goes
        {
            // Committing the inner level only keeps row 3 within the outer transaction; it reaches
            // the file when the outer one commits. If the outer one rolled back, row 3 would go
            // too.
            platform::Transaction inner;
            platform::exec(QStringLiteral("INSERT INTO scratch VALUES (3)"));
            inner.commit();
        }
        // Ending both inner levels must not end the outer one.
        QVERIFY(platform::Transaction::active());
        outer.commit();
    }
    QVERIFY(!platform::Transaction::active());
    // The subquery sorts first so that group_concat joins the ids in a fixed order. Row 2 is gone
    // with its savepoint.
    QCOMPARE(platform::scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM scratch ORDER BY id)"))
                 .toString(),
             QStringLiteral("1,3"));
    {
        // Leaving the scope without commit rolls back, so row 4 disappears and the count stays at
        // 2.
        platform::Transaction outer;
        platform::exec(QStringLiteral("INSERT INTO scratch VALUES (4)"));
    }
    QCOMPARE(platform::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 2);
}

// Another program holds the write lock: the transaction is refused with a DbError, and nothing
// is left believing one is open (the next one begins for real once the lock is gone).
void TestDatabase::refusedBeginLeavesNoTransaction()
{
    const ShortBusyTimeout shortWait;
    TempProgramFolder folder;
    Database::open(folder.databasePath());
    platform::exec(QStringLiteral("CREATE TABLE scratch (id INTEGER PRIMARY KEY)"));
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // Takes the write lock at once but still lets others read, so only an attempt to start writing
    // is refused.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The constructor itself must throw, which means the write lock is requested right at the
    // start. A deferred BEGIN would succeed here and fail only at the first write.
    QVERIFY_THROWS_EXCEPTION(DbError, platform::Transaction());
    QVERIFY(!platform::Transaction::active());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    {
        platform::Transaction t;
        platform::exec(QStringLiteral("INSERT INTO scratch VALUES (1)"));
    } // rolled back, so it was a real transaction and not a savepoint released on its own
    QVERIFY(!platform::Transaction::active());
    QCOMPARE(platform::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 0);
}

void TestDatabase::functions_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QVariant>("expected"); // invalid = NULL

    const QVariant null;
    QTest::newRow("day") << "DAY('2012-08-15')" << QVariant(15);
    QTest::newRow("month") << "MONTH('2012-08-15')" << QVariant(8);
    QTest::newRow("year") << "YEAR('2012-08-15')" << QVariant(2012);
    QTest::newRow("day of date-time") << "Day('2012-08-05 10:35:12')" << QVariant(5);
    QTest::newRow("month lower case name") << "month('1999-12-31 23:59:59')" << QVariant(12);
    // The only row with a parameter; functions() binds the ISO text of 29 February 2024 to it.
    QTest::newRow("year of bound QDate text") << "YEAR(?)" << QVariant(2024);
    QTest::newRow("day of null") << "DAY(NULL)" << null;
    QTest::newRow("day of text") << "DAY('abc')" << null;
    QTest::newRow("day of impossible date") << "DAY('2012-02-30')" << null;
    // Only ISO order is understood; a date in day/month/year form gives NULL, not a guess.
    QTest::newRow("day of regional date") << "DAY('15/08/2012')" << null;
    QTest::newRow("birthday compare") << "MONTH('1980-03-07') = 3 AND DAY('1980-03-07') = 7" << QVariant(1);

    QTest::newRow("like accents any case") << "'JOÃO DA SILVA' LIKE '%joão%'" << QVariant(1);
    QTest::newRow("like lower finds upper") << "'joão' LIKE 'JOÃO'" << QVariant(1);
    QTest::newRow("like cedilla") << "'AÇÚCAR' LIKE 'açúcar'" << QVariant(1);
    // Case is folded but accents are not: a and Ã stay different letters.
    QTest::newRow("like accents count") << "'joao' LIKE 'JOÃO'" << QVariant(0);
    // Ç takes two bytes in UTF-8, so '_' must match a character and not a byte.
    QTest::newRow("like one char") << "'Ç' LIKE '_'" << QVariant(1);
    QTest::newRow("like prefix") << "'Maria José' LIKE 'MARIA%'" << QVariant(1);
    QTest::newRow("like no match") << "'Maria' LIKE 'Mario%'" << QVariant(0);
    // The first two tries after '%' match "ab" and then meet c instead of d, so the matcher has to
    // go back and try later starts until the final "abd".
    QTest::newRow("like backtracking") << "'abcabcabd' LIKE '%abd'" << QVariant(1);
    QTest::newRow("like escape") << "'10%' LIKE '10!%' ESCAPE '!'" << QVariant(1);
    QTest::newRow("like escape literal") << "'100' LIKE '10!%' ESCAPE '!'" << QVariant(0);
    QTest::newRow("like null") << "NULL LIKE 'a'" << null;
    QTest::newRow("not like") << "'ÉRICA' NOT LIKE 'érica'" << QVariant(0);

    QTest::newRow("nocase_u equal") << "'joão' = 'JOÃO' COLLATE NOCASE_U" << QVariant(1);
    QTest::newRow("nocase_u accents count") << "'joao' = 'JOÃO' COLLATE NOCASE_U" << QVariant(0);
    // SQLite's own NOCASE folds only ASCII letters, so ã and Ã differ there; this row shows why
    // NOCASE_U is needed.
    QTest::newRow("sqlite nocase misses it") << "'joão' = 'JOÃO' COLLATE NOCASE" << QVariant(0);
    // For IN, SQLite uses the collation of the left operand, which is why COLLATE stands there and
    // not in the list.
    QTest::newRow("nocase_u in") << "'ÁGUA' COLLATE NOCASE_U IN ('água', 'x')" << QVariant(1);
}

void TestDatabase::functions()
{
    QFETCH(QString, expr);
    QFETCH(QVariant, expected);
    TempProgramFolder folder;
    Database::open(folder.databasePath());
    const QVariantList params = expr.contains(QLatin1Char('?')) ? QVariantList{QDate(2024, 2, 29).toString(Qt::ISODate)}
                                                                : QVariantList{};
    const QVariant got = platform::scalar(QStringLiteral("SELECT ") + expr, params);
    // NULL is tested on its own because toInt() turns it into 0, which would pass for a false
    // result.
    if (!expected.isValid())
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else
        QCOMPARE(got.toInt(), expected.toInt());
}

void TestDatabase::namesInPortugueseOrder()
{
    TempProgramFolder folder;
    Database::open(folder.databasePath());
    platform::exec(QStringLiteral("CREATE TEMP TABLE nomes (nome TEXT)"));
    // Letters decide first, with accents and case set aside, so Çedric falls between Cecília and
    // César. Names with the same letters then go lower case before upper and plain before
    // accented: ana, Ana, Aná. A space sorts before letters, which puts Ana Maria ahead of
    // Anabela.
    const QStringList expected = {
        QStringLiteral("alice"),  QStringLiteral("Álvaro"),    QStringLiteral("ana"),     QStringLiteral("Ana"),
        QStringLiteral("Aná"),    QStringLiteral("Ana Maria"), QStringLiteral("Anabela"), QStringLiteral("André"),
        QStringLiteral("Ângela"), QStringLiteral("Beatriz"),   QStringLiteral("Cecília"), QStringLiteral("Çedric"),
        QStringLiteral("César"),  QStringLiteral("joão"),      QStringLiteral("Joaquim"), QStringLiteral("Xavier"),
        QStringLiteral("Zé"),     QStringLiteral("Zoé"),
    };
    // Inserts in scrambled order, starting with Çedric and then Aná, so an unsorted result cannot
    // pass. The step 7 shares no factor with the 18 names, so each is inserted exactly once; if
    // the list changes length, this must still hold.
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        platform::exec(QStringLiteral("INSERT INTO nomes VALUES (?)"), {expected[(i * 7) % expected.size()]});
    QStringList got;
    QSqlQuery q = platform::exec(QStringLiteral("SELECT nome FROM nomes ORDER BY nome COLLATE PTBR"));
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, expected);

    // In memory, each text's levels computed once, the same order.
    QList<platform::PtBrKey> keys;
    // Scrambled again with step 5, which also has no factor in common with 18.
    for (qsizetype i = 0; i < expected.size(); ++i)
        keys << platform::ptBrKey(expected[(i * 5) % expected.size()]);
    // comparePtBr is three-way; testing for below zero gives std::sort the strict ordering it
    // requires.
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return platform::comparePtBr(a, b) < 0; });
    QStringList sorted;
    for (const auto &k : std::as_const(keys))
        sorted << k.text;
    QCOMPARE(sorted, expected);
}

void TestDatabase::compareNoCaseInMemory_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The exact return value and not just its sign: -1 when a comes first, 0 when the two are
    // equal.
    QTest::addColumn<int>("noCase");
    QTest::newRow("case only") << "JOÃO"
                               << "joão" << 0;
    QTest::newRow("accent") << "joao"
                            << "joão" << -1;
    // By character code B comes before a, so this row gives -1 only if case is folded before
    // comparing.
    QTest::newRow("order") << "ana"
                           << "BETO" << -1;
}

void TestDatabase::compareNoCaseInMemory()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, noCase);
    QCOMPARE(platform::compareNoCase(a, b), noCase);
    // Swapping the arguments must flip the sign, otherwise a sort using this comparison would be
    // inconsistent.
    QCOMPARE(platform::compareNoCase(b, a), -noCase);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
