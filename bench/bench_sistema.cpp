// System functions on ten years of data: backup, restore, the price import and apply, the
// proportional update, the dictionary import.

#include "BusyBench.h"

#include "app/AtualizaPrecoDados.h"
#include "app/BackupDados.h"
#include "app/Dicionario.h"
#include "data/PrecosWeb.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/MemTable.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using platform::Currency;

namespace {

// An in-memory price source: the importer asks for tables by name and gets rows built beforehand,
// so the import benchmark spends no time reading a file.
class Fonte : public FontePrecos {
public:
    TabelaJet produtos, precos;
    TabelaJet tabela(const QString &nome) override
    {
        // The comparison ignores case, and every name other than Produtos gets the price table.
        return nome.compare(QLatin1String("Produtos"), Qt::CaseInsensitive) == 0 ? produtos : precos;
    }
};

// The supplier's catalogue of `n` products priced in every state.
Fonte catalogo(int n)
{
    Fonte f;
    // Rows are positional: the values appended below must keep this column order.
    f.produtos.colunas = {QStringLiteral("COD_PRO"), QStringLiteral("DESC_PRO"), QStringLiteral("Pontos"),
                          QStringLiteral("cod_tpr"), QStringLiteral("COD_PAI")};
    // Three key columns followed by eleven prices; the inner loop's bound of 11 must change
    // together with this list.
    f.precos.colunas = {QStringLiteral("COD_PRO"), QStringLiteral("UF_EST"), QStringLiteral("COD_PAI"),
                        QStringLiteral("Venda"),   QStringLiteral("V25"),    QStringLiteral("V30"),
                        QStringLiteral("V35"),     QStringLiteral("V38"),    QStringLiteral("V40"),
                        QStringLiteral("V41"),     QStringLiteral("V42"),    QStringLiteral("V50"),
                        QStringLiteral("PBASE"),   QStringLiteral("PPONTO")};
    QStringList ufs;
    // The states come from the open database, so this can run only after initTestCase has opened
    // it.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT uf_est FROM Estado ORDER BY cod_est"));
    while (q.next())
        ufs << q.value(0).toString();
    for (int i = 0; i < n; ++i) {
        const QString cod = QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0'));
        f.produtos.linhas << QVariantList{cod, QStringLiteral("Produto do catálogo %1").arg(i), 12.5, qlonglong(1),
                                          qlonglong(1)};
        for (const QString &uf : std::as_const(ufs)) {
            QVariantList r{cod, uf, qlonglong(1)};
            // Product 2, column 3 gets raw 100000 + 200 + 21 = 100221. The column part reaches at
            // most 70, below the step of 100 between products, so no two products share a price; a
            // product's prices are the same in every state.
            for (int c = 0; c < 11; ++c)
                r << QVariant::fromValue(Currency::fromRaw(100000 + i * 100 + c * 7));
            f.precos.linhas << r;
        }
    }
    return f;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and some depend on an earlier one:
// restore needs the path left by backup, and dictionaryImportAgain the file and rows left by
// dictionaryImport.
class BenchSistema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void backup();
    void restore();
    void importAndApply();
    void jetReaderProcess();
    void proportionalSave();
    void dictionaryImport();
    void dictionaryImportAgain();

private:
    TempProgramFolder m_folder;
    QTemporaryDir m_out;
    QString m_backup;
};

void BenchSistema::initTestCase()
{
    BusyDistributor::openCurrent(m_folder);
    qInfo("database: %.1f MB", QFileInfo(m_folder.databasePath()).size() / 1048576.0);
}

// The module made by openCurrent is released here, while m_folder, a member, still keeps the
// database's folder on disk.
void BenchSistema::cleanupTestCase() { delete DMQ; }

void BenchSistema::backup()
{
    // The body may run several times; m_backup keeps the path of the last pass.
    QBENCHMARK {
        m_backup = SalvarBackup(m_out.path());
    }
    // A missing file also has size 0, so this catches both no file and an empty one.
    QVERIFY(QFileInfo(m_backup).size() > 0);
}

void BenchSistema::restore()
{
    // Fails when restore is run by itself, since only backup fills the path.
    QVERIFY(!m_backup.isEmpty());
    QBENCHMARK {
        RestaurarBackup(m_backup);
    }
}

void BenchSistema::importAndApply()
{
    // The UPDATE comes before the open, so that the configuration row is read with SP already in
    // it.
    platform::exec(QStringLiteral("UPDATE CONFIG SET cod_est = (SELECT cod_est FROM Estado WHERE uf_est = 'SP')"));
    DMQ->QrConfig.open();
    // Built outside the measured block. The price rows are 300 times the number of states.
    Fonte f = catalogo(300);
    qInfo("%lld price rows", qlonglong(f.precos.linhas.size()));
    QBENCHMARK {
        ImportarPrecos(LerTabelasPreco(f));
    }
}

// The reader in its own process on a real Jet file: start, read, hand the rows back. The
// fixtures hold no price list; "Order Details" (2,155 rows of 5 columns) and "Products" (77 rows
// of 10) are the nearest in shape.
void BenchSistema::jetReaderProcess()
{
    const QString file = QStringLiteral(QUORVANTA_FIXTURES "/jet/nwind.mdb");
    if (!QFile::exists(file))
        QSKIP("the Jet fixtures are not beside the project");
    // The reader object is made once; each measured pass is one whole lerTabelas call.
    LeitorJet jet(file);
    QList<TabelaJet> t;
    QBENCHMARK {
        t = jet.lerTabelas({QStringLiteral("Products"), QStringLiteral("Order Details")});
    }
    // Index 1 is "Order Details", the second name asked for.
    QCOMPARE(t.at(1).linhas.size(), 2155);
}

void BenchSistema::proportionalSave()
{
    platform::MemTable previa;
    PrepararPrevia(previa);
    // The aliases give the preview its column names. The order makes the 300 products the same
    // ones on each run.
    QSqlQuery q = platform::exec(
        QStringLiteral("SELECT Cod_pro AS cod_pro, DESC_PRO AS desc_pro, Venda AS final, V25 AS v25, "
                       "V42 AS v42, V50 AS v50 FROM Produtos ORDER BY Cod_pro LIMIT 300"));
    previa.load(q);
    qInfo("%d products", previa.rowCount());
    // The prices were just read from Produtos, and each pass saves the same preview.
    QBENCHMARK {
        SalvarPrecosProporcionais(previa);
    }
}

void BenchSistema::dictionaryImport()
{
    const QString file = m_folder.file(QStringLiteral("AuxTra.txt"));
    QByteArray bytes;
    // Each line is language, ##, text, @@, translation: for i = 7, "2##Texto do programa
    // 7@@Program text 7".
    for (int i = 0; i < 5000; ++i)
        bytes += "2##Texto do programa " + QByteArray::number(i) + "@@Program text " + QByteArray::number(i) + "\r\n";
    QVERIFY(writeFileBytes(file, bytes));
    // Once only: a second pass would find the rows already there, which is the case
    // dictionaryImportAgain measures.
    QBENCHMARK_ONCE {
        ImportarArquivoDicionario(file);
    }
    // At least, not exactly, 5000: the table may hold other rows of language 2.
    QVERIFY(platform::scalar(QStringLiteral("SELECT count(*) FROM Traducao WHERE cod_lin = 2")).toInt() >= 5000);
}

void BenchSistema::dictionaryImportAgain()
{
    const QString file = m_folder.file(QStringLiteral("AuxTra.txt"));
    QBENCHMARK {
        ImportarArquivoDicionario(file); // every line already there
    }
}

QTEST_MAIN(BenchSistema)
#include "bench_sistema.moc"
