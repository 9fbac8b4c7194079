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
    // Several tables, in the order asked; throws ErroJet.
    virtual QList<TabelaJet> lerTabelas(const QStringList &nomes);
};

// What the reader process may use before the file is refused.
struct LimitesLeitorJet {
    int tempoMs = 20 * 1000;                    // a price list reads in well under a second
    qint64 saidaBytes = 256LL * 1024 * 1024;    // a price list gives about 1 MB
    qint64 memoriaBytes = 1024LL * 1024 * 1024; // address space, where the system can limit it
};

// Reads a Jet (Access) database file, read-only, through the program quorvanta-leitorjet
// (libmdb in a process of its own, beside the program's executable): a damaged file that makes
// libmdb loop or grow is stopped by the limits and refused, and the program goes on. Each read
// is one run of the reader; windows repaint meanwhile, the user's input waits.
class LeitorJet : public FontePrecos {
public:
    // Throws ErroJet when the file is missing, empty or does not start as a Jet file does.
    explicit LeitorJet(const QString &arquivo);

    // The user tables, as stored (system tables left out).
    QStringList tabelas();
    TabelaJet tabela(const QString &nome) override;
    QList<TabelaJet> lerTabelas(const QStringList &nomes) override;

private:
    QString m_arquivo;
};

namespace LeitorJetTesting {
// Limits of the next reads; the default ones when reset.
void setLimites(const LimitesLeitorJet &limites);
void reset();
} // namespace LeitorJetTesting
