#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The single row of CONFIG, held in memory for the whole run (a pending SQLite statement would
// block the upgrade's table rebuilds). Columns are found without regard to case.
class ConfigRow {
public:
    void open(); // reads the row; throws platform::DbError
    void close();
    bool isOpen() const { return m_open; }

    QVariant value(const QString &column) const;
    QString text(const QString &column) const;
    int integer(const QString &column, int def = 0) const;
    platform::Currency currency(const QString &column) const;

    // Typed fields of the columns the program uses.
    QString id() const { return text(QStringLiteral("id")); }
    QString nome() const { return text(QStringLiteral("NOME")); }
    QString desconto() const { return text(QStringLiteral("desconto")); }
    int atualizacao() const { return integer(QStringLiteral("Atualizacao")); }
    int usarQC() const { return integer(QStringLiteral("Usar_QC")); }
    platform::Currency valorIndiQC() const { return currency(QStringLiteral("Valor_Indi_QC")); }
    int diasValidadeQC() const { return integer(QStringLiteral("DiasValidade_QC")); }
    int codEst() const { return integer(QStringLiteral("cod_est")); }

    // Writes the given columns of the row in one statement (names checked against the row's
    // own columns) and reads it again; throws platform::DbError.
    void save(const QVariantMap &changes);

private:
    bool m_open = false;
    QVariantMap m_values; // lower-case column name -> value
    QStringList m_columns;
};
