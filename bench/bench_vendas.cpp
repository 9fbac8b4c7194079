// The ordinary sale on ten years of a busy distributor (20,000 customers, 200,000 sales, 600,000
// lines): leaving the date field (the day's sale and its lines loaded), saving a line with its
// stock move and credit, the product list opened on 2,000 products, and the call-day rule of a day
// in its index-friendly form and, once, in the form that computes the difference for every line.

#include "BusyBench.h"

#include "customers/DiasLigacao.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnEntrega.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaExterno.h"
#include "sales/VendaDados.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using platform::Currency;
using platform::exec;
using platform::scalar;

namespace {
constexpr int kProdutos = 2000;
}

class BenchVendas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sairDaData();
    void okSalvaLinhaComEstoqueECredito();
    void soOCommitDeUmaLinha();
    void listaDeProdutosAoMostrar();
    void ligacoesDoDia();
    void ligacoesDoDiaPelaDiferenca();
    void carregarVendaLongoPrazo();
    void okLinhaPrevistaEntregue();
    void planoDe15Meses();
    void listaClienteDoDia_data();
    void listaClienteDoDia();
    void marcarEntregues();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    QList<QPair<QString, QString>> m_vendas; // (customer, dd/mm/yyyy) of existing sales
    int m_n = 0;
    int m_linhas = 0;
    int m_previstas = 0; // as m_linhas, for the long-term lines and the plans
    int m_planos = 0;
};

void BenchVendas::initTestCase()
{
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::openCurrent(*m_folder);
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::Clock::setFixed(QDateTime(QDate(2024, 12, 20), QTime(10, 0)));
    {
        platform::Transaction t;
        const int existentes = scalar(QStringLiteral("SELECT MAX(Cod_pro) FROM Produtos")).toInt();
        for (int p = existentes + 1; p <= kProdutos; ++p)
            exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Venda, v25, estoque, cod_tpr) VALUES (?, ?, "
                                "100000, 60000, 50, 2)"),
                 {p, QStringLiteral("Produto extra %1").arg(p, 5, 10, QLatin1Char('0'))});
        exec(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1"));
        t.commit();
    }
    DMQ->QrConfig.open();
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli, data FROM Venda WHERE id_ven % 997 = 0"));
    while (q.next())
        m_vendas.append({q.value(0).toString(), platform::formatDate(platform::dateFromIso(q.value(1).toString()))});
    QVERIFY(m_vendas.size() > 100);
}

void BenchVendas::cleanupTestCase()
{
    delete FrVendaExterno;
    delete FrVendaCLP;
    delete FrEntregarProduto;
    m_dialogs.reset();
    platform::Clock::reset();
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset();
}

void BenchVendas::sairDaData()
{
    TFrVendaExterno *f = TFrVendaExterno::instance();
    QBENCHMARK {
        const auto &[cliente, data] = m_vendas.at(m_n++ % m_vendas.size());
        f->Cliente = cliente;
        f->MkDataEnter();
        f->MkData->setText(data);
        f->MkDataExit();
    }
    QVERIFY(f->BuExcluirVenda->isEnabled());
}

