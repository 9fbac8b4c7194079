/*
 * Looks up each table, column and index in SQLite's own catalogue and runs the matching CREATE,
 * ALTER or DROP only when needed. The order matters: tables come before their indexes, the new
 * DVENDA columns before the unique index that uses one of them, and the settings query opens last.
 */
#pragma once

// Until the schema upgrade builds them, the tables and columns these tests touch beyond the base
// form, as the data model defines them, are made here on the fixture's database. Each piece is
// made only when missing, so this does nothing once the upgrade made them.

#include "data/UnDMQ.h"
#include "platform/Database.h"

// Needs an open database and a live DMQ, so it is called after the fixture has been created.
inline void criarTabelasProvisorias()
{
    using platform::exec;
    using platform::scalar;
    // This comparison respects case, so pass the name exactly as the schema spells it.
    const auto existe = [](const char *type, const char *name) {
        return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"),
                      {QString::fromLatin1(type), QString::fromLatin1(name)})
            .isValid();
    };
    // SQLite treats column names alike whatever their case, so the lookup ignores it too;
    // otherwise ADD COLUMN would fail on a duplicate. Names cannot be bound as parameters and are
    // pasted into the statement, so pass only fixed literals.
    const auto coluna = [](const char *table, const char *column, const char *type) {
        if (!scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                    {QString::fromLatin1(table), QString::fromLatin1(column)})
                 .isValid())
            exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(type)));
    };
    if (!existe("table", "Cidade"))
        exec(QStringLiteral("CREATE TABLE Cidade (cod_cid INTEGER NOT NULL PRIMARY KEY, Nome_cid TEXT) STRICT"));
    if (!existe("table", "QuorvaCash"))
        exec(QStringLiteral("CREATE TABLE QuorvaCash (Id INTEGER PRIMARY KEY AUTOINCREMENT, cod_cli INTEGER"
                            " CONSTRAINT FKClienteQC REFERENCES Cliente ON UPDATE CASCADE ON DELETE CASCADE,"
                            " CodIndicacao_qc INTEGER, valor_qc INTEGER, data_qc TEXT, valorUsado_qc INTEGER,"
                            " ObsOrigem TEXT, ObsDestino TEXT) STRICT"));
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IxQuorvaCashCliente ON QuorvaCash (cod_cli)"));
    if (!existe("table", "Traducao"))
        exec(QStringLiteral("CREATE TABLE Traducao (id_Tra INTEGER PRIMARY KEY AUTOINCREMENT, cod_lin INTEGER,"
                            " TextoOri TEXT, TextoTra TEXT) STRICT"));
    // NOCASE_U is not built into SQLite; the connection must have registered it before this runs.
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IxTraducao ON Traducao (cod_lin, TextoOri COLLATE NOCASE_U)"));
    coluna("DVENDA", "DtVenda", "TEXT");
    coluna("DVENDA", "DtPrevisao", "TEXT");
    coluna("DVENDA", "DtEntrega", "TEXT");
    coluna("DVENDA", "QC_VEN", "INTEGER");
    if (existe("index", "PrimaryKey"))
        exec(QStringLiteral("DROP INDEX PrimaryKey"));
    // DtPrevisao is part of this key, so the column has to be added first, as done above.
    if (!existe("index", "ChaveDVenda"))
        exec(QStringLiteral("CREATE UNIQUE INDEX ChaveDVenda ON DVENDA (ID_VEN, COD_PRO, DtPrevisao)"));
    // The missing Usar_QC column marks a first run. Only then are the defaults written, so a
    // second call does not overwrite settings that a test has changed.
    if (!scalar(QStringLiteral("SELECT 1 FROM pragma_table_info('CONFIG') WHERE name = 'Usar_QC' COLLATE NOCASE"))
             .isValid()) {
        coluna("CONFIG", "Usar_QC", "INTEGER");
        coluna("CONFIG", "Valor_Indi_QC", "INTEGER");
        coluna("CONFIG", "DiasValidade_QC", "INTEGER");
        exec(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1, Valor_Indi_QC = 100000, DiasValidade_QC = 75"));
    }
    // Opened only now, so that the query reads the columns and values set above.
    DMQ->QrConfig.open();
}
