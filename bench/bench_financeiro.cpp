// The income, expense and cheque windows on ten years of a busy distributor (15,000 cheques,
// 4,800 expenses, 360 income entries): the leave steps that read the database and "Ok" on each.

#include "BusyBench.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"
#include "sales/ChequeDados.h"
#include "sales/UnCheque.h"
#include "sales/UnDespesas.h"
#include "sales/UnMovimento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using platform::exec;

// The three windows are made once and shared by the slots. m_n runs on from slot to slot, so the
// cheque, day or month a slot starts with depends on how many passes ran before it.
class BenchFinanceiro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void chequeSairDoCliente();
    void chequeListaDoCliente();
    void chequeSairDoNumero();
    void chequeOk();
    void despesaSairDaData();
    void despesaOk();
    void receitaCarregar();
    void receitaOk();
    void soOCommit();

private:
    // The fields that identify a cheque, kept as text because they are typed into edit boxes, plus
    // the customer it belongs to.
    struct Identidade {
        QString cliente, banco, agencia, conta, numero;
    };
    // Goes round the sampled cheques and starts again at the end. The list must not be empty,
    // because of the modulo, nor change while a caller holds the reference.
    const Identidade &proximoCheque() { return m_cheques.at(m_n++ % m_cheques.size()); }
    // 37 and 3650 have no common factor, so all 3650 days come up before one repeats: day 0, 37,
    // 74 and, with m_n = 99, 3663 % 3650 = 13.
    QDate proximoDia() { return QDate(2015, 1, 1).addDays((m_n++ * 37) % 3650); }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFrCheque> m_cheque;
    std::unique_ptr<TFrDespesas> m_despesas;
    std::unique_ptr<TFrMovimento> m_movimento;
    QList<Identidade> m_cheques;
    int m_n = 0;
};

void BenchFinanceiro::initTestCase()
{
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::openCurrent(*m_folder);
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    QCOMPARE(platform::scalar(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 15000);
    // One cheque in thirty, about 500, spread over the whole table.
    QSqlQuery q = exec(
        QStringLiteral("SELECT cod_cli, Banco, Agencia, Conta, Cheque FROM Cheque WHERE id % 30 = 0 ORDER BY id"));
    while (q.next())
        m_cheques.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString()});

    m_cheque = std::make_unique<TFrCheque>();
    FrCheque = m_cheque.get();
    m_cheque->QuemChamou = QStringLiteral("Menu");
    m_cheque->show();
    m_despesas = std::make_unique<TFrDespesas>();
    FrDespesas = m_despesas.get();
    m_despesas->show();
    m_movimento = std::make_unique<TFrMovimento>();
    FrMovimento = m_movimento.get();
    m_movimento->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_movimento.get()));
}

void BenchFinanceiro::cleanupTestCase()
{
    m_movimento.reset();
    m_despesas.reset();
    m_cheque.reset();
    m_dialogs.reset();
    platform::Clock::reset();
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset();
}

// The customer's name, newest cheque, list and total.
void BenchFinanceiro::chequeSairDoCliente()
{
    TFrCheque *f = m_cheque.get();
    QBENCHMARK {
        f->EdCodCliEnter();
        f->EdCodCli->setText(proximoCheque().cliente);
        f->EdCodCliExit();
    }
    QVERIFY(!f->EdNomeCli->text().isEmpty());
}

// The part of it that reads: the customer's cheques with their total and newest account.
void BenchFinanceiro::chequeListaDoCliente()
{
    int n = 0;
    QBENCHMARK {
        n += int(financeiro::ListaChequesDoCliente(proximoCheque().cliente).cheques.size());
    }
    QVERIFY(n > 0);
}

// The identity lookup: the bank as a number is no indexed column, so this is a scan.
void BenchFinanceiro::chequeSairDoNumero()
{
    TFrCheque *f = m_cheque.get();
    // One call for all four fields: a call per field would mix the data of four cheques. The
    // number's leave step comes last, when the whole identity is in place.
    QBENCHMARK {
        const Identidade &c = proximoCheque();
        f->EdBan->setText(c.banco);
        f->EdAgencia->setText(c.agencia);
        f->EdConta->setText(c.conta);
        f->EdnumChq->setText(c.numero);
        f->EdnumChqExit();
    }
    QCOMPARE(f->estado(), TFrCheque::Estado::Achado);
}

