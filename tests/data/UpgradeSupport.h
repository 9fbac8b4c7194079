#pragma once

// Helpers of the upgrade's tests: a program folder with the data module's connection, starts of
// the upgrade, and a dump of the whole database to compare states.
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Database.h"

#include <QSqlQuery>
#include <QStringList>

#include <memory>

// A program folder with DMQ on its database, as the data module's creation leaves it just
// before the upgrade.
class UpgradeFolder {
public:
    UpgradeFolder()
    {
        UpgradeTesting::reset();
        DMQ = new TDMQ();
        open();
    }
    ~UpgradeFolder()
    {
        UpgradeTesting::reset();
        delete DMQ;
        DMQ = nullptr;
    }
    // One start: a fresh connection, the configuration row closed, the upgrade.
    void start()
    {
        DMQ->QrConfig.close();
        open();
        AtualizarBanco();
    }
    // The upgrade on the open file, stopped after step n.
    void upgradeTo(int n)
    {
        UpgradeTesting::stopAfter(n);
        AtualizarBanco();
        UpgradeTesting::reset();
    }
    // The program's connection; without waiting for the disk at each commit, which only a crash
    // would tell apart and these tests do not crash.
    void open()
    {
        platform::Database::open(folder.databasePath());
        platform::exec(QStringLiteral("PRAGMA synchronous=OFF"));
    }
    TempProgramFolder folder;
};

inline QStringList upgradeColumn(const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    QSqlQuery q = platform::exec(sql, params);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Every schema object and every row, in a fixed order.
inline QString upgradeDump()
{
    QStringList out;
    QSqlQuery m = platform::exec(QStringLiteral("SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master "
                                                "WHERE name <> 'sqlite_sequence' ORDER BY type, name"));
    QStringList tables;
    while (m.next()) {
        out << QStringLiteral("%1 %2 %3: %4")
                   .arg(m.value(0).toString(), m.value(1).toString(), m.value(2).toString(), m.value(3).toString());
        if (m.value(0).toString() == QStringLiteral("table"))
            tables << m.value(1).toString();
    }
    m = QSqlQuery();
    for (const QString &t : std::as_const(tables)) {
        const QStringList cols = upgradeColumn(QStringLiteral("SELECT '\"' || name || '\"' FROM pragma_table_info(?) "
                                                              "ORDER BY cid"),
                                               {t});
        QString expr = QStringLiteral("quote(%1)").arg(cols.join(QStringLiteral(") || '|' || quote(")));
        out << upgradeColumn(QStringLiteral("SELECT '%1: ' || %2 FROM \"%1\" ORDER BY %3")
                                 .arg(t, expr, cols.join(QStringLiteral(", "))));
    }
    return out.join(QLatin1Char('\n'));
}

inline int upgradeCount(const QString &table, const QString &where = {})
{
    return platform::scalar(QStringLiteral("SELECT count(*) FROM %1 %2").arg(table, where)).toInt();
}

inline int upgradeVersion() { return platform::scalar(QStringLiteral("SELECT Atualizacao FROM CONFIG")).toInt(); }
