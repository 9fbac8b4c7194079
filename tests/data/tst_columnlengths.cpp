// The table of column lengths against the database itself: the lengths noted in db/base.sql are
// the table's, and every column the table names is a text column of the upgraded file.
#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/ColumnLengths.h"
#include "platform/Database.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using platform::exec;

class TestColumnLengths : public QObject {
    Q_OBJECT
private slots:
    void baseFileNotesAreTheTable();
    void everyEntryIsATextColumn();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
};

// Walks the file line by line, remembering which table's body it is in, and checks each noted
// number against columnLength(). The check runs one way: a note the table contradicts fails, while
// an entry without a note goes unnoticed here.
void TestColumnLengths::baseFileNotesAreTheTable()
{
    QFile f(testDataPath(QStringLiteral("../db/base.sql")));
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(f.fileName()));
    const QRegularExpression create(QStringLiteral(R"(^CREATE TABLE (\w+) \()"));
    // "    nome TEXT,               -- 50" and "    "1PatrocinadorID" TEXT,  -- 10"
    const QRegularExpression text(QStringLiteral(R"re(^\s+"?(\w+)"?\s+TEXT\b[^-]*--\s*(\d+))re"));
    QString table;
    int noted = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine());
        if (const auto m = create.match(line); m.hasMatch()) {
            table = m.captured(1);
        } else if (const auto m = text.match(line); m.hasMatch() && !table.isEmpty()) {
            // Counts only the lines the pattern can read. A single hyphen between TEXT and the
            // note, as in a negative default, keeps the line from matching.
            ++noted;
            QCOMPARE_EQ(columnLength(table, m.captured(1)), m.captured(2).toInt());
        } else if (line.startsWith(QLatin1Char(')'))) {
            // The closing parenthesis ends the table, so a column-like line after it is not looked
            // up under the last table's name.
            table.clear();
        }
    }
    QVERIFY(noted >= 60); // the notes were found at all
}

void TestColumnLengths::everyEntryIsATextColumn()
{
    DataModuleFixture fixture;
    for (const ColumnLength &c : columnLengths()) {
        QSqlQuery q = exec(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                           {QString::fromLatin1(c.table), QString::fromLatin1(c.column)});
        QVERIFY2(q.next(), qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(c.table), QLatin1String(c.column))));
        QCOMPARE(q.value(0).toString(), QStringLiteral("TEXT"));
        // The lookup answers 0 for a column without an entry, so an entry of 0 could not be told
        // from none.
        QVERIFY(c.length > 0);
    }
}

void TestColumnLengths::lookupIgnoresCase_data()
{
    // clang-format off
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("length");
    QTest::newRow("as declared") << "TipoProduto" << "desc_tpr" << 50;
    QTest::newRow("other case") << "TIPOPRODUTO" << "DESC_TPR" << 50;
    QTest::newRow("call days") << "DiaLigacao" << "desc_dia" << 100;
    // A column that has no noted length and a table that does not exist both give 0, not an error.
    QTest::newRow("a date") << "Cliente" << "dataini" << 0;
    QTest::newRow("no such table") << "NoSuchTable" << "nome" << 0;
    // clang-format on
}

void TestColumnLengths::lookupIgnoresCase()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, length);
    QCOMPARE(columnLength(table, column), length);
}

QTEST_MAIN(TestColumnLengths)
#include "tst_columnlengths.moc"
