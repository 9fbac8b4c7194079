/*
 * Reads tables of a Jet file into memory through libmdb. The constructor opens the file and loads
 * its catalogue, which tabelas() lists and tabela() searches. tabela() binds one buffer to each
 * column, and libmdb refills those buffers at each fetched row, from which valor() makes typed
 * values. The result owns its data and outlives the reader. A failure to open or read is thrown as
 * ErroJet.
 */
#include "data/LeitorJet.h"

#include <QDir>
#include <QFileInfo>

#include <mdbtools.h>

#include <cmath>
#include <memory>

int TabelaJet::coluna(const QString &nome) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

MdbHandle *handle(void *p)
{
    return static_cast<MdbHandle *>(p);
}

QString mostrado(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// Money as libmdb writes it: the exact ten-thousandths as "-123.4567", whatever the locale.
QVariant dinheiro(const char *texto)
{
    // Text that is no amount is passed on as text, so that the importer can refuse it with the
    // product and column named.
    const std::optional<platform::Currency> c = platform::Currency::parse(QString::fromLatin1(texto));
    return c ? QVariant::fromValue(*c) : QVariant(QString::fromUtf8(texto));
}

// The column's value from the row that mdb_fetch_row left in the page buffer. Fixed numbers
// are decoded from their bytes, so that no locale's decimal comma reaches them.
QVariant valor(MdbHandle *mdb, MdbColumn *col, const char *texto, int tamanho)
{
    // Tested before the lengths: Jet keeps a yes/no in the row's null mask, not among its data
    // bytes, so a length says nothing about it.
    if (col->col_type == MDB_BOOL)
        return qlonglong(texto[0] == '1' ? 1 : 0); // a yes/no column is never NULL
    // Empty text also ends here, so it can't be told from NULL afterwards.
    if (tamanho == 0 || col->cur_value_len == 0)
        return {};
    switch (col->col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return QString::fromLatin1(texto).toLongLong();
    case MDB_MONEY:
        return dinheiro(texto);
    case MDB_FLOAT:
        return double(mdb_get_single(mdb->pg_buf, col->cur_value_start));
    case MDB_DOUBLE:
        return mdb_get_double(mdb->pg_buf, col->cur_value_start);
    case MDB_NUMERIC:
        return dinheiro(texto);
    default:
        return QString::fromUtf8(texto, tamanho);
    }
}

} // namespace

LeitorJet::LeitorJet(const QString &arquivo) : m_arquivo(arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile())
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não existe").arg(mostrado(arquivo)));
    if (info.size() == 0)
        throw ErroJet(QStringLiteral("o arquivo \"%1\" está vazio").arg(mostrado(arquivo)));
    const QByteArray nome = QFile::encodeName(arquivo);
    MdbHandle *mdb = mdb_open(nome.constData(), MDB_NOFLAGS);
    if (!mdb)
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não é um banco de dados Jet").arg(mostrado(arquivo)));
    // ISO order and four-digit years, so dates come out as text that doesn't depend on the locale
    // and sorts by time.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        // Closed by hand because the destructor doesn't run when a constructor throws. For the
        // same reason m_mdb is set only once everything has succeeded.
        mdb_close(mdb);
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não pôde ser lido").arg(mostrado(arquivo)));
    }
    m_mdb = mdb;
}

LeitorJet::~LeitorJet()
{
    if (m_mdb)
        mdb_close(handle(m_mdb));
}

QStringList LeitorJet::tabelas() const
{
    QStringList nomes;
    MdbHandle *mdb = handle(m_mdb);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        const QString nome = QString::fromUtf8(e->object_name);
        // The catalogue can hold other kinds of object beside tables, so the type is tested as
        // well as the system prefix.
        if (e->object_type == MDB_TABLE && !nome.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            nomes << nome;
    }
    return nomes;
}

TabelaJet LeitorJet::tabela(const QString &nome)
{
    QString guardado;
    // Searching tabelas() also means that a system table is reported as missing, even when asked
    // for by its exact name.
    for (const QString &t : tabelas())
        if (t.compare(nome, Qt::CaseInsensitive) == 0) {
            guardado = t;
            break;
        }
    if (guardado.isEmpty())
        throw ErroJet(QStringLiteral("a tabela %1 não existe em \"%2\"").arg(nome, mostrado(m_arquivo)));

    MdbHandle *mdb = handle(m_mdb);
    QByteArray nomeUtf8 = guardado.toUtf8();
    // Freed on each way out, including the throws below and any raised while rows are copied.
    std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> t(
        mdb_read_table_by_name(mdb, nomeUtf8.data(), MDB_TABLE), &mdb_free_tabledef);
    if (!t || !mdb_read_columns(t.get()))
        throw ErroJet(QStringLiteral("a tabela %1 de \"%2\" não pôde ser lida").arg(guardado, mostrado(m_arquivo)));

    const int n = int(t->num_cols);
    TabelaJet out;
    // libmdb keeps the addresses of these buffers and lengths from the binding on, so neither list
    // may be resized or reassigned until the last row is fetched.
    QList<QByteArray> buffers(n);
    QList<int> tamanhos(n, 0);
    for (int c = 0; c < n; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c));
        out.colunas << QString::fromUtf8(col->name);
        buffers[c] = QByteArray(MDB_BIND_SIZE + 1, '\0');
        // libmdb numbers bound columns from 1, while the columns array starts at 0.
        mdb_bind_column(t.get(), c + 1, buffers[c].data(), &tamanhos[c]);
    }
    mdb_rewind_table(t.get()); // returns 0 whatever happened: nothing to check
    while (mdb_fetch_row(t.get())) {
        QVariantList linha;
        linha.reserve(n);
        for (int c = 0; c < n; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c));
            // Converted before the next fetch, which overwrites the buffers and can replace the
            // page that floating-point values are decoded from.
            linha << valor(mdb, col, buffers.at(c).constData(), tamanhos.at(c));
        }
        out.linhas << linha;
    }
    return out;
}
