#pragma once

#include "platform/Currency.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

Q_DECLARE_METATYPE(platform::Currency)

// A table read whole from a Jet file. Values are typed: QString (text, memo; dates as ISO
// text), qlonglong (whole numbers, yes/no), platform::Currency (money, exact), double (single
// and double precision); a NULL is a null QVariant.
struct TabelaJet {
    QStringList colunas;
    QList<QVariantList> linhas;
    // The column's index found without regard to case; -1 when there is none.
    int coluna(const QString &nome) const;
};

// Why a Jet file or one of its tables could not be read, in Portuguese.
class ErroJet : public std::runtime_error {
public:
    explicit ErroJet(const QString &motivo) : std::runtime_error(motivo.toStdString()), m_motivo(motivo) {}
    QString motivo() const { return m_motivo; }

private:
    QString m_motivo;
};

// Where the supplier's price tables come from: the downloaded Jet file, or a test's fake.
class FontePrecos {
public:
    virtual ~FontePrecos() = default;
    // The rows of the table named `nome` (found without regard to case); throws ErroJet.
    virtual TabelaJet tabela(const QString &nome) = 0;
};

// Reads a Jet (Access) database file through libmdb, read-only. The file is closed when the
// reader is destroyed.
class LeitorJet : public FontePrecos {
public:
    // Throws ErroJet when the file is missing, empty or not a readable Jet file.
    explicit LeitorJet(const QString &arquivo);
    ~LeitorJet() override;
    LeitorJet(const LeitorJet &) = delete;
    LeitorJet &operator=(const LeitorJet &) = delete;

    // The user tables, as stored (system tables left out).
    QStringList tabelas() const;
    TabelaJet tabela(const QString &nome) override;

private:
    QString m_arquivo;
    void *m_mdb = nullptr; // MdbHandle
};
