#include "DataModuleTest.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/RelatoriosVendas.h"
#include "reports/UnEstoque.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace platform;
using relatorios::linhas;
using relatorios::textos;

namespace {

// Money as stored: ten-thousandths.
qint64 reais(double v) { return qRound64(v * 10000); }

void produto(int cod, const QString &descricao, int tipo, int estoque, int minimo, double venda, double v42,
             double pontos)
{
    // The code is also stored as four-digit text, so 1 becomes "0001". Prices go through reais(),
    // points are stored as they are.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, cod_tpr, estoque, estoqueMin, Venda, V42, "
                        "Pontos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {cod, QStringLiteral("%1").arg(cod, 4, 10, QLatin1Char('0')), descricao, tipo, estoque, minimo, reais(venda),
          reais(v42), pontos});
}

// At the minimum, above it, negative, zero; in both product types.
void estoque()
{
    // Type 1 appears as "Nutrição Interna" and type 2 as "Nutrição Externa" in the expected rows,
    // so a sort by type name puts type 2 first.
    Transaction t;
    produto(1, QStringLiteral("Shake"), 1, 5, 5, 100, 60, 2.5);
    produto(2, QStringLiteral("Chá"), 1, 6, 5, 50.10, 30.05, 1);
    produto(3, QStringLiteral("Barra"), 2, -2, 0, 10, 5, 0.5);
    produto(4, QStringLiteral("Água"), 2, 0, 3, 7, 4, 0.1);
    t.commit();
}

} // namespace

class TestEstoque : public DataModuleTest {
    Q_OBJECT

private slots:
    void init()
    {
        openData();
        relatorios::distribuidorDeTeste();
        estoque();
    }
    void cleanup()
    {
        delete FrEstoque;
        closeData();
    }

    // At the minimum and below it (negative too) are listed; above it only without the filter.
    void quantidades_data()
    {
        QTest::addColumn<bool>("filtrar");
        QTest::addColumn<QStringList>("esperado");
        // Sorted by type name, then by product, with "Água" before "Barra": a plain comparison of
        // character codes would put the accented letter after "B".
        QTest::newRow("todos") << false
                               << QStringList{"Nutrição Externa|Água|0|3", "Nutrição Externa|Barra|-2|0",
                                              "Nutrição Interna|Chá|6|5", "Nutrição Interna|Shake|5|5"};
        // The filter keeps stock <= minimum: Shake stays with 5 of 5, Barra with -2 of 0, and Chá
        // drops out with 6 of 5.
        QTest::newRow("mínimo") << true
                                << QStringList{"Nutrição Externa|Água|0|3", "Nutrição Externa|Barra|-2|0",
                                               "Nutrição Interna|Shake|5|5"};
    }
    void quantidades()
    {
        QFETCH(bool, filtrar);
        QFETCH(QStringList, esperado);
        QCOMPARE(linhas(LerEstoque(filtrar), {"desc_tpr", "DESC_PRO", "estoque", "estoqueMin"}), esperado);
    }

    // Only a stock above zero counts, in the rows and so in the totals; money is exact.
    void valores()
    {
        const ReportData rows = LerEstoqueValor(QStringLiteral("V42"));
        QCOMPARE(linhas(rows, {"DESC_PRO", "estoque", "Pontos", "ValorVenda", "ValorCompra", "Lucro"}),
                 (QStringList{"Chá|6|6|3006000|1803000|1203000", "Shake|5|12.5|5000000|3000000|2000000"}));
        const ReportDocument doc = layoutReport(LayoutEstoqueValor(), rows);
        const QStringList t = textos(doc, 0);
        QVERIFY2(t.contains(QStringLiteral("Total do Tipo")), qPrintable(t.join('|')));
        QVERIFY(t.contains(QStringLiteral("Total Geral")));
        QVERIFY2(t.contains(QStringLiteral("$ 800,60")),
                 qPrintable(t.join(QLatin1Char('|'))));  // 300,60 + 500,00 retail
        QVERIFY(t.contains(QStringLiteral("$ 320,30"))); // profit
        QVERIFY(t.contains(QStringLiteral("300,60")));   // detail without the symbol
        QVERIFY(!t.contains(QStringLiteral("Barra")));
    }

