// Cost of the stock and credit operations inside a caller's transaction, as a sale line runs
// them, on a database of a few thousand customers, products and credits.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QtTest>

#include <memory>

using platform::Currency;
using platform::exec;

namespace {
// Also sets how many sale ids DVENDA gets, so changing it scales customers, their three credits
// and the three-line sales together.
constexpr int kClientes = 20000;
constexpr int kProdutos = 500;
}

// The benchmarks share one database, filled once in initTestCase. Each opens a transaction of its
// own and does not commit it.
class BenchOperacoes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the other slots and cleanupTestCase after them; the rest run in
    // the order declared here.
    void initTestCase();
    void cleanupTestCase();
    void baixaEstoque();
    void somaEstoque();
    void saldoQuorvaCash();
    void gastarQuorvaCash();
    void gravarQuorvaCash();
    void totalExterno();
    void linhaDeVendaCompleta();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    // Shared by the benchmarks and not set back between them, so each goes on from the customer or
    // product where the last one stopped.
    int m_n = 0;
    QString cliente() { return QString::number(1 + (m_n++ * 7919) % kClientes); }
};

void BenchOperacoes::initTestCase()
{
    m_fixture = std::make_unique<DataModuleFixture>();
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    // The credits' age is judged against this day. A real clock would let the two newer dates grow
    // old and change the work measured. The spending calls pass the same day as text.
    platform::Clock::setFixed(QDateTime(QDate(2026, 8, 15), QTime(10, 0)));
    // One transaction holds all 140,500 inserts; without it SQLite would commit each one
    // separately and the filling would take far longer.
    platform::Transaction t;
    for (int i = 1; i <= kClientes; ++i) {
        exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (?, ?)"),
             {i, QStringLiteral("Cliente %1").arg(i)});
        // Three credits each: one expired, two valid.
        for (const char *d : {"2026-01-10", "2026-07-01", "2026-08-01"})
            exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc)"
                                " VALUES (?, 0, 100000000, ?, 0)"),
                 {i, QString::fromLatin1(d)});
    }
    for (int p = 1; p <= kProdutos; ++p)
        exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, estoque, cod_tpr) VALUES (?, 1000, ?)"), {p, 1 + p % 2});
    // The three products of a sale are consecutive codes modulo 500, so they differ and stay
    // within 1 to 500: sale 1 gets 5, 6 and 7, sale 200 gets 102, 103 and 104.
    for (int v = 1; v <= kClientes; ++v)
        for (int l = 1; l <= 3; ++l)
            exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Venda, DtPrevisao) VALUES (?, ?, 1, 500000, "
                                "'2026-08-01')"),
                 {v, (v * 3 + l) % kProdutos + 1});
    t.commit();
}

void BenchOperacoes::cleanupTestCase()
{
    // Taken down in the reverse order of initTestCase, with the data module fixture last.
    m_dialogs.reset();
    platform::Clock::reset();
    m_fixture.reset();
}

void BenchOperacoes::baixaEstoque()
{
    // Opened outside QBENCHMARK, so starting the transaction is not timed and the repeated calls
    // all run inside it.
    platform::Transaction t;
    QBENCHMARK {
        DMQ->BaixaEstoque(QString::number(1 + m_n++ % kProdutos), QStringLiteral("2"));
    }
}

void BenchOperacoes::somaEstoque()
{
    platform::Transaction t;
    QBENCHMARK {
        DMQ->SomaEstoque(QString::number(1 + m_n++ % kProdutos), QStringLiteral("2"));
    }
}

void BenchOperacoes::saldoQuorvaCash()
{
    platform::Transaction t;
    Currency total;
    QBENCHMARK {
        total += DMQ->getTotalQuorvaCash(cliente());
    }
    // The seeded credits must give a positive sum; a zero would mean the loop timed lookups that
    // found nothing.
    QVERIFY(total > Currency());
}

void BenchOperacoes::gastarQuorvaCash()
{
    platform::Transaction t;
    QBENCHMARK {
        DMQ->setQuorvaCash(cliente(), QStringLiteral("15/08/2026"), Currency::fromUnits(15000));
    }
}

void BenchOperacoes::gravarQuorvaCash()
{
    platform::Transaction t;
    QBENCHMARK {
        DMQ->GravaQuorvaCash(
            {cliente(), QStringLiteral("0"), Currency::fromUnits(10), QStringLiteral("Venda: 15/08/2026")});
    }
}

void BenchOperacoes::totalExterno()
{
    platform::Transaction t;
    QBENCHMARK {
        DMQ->getTotalExterno(QString::number(1 + m_n++ % kClientes));
    }
}

// What one ordinary sale line asks of the data module: balance, stock, spending.
void BenchOperacoes::linhaDeVendaCompleta()
{
    platform::Transaction t;
    // One code serves both credit calls, so they concern the same customer. cliente() has already
    // advanced m_n when the product is picked: entering with m_n at 500 gives customer 19501 and
    // product 2.
    QBENCHMARK {
        const QString c = cliente();
        DMQ->getTotalQuorvaCash(c);
        DMQ->BaixaEstoque(QString::number(1 + m_n % kProdutos), QStringLiteral("1"));
        DMQ->setQuorvaCash(c, QStringLiteral("15/08/2026"), Currency::fromUnits(5));
    }
}

QTEST_MAIN(BenchOperacoes)
#include "bench_operacoes.moc"