// Each run adds one line of a product to one of today's sales of customers holding valid credit,
// spending a cent of it: credit, line and stock in one transaction.
void BenchVendas::okSalvaLinhaComEstoqueECredito()
{
    const QDate hoje = platform::Clock::today();
    const QString textoHoje = platform::formatDate(hoje);
    QList<QPair<QString, int>> vendasDeHoje; // (customer, id_ven)
    QSqlQuery q = exec(QStringLiteral("SELECT DISTINCT cod_cli FROM QuorvaCash WHERE data_qc >= ? LIMIT 100"),
                       {platform::isoDate(hoje.addDays(-DMQ->QrConfig.diasValidadeQC()))});
    while (q.next())
        vendasDeHoje.append({q.value(0).toString(), vendas::ConfirmarVenda(q.value(0).toInt(), hoje, 1).idVen});
    QVERIFY(!vendasDeHoje.isEmpty());
    // QtTest may run a benchmark function more than once: the count of lines carries over.
    int &n = m_linhas;
    QBENCHMARK {
        const auto &[cliente, idVen] = vendasDeHoje.at(n % vendasDeHoje.size());
        const int codPro = 1000 + n / vendasDeHoje.size(); // none of the generated sales has these
        ++n;
        try {
            vendas::SalvarLinhaNova(cliente, idVen, hoje, textoHoje, codPro, 1, Currency::fromUnits(6),
                                    Currency::fromUnits(10), Currency::fromCents(1));
        } catch (const vendas::ErroVenda &e) {
            QFAIL(qPrintable(e.message()));
        } catch (const platform::DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }
    QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM DVENDA WHERE QC_VEN = 100")).toInt() >= n);
}

// The floor under saving a line: one UPDATE committed on this disk (synchronous=FULL).
void BenchVendas::soOCommitDeUmaLinha()
{
    QBENCHMARK {
        platform::Transaction t;
        exec(QStringLiteral("UPDATE Produtos SET estoque = estoque - 1 WHERE Cod_pro = ?"), {1 + m_n++ % kProdutos});
        t.commit();
    }
}

void BenchVendas::listaDeProdutosAoMostrar()
{
    TFrVendaExterno *f = TFrVendaExterno::instance();
    f->Cliente = m_vendas.first().first;
    QBENCHMARK {
        f->FormShow();
    }
    QCOMPARE(f->CbProduto->count(), kProdutos);
}

void BenchVendas::ligacoesDoDia()
{
    int linhas = 0;
    QBENCHMARK {
        linhas = 0;
        QSqlQuery q = exec(LigacoesDoDiaSql(), LigacoesDoDiaParametros(QDate(2024, 6, 14)));
        while (q.next())
            ++linhas;
    }
    QVERIFY(linhas > 0);
}

// The same answer by computing the day difference for every line: what the index-friendly form avoids.
void BenchVendas::ligacoesDoDiaPelaDiferenca()
{
    int linhas = 0;
    QBENCHMARK_ONCE {
        QSqlQuery q =
            exec(QStringLiteral(
                     "SELECT d.COD_PRO FROM DVENDA d JOIN Venda v ON v.id_ven = d.ID_VEN"
                     " JOIN Cliente c ON c.cod_cli = v.cod_cli JOIN TipoVenda tv ON tv.cod_tip = v.tipo"
                     " JOIN Produtos p ON p.Cod_pro = d.COD_PRO JOIN TipoProduto tp ON tp.cod_tpr = p.cod_tpr"
                     " JOIN DiaLigacao dl ON dl.COD_TPR = p.cod_tpr AND dl.dia = julianday(?) - julianday(v.data)"),
                 {QStringLiteral("2024-06-14")});
        while (q.next())
            ++linhas;
    }
    int esperado = 0;
    QSqlQuery q = exec(LigacoesDoDiaSql(), LigacoesDoDiaParametros(QDate(2024, 6, 14)));
    while (q.next())
        ++esperado;
    QCOMPARE(linhas, esperado);
}

// The long-term form on a sale with undelivered lines: the day's sale, its lines by planned date,
// the per-product grid and the totals.
void BenchVendas::carregarVendaLongoPrazo()
{
    QList<QPair<QString, QString>> pendentes;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli, data FROM Venda WHERE id_ven % 100 = 0 AND id_ven % 700 = 0"));
    while (q.next())
        pendentes.append({q.value(0).toString(), platform::formatDate(platform::dateFromIso(q.value(1).toString()))});
    QVERIFY(pendentes.size() > 100);
    TFrVendaCLP *f = TFrVendaCLP::instance();
    QBENCHMARK {
        const auto &[cliente, data] = pendentes.at(m_n++ % pendentes.size());
        f->Cliente = cliente;
        f->MkDataEnter();
        f->MkData->setText(data);
        f->MkDataExit();
    }
    QVERIFY(f->DBGrid2->model()->rowCount() > 0);
}

// "Ok" on a new long-term line delivered at once: the line and its stock move in one transaction.
void BenchVendas::okLinhaPrevistaEntregue()
{
    const QDate hoje = platform::Clock::today();
    const QString textoHoje = platform::formatDate(hoje);
    QList<QPair<QString, int>> vendasDeHoje;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli FROM Cliente WHERE cod_cli % 200 = 1 LIMIT 100"));
    while (q.next())
        vendasDeHoje.append({q.value(0).toString(), vendas::ConfirmarVenda(q.value(0).toInt(), hoje, 1).idVen});
    // Products from the top of the list, which the ordinary line's benchmark does not reach.
    int &n = m_previstas;
    QBENCHMARK {
        const auto &[cliente, idVen] = vendasDeHoje.at(n % vendasDeHoje.size());
        const int codPro = kProdutos - n / vendasDeHoje.size();
        ++n;
        vendas::SalvarLinhaPrevista(cliente, idVen, hoje, textoHoje, codPro, hoje.addDays(7), hoje, 1,
                                    Currency::fromUnits(6), Currency::fromUnits(10), {});
    }
    QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM DVENDA WHERE DtVenda = ? AND DtEntrega = ?"),
                   {platform::isoDate(hoje), platform::isoDate(hoje)})
                .toInt()
            >= n);
}

