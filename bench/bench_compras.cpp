// Purchases and the order planner on ten years of data with 2,000 products.

#include "BusyBench.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "sales/CompraDados.h"
#include "sales/PedidoDados.h"

#include <QtTest>

// Times the order planner and the purchase functions on 2,000 products. The slots depend on their
// order: novoPedido fills m_pedido, salvarPedido writes it to pedido.xml, and abrirPedido reads
// that file back. The purchase made in initTestCase serves the last two benchmarks through
// m_compra.
class BenchCompras : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void novoPedido();
    void salvarPedido();
    void abrirPedido();
    void carregarCompra();
    void okNaLinha();

private:
    TempProgramFolder m_folder;
    platform::MemTable m_pedido;
    int m_compra = 0;
    int m_qtd = 1;
};

void BenchCompras::initTestCase()
{
    BusyDistributor::Scale scale;
    scale.products = 2000;
    BusyDistributor::fill(m_folder.databasePath(), scale);
    DMQ = new TDMQ;
    DMQ->DataModuleCreate();
    BusyDistributor::fillCurrent(m_folder.databasePath(), scale);
    // Splits the products evenly between types 1 and 2 by parity: product 7 gets 2, product 8 gets
    // 1.
    platform::exec(QStringLiteral("UPDATE Produtos SET cod_tpr = 1 + Cod_pro % 2"));
    platform::Clock::setFixed(QDateTime(QDate(2024, 12, 1), QTime(9, 0)));
    pedidos::PrepararTabela(m_pedido);
    m_compra = compras::ConfirmarCompraNova(555, QDate(2024, 11, 30), {});
    // Forty lines give the loading benchmark something to read, and include product 7, which
    // okNaLinha writes again.
    for (int p = 1; p <= 40; ++p)
        compras::GravarLinhaCompra(m_compra, p, 3);
}

void BenchCompras::cleanupTestCase()
{
    platform::Clock::reset();
    delete DMQ;
}

void BenchCompras::novoPedido()
{
    QBENCHMARK {
        pedidos::NovoPedido(m_pedido, 30, platform::Clock::today());
    }
    QCOMPARE(m_pedido.rowCount(), 2000);
    // Outside the timing, every third row gets a quantity from 1 to 7, so that the saved file
    // holds a partly filled order: rows 0, 3, 6 and 9 get 1, 4, 7 and 3.
    for (int r = 0; r < m_pedido.rowCount(); r += 3)
        m_pedido.setValue(r, QStringLiteral("Pedindo"), qlonglong(r % 7 + 1));
}

void BenchCompras::salvarPedido()
{
    QString motivo;
    QBENCHMARK {
        QVERIFY(pedidos::SalvarArquivoPedido(m_pedido, m_folder.file(QStringLiteral("pedido.xml")), &motivo));
    }
}

void BenchCompras::abrirPedido()
{
    // A separate table, so that the rows counted below can only have come from the file.
    platform::MemTable t;
    pedidos::PrepararTabela(t);
    QString motivo;
    QBENCHMARK {
        QVERIFY(pedidos::AbrirArquivoPedido(t, m_folder.file(QStringLiteral("pedido.xml")), &motivo));
    }
    QCOMPARE(t.rowCount(), 2000);
}

void BenchCompras::carregarCompra()
{
    QBENCHMARK {
        compras::CompraDoPedido(555);
        compras::LinhasDaCompra(m_compra);
        compras::TotaisDaCompra(m_compra);
    }
}

void BenchCompras::okNaLinha()
{
    // The quantity rises each round, so no write repeats the value already stored.
    QBENCHMARK {
        compras::GravarLinhaCompra(m_compra, 7, ++m_qtd);
    }
}

QTEST_MAIN(BenchCompras)
#include "bench_compras.moc"
