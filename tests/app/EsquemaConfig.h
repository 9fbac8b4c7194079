#pragma once

// The configuration columns and the tables of states and countries that the schema upgrade adds,
// created on a fixture's base-form database while the upgrade does not build them yet. Each
// piece is added only when missing, so on an upgraded database this only seeds test rows.

#include "data/UnDMQ.h"
#include "platform/Database.h"

#include <QSqlQuery>

inline bool temColunaConfig(const QString &coluna)
{
    QSqlQuery q = platform::exec(QStringLiteral("SELECT name FROM pragma_table_info('CONFIG')"));
    while (q.next())
        if (q.value(0).toString().compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// States used by the tests: 5 Bahia BA, 21 Rio Grande do Sul RS, 30 "Sem Sigla" (no
// abbreviation), 31 "Outro Sem Sigla" (blank abbreviation), 40 of a country that does not exist.
inline void criarEsquemaConfig()
{
    for (const char *c : {"Atualizacao INTEGER", "Usar_QC INTEGER", "Valor_Indi_QC INTEGER",
                          "DiasValidade_QC INTEGER", "cod_est INTEGER"})
        if (!temColunaConfig(QString::fromLatin1(c).section(QLatin1Char(' '), 0, 0)))
            platform::exec(QStringLiteral("ALTER TABLE CONFIG ADD COLUMN %1").arg(QLatin1String(c)));
    platform::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Pais (cod_pai INTEGER NOT NULL PRIMARY KEY, Nome_pai TEXT)"));
    platform::exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Estado (cod_est INTEGER NOT NULL PRIMARY KEY, nome_est TEXT, cod_pai INTEGER, "
        "uf_est TEXT, CONSTRAINT FKPaisQC FOREIGN KEY (cod_pai) REFERENCES Pais (cod_pai) ON DELETE CASCADE)"));
    platform::exec(QStringLiteral("INSERT OR IGNORE INTO Pais (cod_pai, Nome_pai) VALUES (1, 'Brasil')"));
    platform::exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    platform::exec(QStringLiteral("DELETE FROM Estado"));
    platform::exec(QStringLiteral("INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES "
                                  "(5, 'Bahia', 1, 'BA'), (21, 'Rio Grande do Sul', 1, 'RS'), "
                                  "(30, 'Sem Sigla', 1, NULL), (31, 'Outro Sem Sigla', 1, '  '), "
                                  "(40, 'De País Nenhum', 9, 'XX')"));
    platform::exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    platform::exec(QStringLiteral("UPDATE CONFIG SET cod_est = 21, Usar_QC = 1, Valor_Indi_QC = 100000, "
                                  "DiasValidade_QC = 75"));
    DMQ->QrConfig.open();
}
