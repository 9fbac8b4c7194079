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
#include "sales/UnVendaExterno.h"
#include "sales/VendaDados.h"

#include <QComboBox>
#include <QPushButton>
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

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    QList<QPair<QString, QString>> m_vendas; // (customer, dd/mm/yyyy) of existing sales
    int m_n = 0;
    int m_linhas = 0;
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
            exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Venda, v25, estoque, cod_tpr) VALUES (?, ?, 100000, 60000, 50, 2)"),
                 {p, QStringLiteral("Produto extra %1").arg(p, 5, 10, QLatin1Char('0'))});
        exec(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1"));
        t.commit();
    }
    DMQ->QrConfig.open();
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli, data FROM Venda WHERE id_ven % 997 = 0"));
    while (q.next())
        m_vendas.append({q.value(0).toString(),
                         platform::formatDate(platform::dateFromIso(q.value(1).toString()))});
    QVERIFY(m_vendas.size() > 100);
}

void BenchVendas::cleanupTestCase()
{
    delete FrVendaExterno;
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
        QSqlQuery q = exec(QStringLiteral(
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

QTEST_MAIN(BenchVendas)
#include "bench_vendas.moc"