// A 15-month plan: the key of every month checked, then the 15 lines and the first month's stock.
void BenchVendas::planoDe15Meses()
{
    const QDate hoje = platform::Clock::today();
    QList<int> vendasDoDia;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli FROM Cliente WHERE cod_cli % 200 = 2 LIMIT 100"));
    while (q.next())
        vendasDoDia.append(vendas::ConfirmarVenda(q.value(0).toInt(), hoje, 1).idVen);
    int &n = m_planos;
    QBENCHMARK {
        const int idVen = vendasDoDia.at(n % vendasDoDia.size());
        const int codPro = kProdutos - 300 - n / vendasDoDia.size();
        ++n;
        vendas::SalvarPlano(idVen, hoje, codPro, hoje, 15, true, 1, Currency::fromUnits(6), Currency::fromUnits(8));
    }
    QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM DVENDA WHERE DtVenda = ? AND DtEntrega IS NULL"),
                   {platform::isoDate(hoje)})
                .toInt()
            >= n * 14);
}

// The deliveries window's customer list of a day, with the first row's lines: two weeks into the
// pending half year, and at its middle, when half the undelivered sales are due.
void BenchVendas::listaClienteDoDia_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<int>("linhas");
    QTest::newRow("15/01/2025") << QDate(2025, 1, 15) << 100;
    QTest::newRow("31/03/2025") << QDate(2025, 3, 31) << 900;
}

void BenchVendas::listaClienteDoDia()
{
    QFETCH(QDate, dia);
    QFETCH(int, linhas);
    if (!FrEntregarProduto)
        FrEntregarProduto = new TFrEntregarProduto;
    TFrEntregarProduto *f = FrEntregarProduto;
    QBENCHMARK {
        f->ListaCliente(dia);
    }
    QVERIFY(f->clientes().size() > linhas);
    QVERIFY(f->DBGridProdutos->model()->rowCount() > 0);
}

// Marking one sale's lines of a planned date delivered, each with its stock move.
void BenchVendas::marcarEntregues()
{
    const QList<vendas::EntregaCliente> pendentes = vendas::ClientesParaEntrega(QDate(2025, 6, 30));
    QVERIFY(pendentes.size() > 1000);
    int n = 0;
    int marcadas = 0;
    QBENCHMARK {
        const vendas::EntregaCliente &e = pendentes.at(n++ % pendentes.size());
        marcadas += vendas::MarcarEntregues(e.idVen, e.dtPrevisao, QDate(2025, 7, 1));
    }
    QVERIFY(marcadas > 0);
}

QTEST_MAIN(BenchVendas)
#include "bench_vendas.moc"
