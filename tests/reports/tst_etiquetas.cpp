/*
 * Tests address labels from the choice of customers to the printed sheet. Three selections (goods
 * delivered in a period, postcards due on a day, customers registered in a period) return rows
 * that the layout places in columns; the form runs the one whose page is in front and sends the
 * result to a preview. Sheet measures come from the settings file and column positions from
 * Colunas.ini, with defaults when these are absent. The form reads both when it is made, so a test
 * that writes them directly does it before calling form().
 */
#include "DataModuleTest.h"
#include "FormInput.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/Etiquetas.h"
#include "reports/UnEtiquetas.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace platform;
using relatorios::linhas;

namespace {

const QDate kHoje(2026, 6, 15);

// ISO date a number of days before kHoje; a negative number gives a later day: antes(30) is
// 2026-05-16, antes(-1) is 2026-06-16.
QString antes(int dias) { return isoDate(kHoje.addDays(-dias)); }

void endereco(int cod, const QString &rua, const QVariant &bairro, const QVariant &cep, const QString &cidade,
              const QString &uf)
{
    exec(QStringLiteral("UPDATE Cliente SET endereco = ?, bairro = ?, cep = ?, cidade = ?, uf = ? WHERE cod_cli = ?"),
         {rua, bairro, cep, cidade, uf, cod});
}

// Sells one piece of the product, with valor in whole currency units. raw() gives the stored form,
// 10,000 to the unit: 30 is stored as 300000.
void linhaVendida(int venda, int produto, qint64 valor, const QString &entrega)
{
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtEntrega) VALUES (?, ?, 1, 0, ?, ?)"),
         {venda, produto, Currency::fromUnits(valor).raw(), entrega});
}

// The name boxes of a page, with their places: "x;y;text".
QStringList nomes(const ReportDocument &doc, int page)
{
    QStringList out;
    // A label has two rich text boxes, name and address; only the name box is less than 10 mm
    // high, and that is how it is told apart. A taller name box would make this return nothing.
    // Tags are stripped, so formatting does not matter to the comparison.
    for (const PageItem &it : doc.page(page).items)
        if (it.kind == PageItem::RichText && it.rectMm.height() < 10)
            out << QStringLiteral("%1;%2;%3")
                       .arg(it.rectMm.left(), 0, 'f', 3)
                       .arg(it.rectMm.top(), 0, 'f', 3)
                       .arg(QString(it.text).remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    return out;
}

QStringList nomesDe(const ReportData &rows) { return linhas(rows, {"Nome"}); }

} // namespace

class TestEtiquetas : public DataModuleTest {
    Q_OBJECT

    QString colunas() const { return m_fixture->folder.file(QStringLiteral("Colunas.ini")); }
    // Sets the global that cleanup() deletes. A test that wants a second form must delete the
    // first itself, as salvarGrava() does.
    TFrEtiquetas *form()
    {
        FrEtiquetas = new TFrEtiquetas(kHoje);
        return FrEtiquetas;
    }

private slots:
    void init()
    {
        Clock::setFixed(QDateTime(kHoje, QTime(10, 0)));
        openData();
    }
    void cleanup()
    {
        delete FrEtiquetas;
        closeData();
        Clock::reset();
    }