void BenchFinanceiro::chequeOk()
{
    TFrCheque *f = m_cheque.get();
    // Finding the cheque is part of the time. m_n has just been raised, so the value is new: 12
    // gives "12,45", with the decimal comma. The yes is queued before the click that needs it.
    QBENCHMARK {
        const Identidade &c = proximoCheque();
        f->EdBan->setText(c.banco);
        f->EdAgencia->setText(c.agencia);
        f->EdConta->setText(c.conta);
        f->EdnumChq->setText(c.numero);
        f->EdnumChqExit();
        f->DBEdit4->setText(QStringLiteral("%1,45").arg(m_n));
        m_dialogs->answerYes();
        f->BuOKClick();
    }
    QCOMPARE(m_dialogs->pendingAnswers(), 0);
}

// The day's list, through IxAdmFinanceiraData.
void BenchFinanceiro::despesaSairDaData()
{
    TFrDespesas *f = m_despesas.get();
    QBENCHMARK {
        f->DtMov->setDate(proximoDia());
        f->DtMovExit();
    }
}

void BenchFinanceiro::despesaOk()
{
    TFrDespesas *f = m_despesas.get();
    // Each pass enters a new expense on whatever date the window already shows. The modulo goes
    // through the entries of the first list and keeps the index in range.
    QBENCHMARK {
        f->BuNovaDespesaClick();
        f->DBLookupComboBox1->setCurrentIndex(m_n % f->DBLookupComboBox1->count());
        f->DBLookupComboBox2->setCurrentIndex(0);
        f->DBEdit1->setText(QStringLiteral("10,00"));
        f->BuOkClick();
        ++m_n;
    }
    QCOMPARE(f->despesa(), TFrDespesas::Despesa::Nenhuma);
}

void BenchFinanceiro::receitaCarregar()
{
    TFrMovimento *f = m_movimento.get();
    // m_n is raised between its two uses, so m_n = 0 takes the first month with account index 1.
    // As 120 is a multiple of 3, each month always meets the same account: 120 pairs in turn, not
    // 360.
    QBENCHMARK {
        const QDate d = QDate(2015, 1, 10).addMonths(m_n++ % 120);
        f->DtMov->setDate(d);
        f->CbConta->setCurrentIndex(m_n % 3);
        f->CbContaEnter();
        f->CbContaExit();
    }
    QCOMPARE(f->entrada(), TFrMovimento::Entrada::Carregada);
}

void BenchFinanceiro::receitaOk()
{
    TFrMovimento *f = m_movimento.get();
    // Loads the entry as receitaCarregar does, so that time is included here; after 120 passes the
    // same entry returns with a higher m_n.
    QBENCHMARK {
        const QDate d = QDate(2015, 1, 10).addMonths(m_n++ % 120);
        f->DtMov->setDate(d);
        f->CbConta->setCurrentIndex(m_n % 3);
        f->CbContaEnter();
        f->CbContaExit();
        f->EdValor->setText(QStringLiteral("%1,56").arg(m_n)); // a new value each time, so every commit writes
        m_dialogs->answerYes();
        f->BuOkClick();
    }
    QCOMPARE(m_dialogs->pendingAnswers(), 0);
}

// The floor under every "Ok": one UPDATE committed on this disk (synchronous=FULL).
void BenchFinanceiro::soOCommit()
{
    // The same date and account each time, but m_n gives a new value, so every commit has a change
    // to write.
    QBENCHMARK {
        platform::Transaction t;
        exec(QStringLiteral("UPDATE Movimento SET Valor = ? WHERE cod_con = 1 AND data = '2015-01-10'"), {m_n++});
        t.commit();
    }
}

QTEST_MAIN(BenchFinanceiro)
#include "bench_financeiro.moc"
