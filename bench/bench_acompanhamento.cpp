// The follow-up, referral and photo windows on ten years of a busy distributor (20,000
// customers with three measurements each and their referrals): leaving the follow-up's code field
// (the customer, the measurement list and the three lookups), the referral's telephone check, and
// the photo viewer opened on two 4000 x 3000 JPEG photos.

#include "BusyBench.h"

#include "customers/ClienteDados.h"
#include "customers/FotosDados.h"
#include "customers/IndicacaoDados.h"
#include "customers/UnAcompanhamento.h"
#include "customers/UnFotos.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ListModel.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using platform::exec;

namespace {
constexpr int kClientes = 20000;
constexpr int kClienteFotos = 10; // one of the customers the data give a photo row
}

class BenchAcompanhamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sairDoCodigoDoAcompanhamento();
    void confereTelefone();
    void abrirFotosGrandes();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    int m_n = 0;
    // 7919 has no common factor with 20000, so the codes reach every customer once before one
    // repeats: 1, 7920, 15839, 3758 and so on. Each pass therefore asks for another row than the
    // pass before.
    QString cliente() { return QString::number(1 + (m_n++ * 7919) % kClientes); }
};

void BenchAcompanhamento::initTestCase()
{
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::openCurrent(*m_folder);
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
}

void BenchAcompanhamento::cleanupTestCase()
{
    m_dialogs.reset();
    platform::Clock::reset();
    // DMQ goes before the folder that holds its database, and is set to null because it is a
    // global that outlives this object.
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset();
}

void BenchAcompanhamento::sairDoCodigoDoAcompanhamento()
{
    auto f = std::make_unique<TFrAcompanhamento>();
    FrAcompanhamento = f.get();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // Showing the window stays outside the timing. The handlers are called directly, in the order
    // focus would bring them: enter, new code, leave.
    QBENCHMARK {
        f->EdCodCliEnter();
        f->EdCodCli->setText(cliente());
        f->EdCodCliExit();
    }
    // These look at the last customer only: Edit means its row was found, and 3 is the number of
    // measurements each customer was given.
    QCOMPARE(f->cliente().state(), platform::RegisterController::State::Edit);
    QCOMPARE(f->lista().rowCount(), 3);
    QVERIFY(!f->LbIMC->text().isEmpty());
}

// Telephones of customers and of referrals, so that both halves of the union find rows.
void BenchAcompanhamento::confereTelefone()
{
    QStringList telefones;
    QSqlQuery q = exec(QStringLiteral("SELECT telefone FROM Cliente WHERE cod_cli % 97 = 0 UNION ALL"
                                      " SELECT TELEFONE FROM INDICACAO WHERE COD_CLI % 89 = 0"));
    while (q.next())
        telefones << q.value(0).toString().trimmed();
    // The customers alone give 206 numbers (20000 / 97), so 100 or fewer means the data are not
    // the expected ones. It also keeps the modulo below from dividing by zero.
    QVERIFY(telefones.size() > 100);
    int achados = 0;
    QBENCHMARK {
        achados += int(
            ConfereTelefone(telefones.at(m_n++ % telefones.size()), QStringLiteral("1"), QStringLiteral("9")).size());
    }
    QVERIFY(achados > 0);
}

void BenchAcompanhamento::abrirFotosGrandes()
{
    QDir().mkpath(PastaFotos());
    QImage img(4000, 3000, QImage::Format_RGB32);
    {
        // The painter has its own block because it must have finished with the image before save
        // reads it.
        QPainter p(&img);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(img.rect(), g);
        for (int i = 0; i < 200; ++i)
            p.drawEllipse(QPoint((i * 7919) % 4000, (i * 104729) % 3000), 60, 40);
    }
    for (int n : {1, 2})
        QVERIFY(img.save(PastaFotos() + QStringLiteral("%1_%2.jpg").arg(kClienteFotos).arg(n), "JPG", 90));
    // Old rows go first, so a second run of this function still leaves just photos 1 and 2, named
    // 10_1.jpg and 10_2.jpg like the files saved above.
    exec(QStringLiteral("DELETE FROM Fotos WHERE COD_CLI = ?"), {kClienteFotos});
    for (int n : {1, 2})
        exec(QStringLiteral(
                 "INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq) VALUES (?, ?, '2025-01-01', 'Foto', ?)"),
             {kClienteFotos, n, QStringLiteral("%1_%2.jpg").arg(kClienteFotos).arg(n)});
    auto f = std::make_unique<TFrFotos>();
    FrFotos = f.get();
    f->CodCliente = kClienteFotos;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // The window is already open; calling its show handler again repeats the loading without the
    // cost of creating and exposing a window.
    QBENCHMARK {
        f->FormShow();
    }
    QVERIFY(!f->Image1->vazia() && !f->Image2->vazia());
}

QTEST_MAIN(BenchAcompanhamento)
#include "bench_acompanhamento.moc"
