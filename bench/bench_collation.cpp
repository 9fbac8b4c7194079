// Cost of the SQL additions on a table of 10 000 customer names: pt_BR ORDER BY, LIKE and the
// case-insensitive equality, each a full scan (none of them can use an index).

#include "TestSupport.h"

#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TempProgramFolder folder;
    platform::Database::open(folder.databasePath());
    // Accents and mixed case make the two orders differ: by bytes "ana" comes after "Maria", and
    // "Ângela" after both.
    const QStringList first = {QStringLiteral("João"),  QStringLiteral("Maria"),     QStringLiteral("Ângela"),
                               QStringLiteral("José"),  QStringLiteral("Conceição"), QStringLiteral("ana"),
                               QStringLiteral("ÉRICA"), QStringLiteral("Luís"),      QStringLiteral("Beatriz")};
    const QStringList last = {QStringLiteral("da Silva"), QStringLiteral("Gonçalves"), QStringLiteral("Araújo"),
                              QStringLiteral("SOUZA"),    QStringLiteral("Ribeiro"),   QStringLiteral("Simões")};
    constexpr int rows = 10000;
    platform::exec(QStringLiteral("CREATE TEMP TABLE nomes (id INTEGER PRIMARY KEY, nome TEXT)"));
    {
        platform::Transaction t;
        // A fixed seed gives the same names on every run. The row number at the end makes each of
        // them unique, as there are only 54 pairs of first and last name.
        QRandomGenerator rng(1);
        for (int i = 0; i < rows; ++i)
            platform::exec(QStringLiteral("INSERT INTO nomes (nome) VALUES (?)"),
                           {first[rng.bounded(int(first.size()))] + QLatin1Char(' ')
                            + last[rng.bounded(int(last.size()))] + QLatin1Char(' ') + QString::number(i)});
        t.commit();
    }
    // Prints the fastest of five runs, the one least disturbed by other work on the machine.
    const auto time = [](const char *what, const QString &sql, const QVariantList &params = {}) {
        double best = 1e9;
        int count = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            // Fetching is timed with the statement, because SQLite finds many of the rows only as
            // next() asks for them.
            QSqlQuery q = platform::exec(sql, params);
            count = 0;
            while (q.next())
                ++count;
            best = std::min(best, t.nsecsElapsed() / 1e6);
        }
        std::printf("%-52s %6d rows %9.3f ms\n", what, count, best);
    };
    std::printf("%d names, best of 5 runs\n", rows);
    // The baseline for the next line: same rows, same sort, without the collation's own
    // comparison.
    time("ORDER BY nome (binary)", QStringLiteral("SELECT nome FROM nomes ORDER BY nome"));
    time("ORDER BY nome COLLATE PTBR", QStringLiteral("SELECT nome FROM nomes ORDER BY nome COLLATE PTBR"));
    time("nome LIKE '%silva%' (Unicode, no case)", QStringLiteral("SELECT nome FROM nomes WHERE nome LIKE ?"),
         {QStringLiteral("%silva%")});
    time("nome LIKE 'joão%'", QStringLiteral("SELECT nome FROM nomes WHERE nome LIKE ?"), {QStringLiteral("joão%")});
    // At most one row can match, the one numbered 17, and only if it drew that name; the scan
    // still has to compare all 10,000.
    time("nome = ? COLLATE NOCASE_U", QStringLiteral("SELECT nome FROM nomes WHERE nome = ? COLLATE NOCASE_U"),
         {QStringLiteral("JOÃO DA SILVA 17")});
    return 0;
}
