// The customer register on ten years of a busy distributor (20,000 customers, 200,000 sales):
// leaving the code field (the row is loaded), "OK" on a changed customer, and deleting a
// customer with 100 sales and 300 lines.

#include "BusyBench.h"

#include "customers/ClienteDados.h"
#include "customers/UnCliente.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using platform::exec;

namespace {
constexpr int kClientes = 20000;
constexpr int kExcluidos = 10; // customers with 100 sales each, made and deleted one by one
constexpr int kVendas = 100;
constexpr int kLinhasPorVenda = 3;
}

// One customer window, made in initTestCase, serves the slots that need it. QtTest runs the slots
// in declared order, so the deletions come last, on customers numbered above those that cliente()
// picks.
class BenchCliente : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sairDoCodigo();
    void okSalvaAlteracao();
    void soOCommitDeUmaLinha();
    void excluirClienteCom100Vendas();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFrCliente> m_form;
    int m_n = 0;
    // The highest codes in use. Both are read from the database at the start and raised before
    // each insert, so new rows do not collide with existing ones.
    int m_ultimoCliente = kClientes;
    int m_ultimaVenda = 0;
    QString cliente() { return QString::number(1 + (m_n++ * 7919) % kClientes); }
};

void BenchCliente::initTestCase()
{
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::openCurrent(*m_folder);
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    m_ultimoCliente = platform::scalar(QStringLiteral("SELECT MAX(cod_cli) FROM Cliente")).toInt();
    m_ultimaVenda = platform::scalar(QStringLiteral("SELECT MAX(id_ven) FROM Venda")).toInt();
    // cliente() picks codes from 1 to kClientes, so the data must end at that code.
    QCOMPARE(m_ultimoCliente, kClientes);
    m_form = std::make_unique<TFrCliente>();
    FrCliente = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void BenchCliente::cleanupTestCase()
{
    m_form.reset();
    m_dialogs.reset();
    platform::Clock::reset();
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset();
}

void BenchCliente::sairDoCodigo()
{
    TFrCliente *f = m_form.get();
    QBENCHMARK {
        f->EdCodEnter();
        f->EdCod->setText(cliente());
        f->EdCodExit();
    }
    QCOMPARE(f->registro().state(), platform::RegisterController::State::Edit);
}

void BenchCliente::okSalvaAlteracao()
{
    TFrCliente *f = m_form.get();
    // The time includes loading the customer as well as saving it. cliente() raises m_n, so the
    // text differs on each pass and there is a change to save. The answer is queued before the
    // click that asks for it.
    QBENCHMARK {
        f->EdCodEnter();
        f->EdCod->setText(cliente());
        f->EdCodExit();
        f->DBEdit9->setText(QStringLiteral("alterado %1").arg(m_n));
        m_dialogs->answerYes();
        f->BuIncluirClick();
    }
    QCOMPARE(m_dialogs->pendingAnswers(), 0);
}

// The floor under "OK": one UPDATE committed on this disk (synchronous=FULL).
void BenchCliente::soOCommitDeUmaLinha()
{
    // The list in braces is evaluated from left to right: the text takes m_n before cliente()
    // raises it, so with m_n = 5 customer 19596 gets "x 5".
    QBENCHMARK {
        platform::Transaction t;
        exec(QStringLiteral("UPDATE Cliente SET obs = ? WHERE cod_cli = ?"),
             {QStringLiteral("x %1").arg(m_n), cliente()});
        t.commit();
    }
}

// QtTest may run a benchmark function more than once: each run makes its own customers to delete.
void BenchCliente::excluirClienteCom100Vendas()
{
    // QBENCHMARK would time the inserts too, so a timer is started by hand around ExcluirCliente
    // alone and the mean is reported at the end.
    QElapsedTimer timer;
    qint64 total = 0;
    for (int i = 0; i < kExcluidos; ++i) {
        const int c = ++m_ultimoCliente;
        {
            // The block ends the transaction before the deletion is timed; one commit for all 401
            // inserts also keeps the preparation short.
            platform::Transaction t;
            exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (?, 'Excluir')"), {c});
            for (int v = 0; v < kVendas; ++v) {
                const int venda = ++m_ultimaVenda;
                exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (?, ?, 1, '2026-01-01')"),
                     {venda, c});
                // Three different products per sale, from 1 to 300: sale 200001 gets 4, 5 and 6.
                // The third line has no delivery date, so each sale keeps one undelivered line.
                for (int l = 0; l < kLinhasPorVenda; ++l)
                    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao, DtEntrega)"
                                        " VALUES (?, ?, 2, '2026-01-01', '2026-01-01', ?)"),
                         {venda, 1 + (venda * 3 + l) % 300,
                          l == 2 ? QVariant() : QVariant(QStringLiteral("2026-01-01"))});
            }
            t.commit();
        }
        timer.start();
        ExcluirCliente(QString::number(c));
        total += timer.nsecsElapsed();
        QCOMPARE(platform::scalar(QStringLiteral("SELECT COUNT(*) FROM Venda WHERE cod_cli = ?"), {c}).toInt(), 0);
    }
    // Nanoseconds over ten customers become milliseconds for one: a total of 50,000,000 gives 5.
    QTest::setBenchmarkResult(double(total) / kExcluidos / 1e6, QTest::WalltimeMilliseconds);
}

QTEST_MAIN(BenchCliente)
#include "bench_cliente.moc"
