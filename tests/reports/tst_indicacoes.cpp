/*
 * Checks the customer referral reports at three levels: the rows read for a window of presentation
 * dates, the laid-out document, and the two windows that print them. Every test starts from the
 * same few referrals, with the clock held at 31 March 2026. The windows are driven by mouse
 * clicks, and what they would show is looked up in m_dialogs, which gathers previews and messages
 * in order. The windows live in global pointers and are deleted before the data closes.
 */
#include "DataModuleTest.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/RelatoriosIndicacoes.h"
#include "reports/UnRelIndicacoes.h"
#include "reports/UnRelIndicacoesCidades.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace platform;
using relatorios::linhas;
using relatorios::textos;

namespace {

// Presented on the window's first and last days, a day outside, without a date, without
// referrals; namesakes; two cities named alike; a referral without a city, one without a
// situation.
void indicacoes()
{
    Transaction t;
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, dataapre) VALUES (1, 'Ana', '2026-05-01'), "
                        "(2, 'Maria', '2026-05-31'), (3, 'Maria', '2026-05-10'), (4, 'Fora', '2026-06-01'), "
                        "(5, 'Sem Data', NULL), (6, 'Sem Indicação', '2026-05-10')"));
    exec(QStringLiteral("INSERT INTO Situacao (COD_SIT, DESC_SIT) VALUES (1, 'Nova'), (2, 'Ligar')"));
    exec(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (2, 'Santos'), (3, 'Bauru'), (4, 'Santos')"));
    // Rui has ORDEM 2 and goes in before Sol with ORDEM 1, so a list in order of insertion would
    // fail.
    exec(QStringLiteral(
        "INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, Celular, Endereco, OBS, COD_SIT, cod_cid) VALUES "
        "(1, 2, 'Rui', '1', '91', 'Rua 1', 'ligar cedo', 1, 2), (1, 1, 'Sol', '2', NULL, NULL, NULL, 2, 3), "
        "(2, 1, 'Teo', '3', NULL, NULL, NULL, 1, 4), (3, 1, 'Ugo', '4', NULL, NULL, NULL, 1, NULL), "
        "(3, 2, 'Vera', '5', NULL, NULL, NULL, NULL, 2), (4, 1, 'Xis', '6', NULL, NULL, NULL, 1, 2), "
        "(5, 1, 'Zeca', '7', NULL, NULL, NULL, 1, 2)"));
    t.commit();
}

// Equal to the presentation dates of customers 1 and 2, so a window that left out either end would
// lose rows.
const QDate kIni(2026, 5, 1);
const QDate kFim(2026, 5, 31);

} // namespace

class TestIndicacoes : public DataModuleTest {
    Q_OBJECT

private slots:
    void init()
    {
        // One month back from 31 March there is no such day, so the start date has to fall on 28
        // February.
        Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
        openData();
        relatorios::distribuidorDeTeste();
        indicacoes();
    }
    void cleanup()
    {
        delete FrRelIndicacoes;
        delete FrRelIndicacoesCidades;
        closeData();
        Clock::reset();
    }

    // Both ends of the window count; namesakes stay apart (by code); no city or situation is
    // still listed by customer.
    void porCliente()
    {
        // Xis, one day late, and Zeca, without a presentation date, stay out.
        QCOMPARE(linhas(LerIndicacoes(kIni, kFim), {"NomeCliente", "cod_cli", "ORDEM", "NomeIndicacao"}),
                 (QStringList{"Ana|1|1|Sol", "Ana|1|2|Rui", "Maria|2|1|Teo", "Maria|3|1|Ugo", "Maria|3|2|Vera"}));
        const ReportDocument doc = layoutReport(LayoutIndicacoes(), LerIndicacoes(kIni, kFim));
        // Customer 3 has two referrals but one heading: grouping by name would give one Maria, a
        // heading per row three.
        QCOMPARE(textos(doc, 0).count(QStringLiteral("Maria")), 2);
        QVERIFY(textos(doc, 0).contains(QStringLiteral("31/05/2026")));
        QVERIFY(!textos(doc, 0).contains(QStringLiteral("Nome do Distribuidor")));
    }

