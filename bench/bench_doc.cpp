// The collection slips on ten years of a busy distributor (20,000 slips, nosso números 1 to
// 20,000): opening the slip window (the account and the highest number), leaving the customer
// code (the name and the list), generating 12 instalments from number 1 (every number up to
// 20,000 used), and previewing 12 slips up to the first page drawn.

#include "BusyBench.h"

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ReportRender.h"
#include "platform/ScriptedDialogs.h"
#include "sales/DocDados.h"
#include "sales/UnGerarDOC.h"
#include "sales/UnImprimeDoc.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include <memory>

// Times the slip window's steps by calling its methods directly, on a form that is created but
// never shown. The order of the slots matters: gerar12Parcelas leaves the ids of its slips in
// m_gerados, and visualizar12 previews exactly those.
class BenchDoc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void abrirJanela();
    void sairDoCodigo();
    void gerar12Parcelas();
    void visualizar12();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFrGerarDOC> m_form;
    QList<qint64> m_gerados;
    int m_n = 0;
};

void BenchDoc::initTestCase()
{
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::openCurrent(*m_folder);
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    // The later checks assume that numbers 1 to 20,000 are taken, so another count must stop the
    // run here.
    QCOMPARE(platform::scalar(QStringLiteral("SELECT COUNT(*) FROM DOC")).toInt(), 20000);
    platform::exec(QStringLiteral("UPDATE CONTADOC SET NROCONVENIO_CCB = 1234567 WHERE COD_CON = 1"));
    m_form = std::make_unique<TFrGerarDOC>();
    FrGerarDOC = m_form.get();
}

void BenchDoc::cleanupTestCase()
{
    m_form.reset();
    m_dialogs.reset();
    platform::Clock::reset();
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset();
}

void BenchDoc::abrirJanela()
{
    QBENCHMARK {
        m_form->ListarContaCorrente();
    }
    // The window has to offer a number above the highest one used.
    QVERIFY(m_form->EdNN->text().toInt() > 20000);
}

void BenchDoc::sairDoCodigo()
{
    QBENCHMARK {
        m_form->EdCodEnter();
        m_form->EdCod->setText(QString::number(1 + (m_n++ * 7919) % 20000));
        m_form->EdCodExit();
    }
    QVERIFY(m_form->listaAberta());
}

void BenchDoc::gerar12Parcelas()
{
    doc::PedidoGeracao p;
    p.codCli = QStringLiteral("1");
    p.primeiroVencimento = QDate(2025, 4, 10);
    // 53 does not split into 12 equal amounts in whole cents: 53 / 12 is 4.41666...
    p.total = platform::Currency::fromUnits(53);
    p.acrescimo = platform::Currency::fromUnits(3);
    p.parcelas = 12;
    // Starting at 1 forces the search past every used number. The first round can take 20001 to
    // 20012 at the earliest, so the next free number is above 20012; further rounds push it
    // higher.
    p.nossoNumeroInicial = 1;
    doc::ResultadoGeracao r;
    QBENCHMARK {
        r = doc::GerarDOC(p);
    }
    QVERIFY(r.proximoNossoNumero > 20012);
    // Only the last round's ids are kept, which is why there are 12 however many rounds ran.
    m_gerados = r.ids;
}

void BenchDoc::visualizar12()
{
    // Fails when this function is run alone, because gerar12Parcelas has to fill the list first.
    QCOMPARE(m_gerados.size(), 12);
    const QString ids = doc::JuntarIds(m_gerados);
    // An A4 page at 96 dots per inch: 210 mm gives 793 pixels and 297 mm gives 1122, both cut to
    // whole numbers.
    QImage pagina(int(210 * 96 / 25.4), int(297 * 96 / 25.4), QImage::Format_RGB32);
    // Clearing the previews keeps them from piling up over the rounds and makes last() the one
    // just produced. Only its first page is drawn.
    QBENCHMARK {
        m_dialogs->previews.clear();
        TFrImprimeDoc::instance(m_form.get())->VisualizarDOC(ids);
        QPainter painter(&pagina);
        painter.fillRect(pagina.rect(), Qt::white);
        platform::drawReportPage(painter, m_dialogs->previews.last().page(0), 96 / 25.4);
    }
    // One page per slip.
    QCOMPARE(m_dialogs->previews.last().pageCount(), 12);
}

QTEST_MAIN(BenchDoc)
#include "bench_doc.moc"
