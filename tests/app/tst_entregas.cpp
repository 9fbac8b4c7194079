// Deliveries without widgets: the pending lines of a day, the lines of one sale and planned date,
// and the marking with its stock move; the list agrees with the delivery reminder's count.

#include "DataModuleFixture.h"
#include "Pessoas.h"
#include "TestSupport.h"

#include "app/Lembretes.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "sales/VendaDados.h"

#include <QtTest>

#include <memory>

using platform::exec;
using platform::scalar;
using namespace vendas;

namespace {

int estoque(int codPro)
{
    return scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = ?"), {codPro}).toInt();
}

QString entrega(int idVen, int codPro, const char *previsao)
{
    return scalar(QStringLiteral("SELECT DtEntrega FROM DVENDA WHERE ID_VEN = ? AND COD_PRO = ? AND DtPrevisao = ?"),
                  {idVen, codPro, QString::fromLatin1(previsao)})
        .toString();
}

const QDate kDia(2026, 6, 10);

} // namespace

class TestEntregas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = std::make_unique<DataModuleFixture>(); }

    void init()
    {
        for (const char *sql :
             {"DELETE FROM DVENDA", "DELETE FROM Venda", "DELETE FROM Produtos", "DELETE FROM Cliente"})
            exec(QString::fromLatin1(sql));
        pessoas::cliente(1, QStringLiteral("Zélia"));
        pessoas::cliente(2, QStringLiteral("Ana"));
        pessoas::cliente(3, QStringLiteral("Bruno"));
        pessoas::cliente(4, QStringLiteral("Carla"));
        exec(QStringLiteral("UPDATE Cliente SET cidade = 'Pelotas' WHERE cod_cli = 1"));
        pessoas::produto(10, QStringLiteral("Shake"), 2);
        pessoas::produto(11, QStringLiteral("Chá"), 1);
        exec(QStringLiteral("UPDATE Produtos SET estoque = 100"));
        // Zélia: one sale with a line planned before D (overdue) and two on D, one delivered.
        pessoas::venda(1, 1, QStringLiteral("2026-05-01"));
        pessoas::linha(1, 10, 2, QStringLiteral("2026-06-01"));
        pessoas::linha(1, 10, 3, QStringLiteral("2026-06-10"));
        pessoas::linha(1, 11, 4, QStringLiteral("2026-06-10"), QStringLiteral("2026-06-09"));
        // Ana: planned on D; Bruno: planned after D only; Carla: wholly delivered.
        pessoas::venda(2, 2, QStringLiteral("2026-06-01"));
        pessoas::linha(2, 11, 1, QStringLiteral("2026-06-10"));
        pessoas::venda(3, 3, QStringLiteral("2026-06-01"));
        pessoas::linha(3, 10, 1, QStringLiteral("2026-06-11"));
        pessoas::venda(4, 4, QStringLiteral("2026-05-01"));
        pessoas::linha(4, 10, 5, QStringLiteral("2026-05-01"), QStringLiteral("2026-05-01"));
        // An empty delivery text is as undelivered as NULL.
        exec(QStringLiteral("UPDATE DVENDA SET DtEntrega = '' WHERE ID_VEN = 2"));
    }

    // One row per sale and planned date with a pending line on or before D, by planned date, then
    // name; the customers are those the reminder counts, for days before, on and after the lines.
    void listaDoDia()
    {
        const QList<EntregaCliente> lista = ClientesParaEntrega(kDia);
        QCOMPARE(lista.size(), 3);
        QCOMPARE(lista[0].dtPrevisao, QDate(2026, 6, 1));
        QCOMPARE(lista[0].nome, QStringLiteral("Zélia"));
        QCOMPARE(lista[0].cidade, QStringLiteral("Pelotas"));
        QCOMPARE(lista[0].idVen, 1);
        QCOMPARE(lista[0].codCli, 1);
        QCOMPARE(lista[0].data, QDate(2026, 5, 1));
        QCOMPARE(lista[1].dtPrevisao, kDia);
        QCOMPARE(lista[1].nome, QStringLiteral("Ana"));
        QCOMPARE(lista[2].nome, QStringLiteral("Zélia"));
        QCOMPARE(lista[2].dtPrevisao, kDia);

        for (const QDate &d : {QDate(2026, 5, 31), QDate(2026, 6, 1), kDia, QDate(2026, 6, 11), QDate(2027, 1, 1)}) {
            QSet<int> clientes;
            for (const EntregaCliente &e : ClientesParaEntrega(d))
                clientes.insert(e.codCli);
            QCOMPARE(int(clientes.size()), ContarClientesEntrega(d));
        }
        QCOMPARE(ClientesParaEntrega(QDate(2026, 5, 31)).size(), 0);
        QCOMPARE(ContarClientesEntrega(QDate(2026, 6, 11)), 3);
    }

    // The lines of a sale and planned date, delivered ones too.
    void linhasDaData()
    {
        const QList<LinhaPrevista> linhas = LinhasParaEntrega(1, kDia);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0].produto, QStringLiteral("Chá"));
        QCOMPARE(linhas[0].qtd, 4);
        QCOMPARE(linhas[0].dtEntrega, QDate(2026, 6, 9));
        QCOMPARE(linhas[1].produto, QStringLiteral("Shake"));
        QVERIFY(!linhas[1].dtEntrega.isValid());
        QVERIFY(LinhasParaEntrega(1, QDate(2026, 6, 2)).isEmpty());
        QVERIFY(LinhasParaEntrega(99, kDia).isEmpty());
    }

    // Marking lowers the stock of the undelivered line only, writes its date, and a second
    // marking (a stale list) changes nothing.
    void marcarDuasVezesBaixaUmaVez()
    {
        QCOMPARE(MarcarEntregues(1, kDia, QDate(2026, 6, 12)), 1);
        QCOMPARE(estoque(10), 97);
        QCOMPARE(estoque(11), 100);
        QCOMPARE(entrega(1, 10, "2026-06-10"), QStringLiteral("2026-06-12"));
        QCOMPARE(entrega(1, 11, "2026-06-10"), QStringLiteral("2026-06-09"));
        QCOMPARE(entrega(1, 10, "2026-06-01"), QString());
        QCOMPARE(MarcarEntregues(1, kDia, QDate(2026, 6, 13)), 0);
        QCOMPARE(estoque(10), 97);
        QCOMPARE(entrega(1, 10, "2026-06-10"), QStringLiteral("2026-06-12"));
        // The empty text counts as undelivered here too.
        QCOMPARE(MarcarEntregues(2, kDia, kDia), 1);
        QCOMPARE(estoque(11), 99);
        // Marked, the sale and date leave the list; the overdue line of the same sale stays.
        const QList<EntregaCliente> lista = ClientesParaEntrega(kDia);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista[0].dtPrevisao, QDate(2026, 6, 1));
        QCOMPARE(ContarClientesEntrega(kDia), 1);
    }

    // A planned date stored with a time of day falls on its day in the list, the lines and the
    // marking.
    void previsaoComHora()
    {
        exec(QStringLiteral("DELETE FROM DVENDA WHERE ID_VEN <> 3"));
        exec(QStringLiteral("UPDATE DVENDA SET DtPrevisao = '2026-06-10 09:30:00' WHERE ID_VEN = 3"));
        const QList<EntregaCliente> lista = ClientesParaEntrega(kDia);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista[0].dtPrevisao, kDia);
        QCOMPARE(LinhasParaEntrega(3, kDia).size(), 1);
        QCOMPARE(MarcarEntregues(3, kDia, kDia), 1);
        QCOMPARE(estoque(10), 99);
        QCOMPARE(ContarClientesEntrega(kDia), 0);
    }

    // The list and the count go through the delivery index, not a scan of every line.
    void planoDeConsultaUsaOIndice()
    {
        QSqlQuery q = exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM DVENDA d WHERE ") + EntregaPendenteSql(),
                           {LimiteEntregaPendente(kDia)});
        QString plano;
        while (q.next())
            plano += q.value(3).toString() + QLatin1Char('\n');
        QVERIFY2(plano.contains(QStringLiteral("IxDVendaEntrega")), qPrintable(plano));
    }

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
};

QTEST_MAIN(TestEntregas)
#include "tst_entregas.moc"