    void porCidade_data()
    {
        // An invalid QVariant stands for "no filter", which a plain int could not say.
        QTest::addColumn<QVariant>("cidade");
        QTest::addColumn<QVariant>("situacao");
        QTest::addColumn<QStringList>("esperado");
        // Ugo has no city and Vera no situation, and both are missing here even without a filter,
        // unlike in porCliente.
        QTest::newRow("todas") << QVariant() << QVariant()
                               << QStringList{"Bauru|Ligar|Sol", "Santos|Nova|Rui", "Santos|Nova|Teo"};
        QTest::newRow("uma Santos") << QVariant(4) << QVariant() << QStringList{"Santos|Nova|Teo"};
        QTest::newRow("situação") << QVariant() << QVariant(2) << QStringList{"Bauru|Ligar|Sol"};
        // Both filters hold at once: Bauru's one referral has situation 2, so situation 1 leaves
        // no row.
        QTest::newRow("nenhuma") << QVariant(3) << QVariant(1) << QStringList{};
    }
    void porCidade()
    {
        QFETCH(QVariant, cidade);
        QFETCH(QVariant, situacao);
        QFETCH(QStringList, esperado);
        // toInt() on an invalid QVariant gives 0, which would be passed on as a code to look for.
        const auto opcional = [](const QVariant &v) {
            return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
        };
        QCOMPARE(linhas(LerIndicacoesCidades(kIni, kFim, opcional(cidade), opcional(situacao)),
                        {"nome_cid", "desc_sit", "NomeIndicacao"}),
                 esperado);
    }

    // Dates at creation only; every showing resets the choices, which keep their codes.
    void formularios()
    {
        FrRelIndicacoes = new TFrRelIndicacoes;
        QCOMPARE(FrRelIndicacoes->DtFim->date(), QDate(2026, 3, 31));
        QCOMPARE(FrRelIndicacoes->DtInicio->date(), QDate(2026, 2, 28));
        FrRelIndicacoes->DtInicio->setDate(kIni);
        FrRelIndicacoes->DtFim->setDate(kFim);
        QTest::mouseClick(FrRelIndicacoes->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Relatório da Indicações"));

        FrRelIndicacoesCidades = new TFrRelIndicacoesCidades;
        FrRelIndicacoesCidades->show();
        QComboBox *cidade = FrRelIndicacoesCidades->CbCidade;
        QCOMPARE(cidade->itemText(cidade->findData(2)), QStringLiteral("Santos"));
        QCOMPARE(cidade->itemText(0), QStringLiteral("Todas as Cidades"));
        QCOMPARE(FrRelIndicacoesCidades->CbSituacao->itemText(0), QStringLiteral("Todas as Situações"));
        FrRelIndicacoesCidades->DtInicio->setDate(kIni);
        FrRelIndicacoesCidades->DtFim->setDate(kFim);
        cidade->setCurrentIndex(cidade->findData(4)); // the second Santos
        QCOMPARE(cidade->currentText(), QStringLiteral("Santos"));
        QTest::mouseClick(FrRelIndicacoesCidades->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 2);
        // Teo belongs to city 4 and Rui to city 2, so a filter by the city's name would print
        // both.
        const QStringList t = textos(m_dialogs->previews.last(), 0);
        QVERIFY(t.contains(QStringLiteral("Teo")) && !t.contains(QStringLiteral("Rui")));
        QVERIFY(t.contains(QStringLiteral("123456789 - Distribuidora Teste")));

        FrRelIndicacoesCidades->hide();
        FrRelIndicacoesCidades->show();
        QCOMPARE(cidade->currentIndex(), 0);
        // Only the choices went back; the start date is still 1 May, not 28 February again.
        QCOMPARE(FrRelIndicacoesCidades->DtInicio->date(), kIni);
        FrRelIndicacoesCidades->CbSituacao->setCurrentIndex(1); // Nova
        FrRelIndicacoesCidades->DtFim->setDate(QDate(2026, 5, 30));
        // The second showing put the city back to the first item, so it is chosen again. Teo, the
        // one referral there, comes from a customer presented on 31 May, a day after the new end.
        cidade->setCurrentIndex(cidade->findData(4));
        QTest::mouseClick(FrRelIndicacoesCidades->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts().last(), QStringLiteral("Não Encontrou!"));
    }
};

QTEST_MAIN(TestIndicacoes)
#include "tst_indicacoes.moc"