    // A product without a cost price (or without a retail price) counts as 0 in its line and in
    // every total, and its line prints 0.
    void produtoSemPreco()
    {
        exec(QStringLiteral("UPDATE Produtos SET V42 = NULL WHERE Cod_pro = 2"));
        exec(QStringLiteral(
            "INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, cod_tpr, estoque, estoqueMin, Venda, V42, "
            "Pontos) VALUES (5, '0005', 'Fibra', 2, 3, 0, NULL, 100000, NULL)"));
        const ReportData rows = LerEstoqueValor(QStringLiteral("V42"));
        QCOMPARE(linhas(rows, {"DESC_PRO", "Pontos", "ValorVenda", "ValorCompra", "Lucro"}),
                 (QStringList{"Fibra|0|0|300000|-300000", "Chá|6|3006000|0|3006000",
                              "Shake|12.5|5000000|3000000|2000000"}));
        const ReportDocument doc = layoutReport(LayoutEstoqueValor(), rows);
        const QStringList t = textos(doc, 0);
        // Fibra's line, its type's total; Chá's line; the grand totals of retail, cost and profit.
        QVERIFY2(t.contains(QStringLiteral("0,00")), qPrintable(t.join('|')));
        QVERIFY(t.contains(QStringLiteral("(30,00)")) || t.contains(QStringLiteral("-30,00")));
        QVERIFY(t.contains(QStringLiteral("$ 800,60"))); // 300,60 + 0 + 500,00 retail
        QVERIFY(t.contains(QStringLiteral("$ 330,00"))); // 0 + 30,00 + 300,00 cost
        QVERIFY(t.contains(QStringLiteral("$ 470,60"))); // the lines' profits: -30,00 + 300,60 + 200,00
    }

    // With the sale price as cost, the two price columns must agree and the profit be exactly zero
    // in both rows.
    void custoIgualAVenda()
    {
        const ReportData rows = LerEstoqueValor(QStringLiteral("Venda"));
        QCOMPARE(linhas(rows, {"Lucro"}), (QStringList{"0", "0"}));
        QCOMPARE(linhas(rows, {"ValorCompra"}), linhas(rows, {"ValorVenda"}));
    }

    // The form: the quantity preview in a normal window, the filter as the opener set it, the
    // value report over the configured cost column, and an unknown column stops with its message.
    void formulario()
    {
        FrEstoque = new TFrEstoque;
        QCOMPARE(FrEstoque->windowTitle(), QStringLiteral("Estoque"));
        QVERIFY(!FrEstoque->findChild<QPushButton *>(QStringLiteral("BitBtn2")));
        // The flag is read at each click: the same form leaves Chá out now and lists it after the
        // change to false below.
        FrEstoque->FiltrarEstoque = true;
        QTest::mouseClick(FrEstoque->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previewWindows.first(), PreviewWindow::Normal);
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Relatório de Produtos"));
        QVERIFY(!textos(m_dialogs->previews.first(), 0).contains(QStringLiteral("Chá")));
        FrEstoque->FiltrarEstoque = false;
        QTest::mouseClick(FrEstoque->BuGeral, Qt::LeftButton);
        QVERIFY(textos(m_dialogs->previews.last(), 0).contains(QStringLiteral("Chá")));

        // Lower case on purpose: the column name is accepted whatever its case.
        exec(QStringLiteral("UPDATE CONFIG SET desconto = 'v42'"));
        // The UPDATE goes past the open query, so QrConfig is opened again after each change to
        // bring the new value to the form.
        DMQ->QrConfig.open();
        QTest::mouseClick(FrEstoque->BuValCompra, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 3);
        QCOMPARE(m_dialogs->previewWindows.last(), PreviewWindow::Maximised);

        // A column name cannot be bound as an SQL parameter, so the text as a whole has to be a
        // price column. This one begins with a good name and is still refused, with one message
        // and no preview.
        exec(QStringLiteral("UPDATE CONFIG SET desconto = 'Venda; DROP TABLE Produtos'"));
        DMQ->QrConfig.open();
        // Clears the previews as well as the calls, so the counts start from zero again.
        m_dialogs->clear();
        QTest::mouseClick(FrEstoque->BuValCompra, Qt::LeftButton);
        QVERIFY(m_dialogs->previews.isEmpty());
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY(m_dialogs->texts().first().contains(QStringLiteral("não é uma coluna de preço")));

        // No product has stock now. The quantity report, with its filter still off, lists them all
        // the same, while the value report has no row left and gives the message.
        exec(QStringLiteral("UPDATE Produtos SET estoque = 0"));
        m_dialogs->clear();
        QTest::mouseClick(FrEstoque->BuGeral, Qt::LeftButton); // every product, even without stock
        QCOMPARE(m_dialogs->previews.size(), 1);
        exec(QStringLiteral("UPDATE CONFIG SET desconto = 'V42'"));
        DMQ->QrConfig.open();
        QTest::mouseClick(FrEstoque->BuValCompra, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts().last(), QStringLiteral("Não Encontrou!"));
        // Still the quantity preview from before; the empty value report added none.
        QCOMPARE(m_dialogs->previews.size(), 1);
    }
};

QTEST_MAIN(TestEstoque)
#include "tst_estoque.moc"
