// Cost of translating texts and a window with a dictionary of a few thousand rows per language.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using platform::exec;

namespace {
constexpr int kTextos = 5000;
}

class BenchTraducao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textoAchado();
    void textoSemTraducao();
    void janelaDeCemTextos();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
    // Shared by the first two benchmarks and never reset, so repeated passes go on to new numbers.
    int m_n = 0;
};

void BenchTraducao::initTestCase()
{
    m_fixture = std::make_unique<DataModuleFixture>();
    // One transaction for the 15,000 rows, rather than a commit for each.
    platform::Transaction t;
    for (int lingua = 1; lingua <= 3; ++lingua)
        for (int i = 0; i < kTextos; ++i)
            GravarTraducao(lingua, QStringLiteral("Texto número %1").arg(i),
                           QStringLiteral("Text %1/%2").arg(i).arg(lingua));
    t.commit();
    // Language 2 is why the check below expects "Text 7/2".
    DMQ->Lingua = 2;
}

void BenchTraducao::cleanupTestCase() { m_fixture.reset(); }

void BenchTraducao::textoAchado()
{
    // The remainder keeps the number within the stored texts: 5000 becomes 0 again.
    QBENCHMARK {
        Traduzir(QStringLiteral("Texto número %1").arg(m_n++ % kTextos));
    }
    // The blanks around the text must not prevent the match.
    QCOMPARE(Traduzir(QStringLiteral(" Texto número 7 ")), QStringLiteral("Text 7/2"));
}

void BenchTraducao::textoSemTraducao()
{
    // No remainder here: each pass asks for a text not asked before, so a remembered miss cannot
    // answer it.
    QBENCHMARK {
        Traduzir(QStringLiteral("Sem linha %1").arg(m_n++));
    }
}

void BenchTraducao::janelaDeCemTextos()
{
    QVERIFY(DMQ->ArqIni.writeInteger(QStringLiteral("Traducao"), QStringLiteral("Lingua"), 2));
    QBENCHMARK {
        QWidget form;
        for (int i = 0; i < 50; ++i) {
            // Steps of 97 spread the labels over the dictionary: i = 49 gives 4753, still below
            // 5000, so none repeats. The form owns its children and frees them each pass, within
            // the measured time.
            new QLabel(QStringLiteral("Texto número %1").arg(i * 97 % kTextos), &form);
            (new QPushButton(QStringLiteral("Sem linha %1").arg(i), &form))
                ->setToolTip(QStringLiteral("Dica %1").arg(i));
        }
        TraduzirForm(&form);
    }
}

QTEST_MAIN(BenchTraducao)
#include "bench_traducao.moc"