    // With no settings and no column file: 30 labels a page, three columns from the paper's left
    // edge, rows every 25.4 mm from the top margin; the 31st on page 2.
    void folhaPadrao()
    {
        Transaction t;
        // Two-digit numbers keep the order by name equal to the order by number; without them
        // "Cliente 10" would come before "Cliente 2".
        for (int i = 1; i <= 31; ++i) {
            pessoas::cliente(i, QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')));
            exec(QStringLiteral("UPDATE Cliente SET dataapre = ? WHERE cod_cli = ?"), {antes(3), i});
        }
        t.commit();
        TFrEtiquetas *f = form();
        // Positions are in thousandths of a millimetre: 6350 is 6.35 mm. The label height and the
        // paper width below are in millimetres.
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("6350\n72116\n137882"));
        QCOMPARE(f->EdMargemEsquerda->text(), QStringLiteral("63,00"));
        QCOMPARE(f->EdAlturaColuna->text(), QStringLiteral("25,40"));
        QCOMPARE(f->EdFLarfura->text(), QStringLiteral("216"));
        f->PageControl1->setCurrentWidget(f->TsTodos);
        f->BuVisualizarClick();
        QCOMPARE(m_dialogs->previews.size(), 1);
        const ReportDocument &doc = m_dialogs->previews.first();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pageSizeMm(), QSizeF(216, 279));
        QStringList esperado;
        const double xs[] = {6.35, 72.116, 137.882};
        // Filled row by row: i % 3 is the column and i / 3, a whole division, the row. For i = 4
        // both are 1, so x = 72.116 + 1.588 = 73.704 and y = 14 + 25.4 + 1.323 = 40.723. The two
        // small terms are the name box's place inside its label. Ten rows take 254 of the 258 mm
        // free on the page, so an eleventh does not fit.
        for (int i = 0; i < 30; ++i)
            esperado << QStringLiteral("%1;%2;Cliente %3")
                            .arg(xs[i % 3] + 1.588, 0, 'f', 3)
                            .arg(14 + (i / 3) * 25.4 + 1.323, 0, 'f', 3)
                            .arg(i + 1, 2, 10, QLatin1Char('0'));
        QCOMPARE(nomes(doc, 0), esperado);
        // The second page starts again at the first place: 6.35 + 1.588 and 14 + 1.323.
        QCOMPARE(nomes(doc, 1), QStringList{QStringLiteral("7.938;15.323;Cliente 31")});
        QCOMPARE(m_dialogs->previewWindows.value(0), PreviewWindow::Maximised);
    }

    void linhasDoEndereco_data()
    {
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QString>("linhas");
        // Parts are trimmed, but the separators stay even when a part is empty: one blank after
        // the street, a middle line of a single blank, one blank after the postcode and the slash
        // before the state. Five empty parts still give all of these, as the last row shows.
        QTest::newRow("whole") << QStringList{" Rua A, 1 ", "Centro ", "01000-000", " São Paulo", "SP "}
                               << "Rua A, 1 Centro\n \n01000-000 São Paulo/SP";
        QTest::newRow("no postcode") << QStringList{"Rua B", "Vila", "", "Campinas", "SP"}
                                     << "Rua B Vila\n \n Campinas/SP";
        QTest::newRow("no district") << QStringList{"Rua C", "", "13000-000", "Campinas", "SP"}
                                     << "Rua C \n \n13000-000 Campinas/SP";
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << " \n \n /";
    }
    void linhasDoEndereco()
    {
        QFETCH(QStringList, partes);
        QFETCH(QString, linhas);
        QCOMPARE(LinhasEndereco(partes[0], partes[1], partes[2], partes[3], partes[4]), linhas);
    }

    // The label prints NULL parts as empty and markup in the data as text.
    void enderecoNaEtiqueta()
    {
        pessoas::cliente(1, QStringLiteral("Ana <b>& Cia</b>"));
        endereco(1, QStringLiteral("Rua A, 1"), QVariant(), QVariant(), QStringLiteral("Campinas"),
                 QStringLiteral("SP"));
        exec(QStringLiteral("UPDATE Cliente SET dataapre = ?"), {antes(1)});
        const ReportDocument doc = layoutReport(LayoutEtiquetas(ConfigEtiquetas(), PosicoesPadrao()),
                                                LerEtiquetasTodos(kHoje.addDays(-5), kHoje));
        QStringList textos;
        for (const PageItem &it : doc.page(0).items)
            if (it.kind == PageItem::RichText)
                textos << it.text;
        QCOMPARE(textos.size(), 2);
        // The boxes hold rich text, so a tag in a name would act as formatting and vanish from the
        // label if it were not escaped.
        QVERIFY2(textos[0].contains(QStringLiteral("Ana &lt;b&gt;&amp; Cia&lt;/b&gt;")), qPrintable(textos[0]));
        QVERIFY2(textos[1].contains(QStringLiteral("Rua A, 1 <br> <br> Campinas/SP")), qPrintable(textos[1]));
    }

    // Deliveries in the window (both ends), once per name and address, of one product type, above
    // a total (strictly); sales delivered outside the window or not delivered do not count.
    void selecaoVendas()
    {
        Transaction t;
        pessoas::produto(10, QStringLiteral("Shake"), 1);
        pessoas::produto(20, QStringLiteral("Creme"), 2);
        const char *nomesClientes[] = {"Ana", "Bruno", "Bruno", "Carla", "Davi", "Eva"};
        for (int i = 0; i < 6; ++i) {
            pessoas::cliente(i + 1, QString::fromUtf8(nomesClientes[i]));
            endereco(i + 1, QStringLiteral("Rua %1").arg(i + 1), QStringLiteral("Centro"), QStringLiteral("01000-000"),
                     QStringLiteral("São Paulo"), QStringLiteral("SP"));
        }
        endereco(3, QStringLiteral("Rua 2"), QStringLiteral("Centro"), QStringLiteral("01000-000"),
                 QStringLiteral("São Paulo"), QStringLiteral("SP")); // Bruno's namesake at his address
        // These sales are 40 days old, before the window, so only the delivery dates can bring a
        // customer in. Sale 7 is a second one for Ana.
        for (int v = 1; v <= 7; ++v)
            pessoas::venda(v, v <= 6 ? v : 1, antes(40));
        linhaVendida(1, 10, 30, antes(30));              // Ana: first day of the window
        // The time of day must not push a delivery out of the last day: compared as plain text, it
        // would sort after 2026-06-15.
        linhaVendida(7, 20, 80, antes(0) + "T18:30:00"); // Ana again, last day, external
        linhaVendida(2, 20, 60, antes(10));              // Bruno
        linhaVendida(3, 20, 60, antes(10));              // his namesake
        linhaVendida(4, 20, 100, antes(5));              // Carla: exactly 100 external
        linhaVendida(5, 10, 50, antes(31));              // Davi: a day too early
        // Eva's line is worth 1,000 units but has no DtEntrega, so only the missing delivery can
        // keep her out.
        exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda) VALUES (6, 10, 1, 0, 10000000)"));
        t.commit();

        const QDate ini = kHoje.addDays(-30);
        // Type 0 means every product type. Totals in the window: Ana 30 + 80 = 110, Bruno and his
        // namesake 60 + 60 = 120 under one label, Carla 100.
        QCOMPARE(nomesDe(LerEtiquetasVendas(ini, kHoje, 0, Currency())), (QStringList{"Ana", "Bruno", "Carla"}));
        QCOMPARE(nomesDe(LerEtiquetasVendas(ini, kHoje, 1, Currency())), QStringList{"Ana"});
        QCOMPARE(nomesDe(LerEtiquetasVendas(ini, kHoje, 2, Currency())), (QStringList{"Ana", "Bruno", "Carla"}));
        // Bruno and his namesake add up to 120; Carla's 100 is not above 100.
        QCOMPARE(nomesDe(LerEtiquetasVendas(ini, kHoje, 2, Currency::fromUnits(100))), QStringList{"Bruno"});
        // Over all types Ana's 110 passes; in the check above only her 80 of type 2 counted.
        QCOMPARE(nomesDe(LerEtiquetasVendas(ini, kHoje, 0, Currency::fromUnits(100))), (QStringList{"Ana", "Bruno"}));
        // This limit is 99.9999, the smallest step below 100, so Carla's exact 100 is now above
        // it.
        QCOMPARE(nomesDe(LerEtiquetasVendas(ini, kHoje, 2, Currency::fromRaw(999999))),
                 (QStringList{"Bruno", "Carla"}));
    }

    // Postcards due on the day, once per name and address, only where the day has a postcard text.
    void selecaoPostais()
    {
        Transaction t;
        // The schedule's days come from the test data; after these updates only day 60 has a
        // postcard text. NULL and '' both mean none, so Dora, whose sale is 7 days old, gets no
        // label.
        exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = NULL"));
        exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = 'Postal 60' WHERE dia = 60"));
        exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = '' WHERE dia = 7"));
        pessoas::produto(10, QStringLiteral("Shake"), 1);
        pessoas::produto(20, QStringLiteral("Creme"), 2);
        const struct {
            const char *nome;
            int dias;
        } vendas[] = {{"Ana", 60}, {"Bia", 61}, {"Caio", 59}, {"Dora", 7}};
        for (int i = 0; i < 4; ++i) {
            pessoas::cliente(i + 1, QString::fromUtf8(vendas[i].nome));
            pessoas::venda(i + 1, i + 1, antes(vendas[i].dias));
            pessoas::linha(i + 1, 10, 1);
        }
        pessoas::linha(1, 20, 1); // Ana: both types on day 60, still one label
        t.commit();
        QCOMPARE(nomesDe(LerEtiquetasPostais(kHoje)), QStringList{"Ana"});

        TFrEtiquetas *f = form();
        QCOMPARE(f->DtPostal->date(), kHoje);
        f->PageControl1->setCurrentWidget(f->TsPostais);
        // A day earlier Ana's sale is only 59 days old, so Bia's label stands alone.
        f->DtPostal->setDate(kHoje.addDays(-1)); // Bia's day 60
        f->BuVisualizarClick();
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(nomes(m_dialogs->previews.first(), 0).size(), 1);
        QVERIFY2(nomes(m_dialogs->previews.first(), 0).first().endsWith(QStringLiteral("Bia")),
                 qPrintable(nomes(m_dialogs->previews.first(), 0).first()));
    }

    // Registered in the window, both ends, one label each even for namesakes at one address.
    void selecaoTodos()
    {
        Transaction t;
        const struct {
            const char *nome;
            int dias;
        } clientes[] = {{"Ana", 30}, {"Bia", 31}, {"Ana", 0}, {"Caio", -1}};
        for (int i = 0; i < 4; ++i) {
            pessoas::cliente(i + 1, QString::fromUtf8(clientes[i].nome));
            // The time of 10:00 checks that the last day counts to its end: the Ana of 0 days ago
            // is in. Bia is one day too early, and Caio's date is tomorrow.
            exec(QStringLiteral("UPDATE Cliente SET dataapre = ? WHERE cod_cli = ?"),
                 {antes(clientes[i].dias) + QStringLiteral("T10:00:00"), i + 1});
        }
        t.commit();
        QCOMPARE(nomesDe(LerEtiquetasTodos(kHoje.addDays(-30), kHoje)), (QStringList{"Ana", "Ana"}));
    }

    void nenhumaEtiqueta()
    {
        TFrEtiquetas *f = form();
        f->BuVisualizarClick();
        QVERIFY(m_dialogs->previews.isEmpty());
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
        // The configuration page runs no selection and shows the last one, here none.
        m_dialogs->clear();
        f->PageControl1->setCurrentWidget(f->TsConfig);
        f->BuVisualizarClick();
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
    }

    void valorDaCompraInvalido()
    {
        TFrEtiquetas *f = form();
        // The amount is checked before the selection runs, so the one message is about the number
        // and not "Não Encontrou!".
        f->EdValorCompra->setText(QStringLiteral("1,2,3"));
        f->BuVisualizarClick();
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("O valor digitado não é válido.")});
        QVERIFY(m_dialogs->previews.isEmpty());
    }

    void salvarRecusa_data()
    {
        // campo is the object name of the field to spoil; the other fields keep good values, so
        // the message must be about this one.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("letters") << "EdMargemDireita"
                                 << "abc"
                                 << "O valor de \"Direita\" não é um número válido.";
        QTest::newRow("empty") << "EdMargemSuperior"
                               << ""
                               << "O valor de \"Superior\" não é um número válido.";
        // 3,5 reads as a number, so it is refused for not being whole, with another message than
        // letters get.
        QTest::newRow("half a column") << "EdNColunas"
                                       << "3,5"
                                       << "O valor de \"N de Colunas\" deve ser um número inteiro.";
        QTest::newRow("paper half a mm") << "EdFAltura"
                                         << "279,5"
                                         << "O valor de \"Altura da Folha\" deve ser um número inteiro.";
        QTest::newRow("height 0") << "EdAlturaColuna"
                                  << "0"
                                  << "A \"Altura das Colunas\" deve ser maior que zero.";
        QTest::newRow("empty memo") << "Memo1"
                                    << "\n  \n"
                                    << "Informe em \"Colunas\" a posição de cada coluna, uma por linha.";
        // The line number in the message counts from 1.
        QTest::newRow("memo decimal") << "Memo1"
                                      << "6350\n6,35\n137882"
                                      << "A linha 2 de \"Colunas\" não é um número inteiro maior ou igual a zero.";
        QTest::newRow("memo negative") << "Memo1"
                                       << "-5\n72116\n137882"
                                       << "A linha 1 de \"Colunas\" não é um número inteiro maior ou igual a zero.";
        QTest::newRow("fewer positions") << "Memo1"
                                         << "6350\n72116"
                                         << "O relatório tem 3 colunas, mas só 2 posições de coluna.";
        // Column 3 starts at 137.882 mm and its label ends near 203.6 mm: within the default 216
        // mm of paper but not within 200.
        QTest::newRow("column off the paper")
            << "EdFLarfura"
            << "200"
            << "A coluna 3 (de 137,9 a 203,6 mm) passa da largura do papel (200,0 mm).";
        // A row of labels must fit on one page; the 279 mm sheet has 258 mm free.
        QTest::newRow("label taller than the page")
            << "EdAlturaColuna"
            << "300"
            << "A faixa \"Etiqueta\" (300,0 mm) é mais alta que o espaço livre da página (258,0 mm).";
    }
    // Nothing is written unless every value checks out: both files keep their bytes.
    void salvarRecusa()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // Gives the settings file some content, so that the byte comparison below has something to
        // compare.
        QVERIFY(DMQ->ArqIni.writeString(QStringLiteral("Outra"), QStringLiteral("Chave"), QStringLiteral("1")));
        QVERIFY(writeFileBytes(colunas(), "6350\r\n72116\r\n137882\r\n"));
        const QByteArray ini = readFileBytes(DMQ->ArqIni.fileName());
        TFrEtiquetas *f = form();
        f->EdMargemEsquerda->setText(QStringLiteral("10,5")); // a good change before the bad one
        // Memo1 is not a QLineEdit, so findChild() in the other branch would return null for it.
        if (campo == QLatin1String("Memo1"))
            f->Memo1->setPlainText(texto);
        else
            f->findChild<QLineEdit *>(campo)->setText(texto);
        f->BuSalvarClick();
        QCOMPARE(m_dialogs->texts().value(0), mensagem);
        QCOMPARE(readFileBytes(DMQ->ArqIni.fileName()), ini);
        QCOMPARE(readFileBytes(colunas()), QByteArray("6350\r\n72116\r\n137882\r\n"));
        QCOMPARE(f->posicoes(), PosicoesPadrao());
    }

    // Saved values reach the next preview and a new form, as after a restart.
    void salvarGrava()
    {
        pessoas::cliente(1, QStringLiteral("Ana"));
        exec(QStringLiteral("UPDATE Cliente SET dataapre = ?"), {antes(1)});
        TFrEtiquetas *f = form();
        f->EdNColunas->setText(QStringLiteral("2"));
        f->EdAlturaColuna->setText(QStringLiteral("30,5"));
        f->EdMargemSuperior->setText(QStringLiteral("10"));
        f->EdFLarfura->setText(QStringLiteral("210"));
        // The blank line is dropped: the file gets two lines, each ending in CR LF.
        f->Memo1->setPlainText(QStringLiteral("5000\n\n105000\n"));
        f->BuSalvarClick();
        QVERIFY2(m_dialogs->texts().isEmpty(), qPrintable(m_dialogs->texts().join('\n')));
        QCOMPARE(readFileBytes(colunas()), QByteArray("5000\r\n105000\r\n"));
        // After saving, the field shows the value in its standard form, so 10 becomes 10,00.
        QCOMPARE(f->EdMargemSuperior->text(), QStringLiteral("10,00"));
        f->PageControl1->setCurrentWidget(f->TsTodos);
        f->BuVisualizarClick();
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previews.first().pageSizeMm(), QSizeF(210, 279));
        // 5 + 1.588 and 10 + 1.323: the new column position and top margin plus the name box's
        // place in the label.
        QCOMPARE(nomes(m_dialogs->previews.first(), 0), QStringList{QStringLiteral("6.588;11.323;Ana")});
        delete f;

        // Reads the settings again, so that the new form shows what was written and not what was
        // still in memory.
        DMQ->ArqIni.reload();
        f = form();
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("5000\n105000"));
        QCOMPARE(f->EdNColunas->text(), QStringLiteral("2"));
        QCOMPARE(f->EdAlturaColuna->text(), QStringLiteral("30,50"));
        QCOMPARE(f->posicoes(), (QList<int>{5000, 105000}));
        f->AtualizarRelatorio();
        QCOMPARE(f->configuracao().altura, 30.5);
        QCOMPARE(f->configuracao().colunas, 2);
        // "Cancelar" brings back what is saved.
        f->EdNColunas->setText(QStringLiteral("7"));
        f->BuCancelarClick();
        QCOMPARE(f->EdNColunas->text(), QStringLiteral("2"));
    }

    // A settings file edited by hand that the sheet cannot hold: the engine's message, no preview.
    void configuracaoImpossivel()
    {
        pessoas::cliente(1, QStringLiteral("Ana"));
        exec(QStringLiteral("UPDATE Cliente SET dataapre = ?"), {antes(1)});
        // Written past the form's checks, which compare the number of columns with the positions.
        // The fault comes to light at the preview: opening the form adds no message of its own.
        QVERIFY(DMQ->ArqIni.writeInteger(QStringLiteral("Etiquetas"), QStringLiteral("MColunas"), 5));
        TFrEtiquetas *f = form();
        f->PageControl1->setCurrentWidget(f->TsTodos);
        f->BuVisualizarClick();
        QVERIFY(m_dialogs->previews.isEmpty());
        QCOMPARE(m_dialogs->texts(),
                 QStringList{QStringLiteral("O relatório tem 5 colunas, mas só 3 posições de coluna.")});
    }

    void arquivoDeColunasRuim_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a number") << QByteArray("6350\r\nseis\r\n137882\r\n");
        QTest::newRow("decimal") << QByteArray("6350\r\n72,116\r\n");
        QTest::newRow("negative") << QByteArray("-1\r\n");
        // An empty file is a fault, whereas a missing one gives the default positions without a
        // message, as salvarGrava() shows.
        QTest::newRow("no lines") << QByteArray();
        QTest::newRow("blank lines only") << QByteArray("\r\n \r\n");
        QTest::newRow("over 64 KB") << QByteArray(70000, '1');
        // A number of 20 digits that no 64-bit integer can hold.
        QTest::newRow("too large a number") << QByteArray("99999999999999999999\r\n");
    }
    // The message names the file, the design positions are used and the file is left as it is.
    void arquivoDeColunasRuim()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFileBytes(colunas(), bytes));
        TFrEtiquetas *f = form();
        // The message comes when the form is made, before any click.
        QCOMPARE(m_dialogs->texts().size(), 1);
        QVERIFY2(m_dialogs->texts().first().contains(QDir::toNativeSeparators(colunas())),
                 qPrintable(m_dialogs->texts().first()));
        QCOMPARE(f->posicoes(), PosicoesPadrao());
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("6350\n72116\n137882"));
        QCOMPARE(readFileBytes(colunas()), bytes);
    }

    // "Visualizar" is off while the focus is on the configuration page.
    void visualizarForaDaConfiguracao()
    {
        TFrEtiquetas *f = form();
        f->show();
        // Without an active window the application has no focus widget, and the checks below would
        // mean nothing.
        QVERIFY(QTest::qWaitForWindowActive(f));
        QCOMPARE(QApplication::focusWidget(), f->DtIni);
        QVERIFY(f->BuVisualizar->isEnabled());
        f->PageControl1->setCurrentWidget(f->TsConfig);
        f->EdNColunas->setFocus();
        // Retries, because the button may change only after the event loop has run. The move to
        // Memo1 stays on the same page, so there the state is checked at once.
        QTRY_VERIFY(!f->BuVisualizar->isEnabled());
        f->Memo1->setFocus();
        QVERIFY(!f->BuVisualizar->isEnabled());
        // The page comes first: a field on a hidden page cannot take the focus.
        f->PageControl1->setCurrentWidget(f->TsVendas);
        f->DtIni->setFocus();
        QTRY_VERIFY(f->BuVisualizar->isEnabled());
    }
};

QTEST_MAIN(TestEtiquetas)
#include "tst_etiquetas.moc"
