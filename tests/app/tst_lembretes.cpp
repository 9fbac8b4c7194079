#include "DataModuleTest.h"
#include "Pessoas.h"
#include "TestSupport.h"

#include "app/Lembretes.h"
#include "app/UnMenu2.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ListasPessoas.h"
#include "reports/UnEstoque.h"
#include "reports/UnEtiquetas.h"
#include "reports/UnLigacoes.h"
#include "reports/UnRelCheques.h"
#include "reports/UnRelClientes.h"
#include "reports/UnRelContrato.h"
#include "reports/UnRelEquipe.h"
#include "reports/UnRelPostais.h"
#include "reports/UnRelQuorvaCash.h"
#include "sales/UnEntrega.h"
#include "sales/UnVendaExterno.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

#include <sqlite3.h>

using namespace platform;

namespace {

QStringList g_capturados;

int capturar(unsigned, void *, void *p, void *)
{
    if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
        g_capturados << QString::fromUtf8(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// The statements `f` runs, with their values written in.
QStringList statementsOf(const std::function<void()> &f)
{
    g_capturados.clear();
    sqlite3_trace_v2(Database::handle(), SQLITE_TRACE_STMT, capturar, nullptr);
    f();
    sqlite3_trace_v2(Database::handle(), 0, nullptr, nullptr);
    return g_capturados;
}

// The state of the nine items: "caption" when enabled, "[caption]" when disabled, "-" when hidden.
QStringList estado(const TFrMenu2 *w)
{
    QStringList out;
    for (int i = 0; i < 9; ++i) {
        const QToolButton *item = w->itemLembrete(i);
        // isHidden tells whether the item itself was hidden, so it gives the right answer even
        // when the menu window is not on screen. isVisible would then be false for every item.
        if (item->isHidden())
            out << QStringLiteral("-");
        else
            out << (item->isEnabled() ? item->text() : QLatin1Char('[') + item->text() + QLatin1Char(']'));
    }
    return out;
}

// Collects the text items of all pages in page order. Each item stays a separate entry, so
// contains() and count() on the result match whole printed texts, not fragments of them.
QStringList textos(const ReportDocument &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem &it : doc.page(p).items)
            if (it.kind == PageItem::Text)
                out << it.text;
    return out;
}

} // namespace

class TestLembretes : public DataModuleTest {
    Q_OBJECT

    // One fixture for every counter; today is 15 June 2026.
    void fixture()
    {
        // Ana has two dates on 5 March, birth and wedding, and so adds two to that day's
        // anniversaries. With Carla's birthday below, the item shows 3.
        pessoas::cliente(1, QStringLiteral("Ana"), QStringLiteral("1990-03-05"), QStringLiteral("2015-03-05"));
        // Born on 29 February, Bruno is counted on that date in 2028 but not on 28 February 2026.
        pessoas::cliente(2, QStringLiteral("Bruno"), QStringLiteral("1988-02-29"));
        pessoas::cliente(3, QStringLiteral("Carlos"));
        pessoas::membro(QStringLiteral("11-0000001"), QStringLiteral("Carla"), QStringLiteral("1985-03-05"),
                        QStringLiteral("2020-03-05"));
        // This contract begins in 2026, so it is left out on 5 March 2026 and counted a year
        // later, when the contract item goes from 1 to 2.
        pessoas::membro(QStringLiteral("11-0000002"), QStringLiteral("Nova"), {}, QStringLiteral("2026-03-05"));
        pessoas::membro(QStringLiteral("11-0000003"), QStringLiteral("Bissexta"), {}, QStringLiteral("2024-02-29"));
        // Two cheques fall due on 5 March and one on the 6th. They are counted only on their exact
        // date, year included, so the same day in 2027 shows none.
        pessoas::cheque(1, QStringLiteral("2026-03-05"));
        pessoas::cheque(2, QStringLiteral("2026-03-05"));
        pessoas::cheque(3, QStringLiteral("2026-03-06"));
        pessoas::produto(10, QStringLiteral("Shake"), 1);
        pessoas::produto(11, QStringLiteral("Chá"), 1);
        // All three sales are dated 20 February 2026, so their 14-day calls fall together on 6
        // March.
        pessoas::venda(1, 1, QStringLiteral("2026-02-20"));
        // Two undelivered lines of one customer planned before the day count once.
        pessoas::linha(1, 10, 1, QStringLiteral("2026-03-01"));
        pessoas::linha(1, 11, 1, QStringLiteral("2026-03-04"));
        pessoas::venda(2, 3, QStringLiteral("2026-02-20"));
        // Planned for the 10th, this line joins the deliveries due from that day on: the item
        // shows 1 on 6 March and 2 on 10 March.
        pessoas::linha(2, 10, 2, QStringLiteral("2026-03-10"));
        // Delivered: never due.
        pessoas::venda(3, 2, QStringLiteral("2026-02-20"));
        // The last date is the delivery. It takes the line out of the deliveries due, but the sale
        // still gives its customer a call on 6 March.
        pessoas::linha(3, 10, 1, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
    }

    // The main window as the start makes it: created, shown, and its queued counts run.
    TFrMenu2 *janela()
    {
        FrMenu2 = new TFrMenu2;
        FrMenu2->FormCreate();
        FrMenu2->show();
        QCoreApplication::processEvents();
        return FrMenu2;
    }

private slots:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(8, 0)));
        openData();
        DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 3);
    }
    void cleanup()
    {
        delete FrMenu2;
        closeData();
        Clock::reset();
    }

    void contagens_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QStringList>("itens");
        const QString h = QStringLiteral("-");
        // Birthday and wedding on one day are two; the contract of the day's own year is left out.
        QTest::newRow("5 de março") << QDate(2026, 3, 5)
                                    << QStringList{QStringLiteral("Aniversários (3)"),
                                                   QStringLiteral("[Ligações]"),
                                                   h,
                                                   QStringLiteral("Cheques Vencendo (2)"),
                                                   QStringLiteral("Entrega Produto (1)"),
                                                   h,
                                                   QStringLiteral("Aniversário de Contrato (1)"),
                                                   h,
                                                   QStringLiteral("[Postais]")};
        QTest::newRow("6 de março") << QDate(2026, 3, 6)
                                    << QStringList{QStringLiteral("[Aniversários]"),
                                                   QStringLiteral("Ligações (3)"),
                                                   h,
                                                   QStringLiteral("Cheques Vencendo (1)"),
                                                   QStringLiteral("Entrega Produto (1)"),
                                                   h,
                                                   QStringLiteral("[Aniversário de Contrato]"),
                                                   h,
                                                   QStringLiteral("[Postais]")};
        // A delivery planned for the day itself is due.
        QTest::newRow("10 de março") << QDate(2026, 3, 10)
                                     << QStringList{QStringLiteral("[Aniversários]"),
                                                    QStringLiteral("[Ligações]"),
                                                    h,
                                                    QStringLiteral("[Cheques Vencendo]"),
                                                    QStringLiteral("Entrega Produto (2)"),
                                                    h,
                                                    QStringLiteral("[Aniversário de Contrato]"),
                                                    h,
                                                    QStringLiteral("[Postais]")};
        // Nothing due: the plain captions, disabled; 29 February birthdays wait for a leap year.
        QTest::newRow("28 de fevereiro") << QDate(2026, 2, 28)
                                         << QStringList{QStringLiteral("[Aniversários]"),
                                                        QStringLiteral("[Ligações]"),
                                                        h,
                                                        QStringLiteral("[Cheques Vencendo]"),
                                                        QStringLiteral("[Entrega Produto]"),
                                                        h,
                                                        QStringLiteral("[Aniversário de Contrato]"),
                                                        h,
                                                        QStringLiteral("[Postais]")};
        QTest::newRow("29 de fevereiro") << QDate(2028, 2, 29)
                                         << QStringList{QStringLiteral("Aniversários (1)"),
                                                        QStringLiteral("[Ligações]"),
                                                        h,
                                                        QStringLiteral("[Cheques Vencendo]"),
                                                        QStringLiteral("Entrega Produto (2)"),
                                                        h,
                                                        QStringLiteral("Aniversário de Contrato (1)"),
                                                        h,
                                                        QStringLiteral("[Postais]")};
        QTest::newRow("5 de março do ano seguinte") << QDate(2027, 3, 5)
                                                    << QStringList{QStringLiteral("Aniversários (3)"),
                                                                   QStringLiteral("[Ligações]"),
                                                                   h,
                                                                   QStringLiteral("[Cheques Vencendo]"),
                                                                   QStringLiteral("Entrega Produto (2)"),
                                                                   h,
                                                                   QStringLiteral("Aniversário de Contrato (2)"),
                                                                   h,
                                                                   QStringLiteral("[Postais]")};
    }

    // Every counter on one fixture, day by day, through the date edit as the user changes it.
    void contagens()
    {
        QFETCH(QDate, dia);
        QFETCH(QStringList, itens);
        fixture();
        TFrMenu2 *w = janela();
        // The window has already counted 15 June when it was created. Setting the date makes it
        // count again, so the state read next belongs to `dia`.
        w->DtLembretes->setDate(dia);
        QCOMPARE(estado(w), itens);
        QVERIFY(!w->RzGpLembretes->isHidden());
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    // The window counts today's reminders when it is created; a change of date recounts at once.
    void criacaoEMudancaDeData()
    {
        // One record for today and one for tomorrow, so that the change of date has to empty one
        // item and fill the other.
        pessoas::cliente(1, QStringLiteral("Hoje"), QStringLiteral("1980-06-15"));
        pessoas::cheque(1, QStringLiteral("2026-06-16"));
        TFrMenu2 *w = janela();
        QCOMPARE(w->DtLembretes->date(), QDate(2026, 6, 15));
        QCOMPARE(w->itemLembrete(0)->text(), QStringLiteral("Aniversários (1)"));
        QCOMPARE(w->itemLembrete(3)->text(), QStringLiteral("Cheques Vencendo"));
        w->DtLembretes->setDate(QDate(2026, 6, 16));
        QCOMPARE(w->itemLembrete(0)->text(), QStringLiteral("Aniversários"));
        QCOMPARE(w->itemLembrete(3)->text(), QStringLiteral("Cheques Vencendo (1)"));
        QVERIFY(w->itemLembrete(3)->isEnabled());
    }

    // A counter whose table is missing hides its own item only; the error is shown once.
    void contadorComErro()
    {
        fixture();
        exec(QStringLiteral("DROP TABLE Cheque"));
        exec(QStringLiteral("ALTER TABLE Equipe RENAME TO EquipeAntiga"));
        TFrMenu2 *w = janela();
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(m_dialogs->calls().first().kind, QStringLiteral("error"));
        QVERIFY2(m_dialogs->calls().first().text.contains(QStringLiteral("Cheque")),
                 qPrintable(m_dialogs->texts().join('\n')));
        QVERIFY(m_dialogs->calls().first().text.contains(QStringLiteral("Equipe")));
        m_dialogs->clear();
        w->DtLembretes->setDate(QDate(2026, 3, 5));
        const QString h = QStringLiteral("-");
        QCOMPARE(estado(w), (QStringList{h, QStringLiteral("[Ligações]"), h, h, QStringLiteral("Entrega Produto (1)"),
                                         h, h, h, QStringLiteral("[Postais]")}));
        QCOMPARE(m_dialogs->calls().size(), 1);
    }

    // The birthday item lists the day's anniversaries; the contract item leaves out the contracts
    // of the day's own year, as it counted them.
    void cliques()
    {
        fixture();
        TFrMenu2 *w = janela();
        w->DtLembretes->setDate(QDate(2026, 3, 5));
        // The clicks add their previews in this order, birthdays at index 0 and contracts at index
        // 1.
        w->itemLembrete(0)->click();
        w->itemLembrete(6)->click();
        QCOMPARE(m_dialogs->previews.size(), 2);
        const QStringList aniversarios = textos(m_dialogs->previews.at(0));
        QCOMPARE(m_dialogs->previews.at(0).documentName(), QStringLiteral("Relatório de Aniversários"));
        // Ana is listed once for her birthday and once for her wedding, matching the two she adds
        // to the item's count.
        QCOMPARE(aniversarios.count(QStringLiteral("Ana")), 2);
        QVERIFY(aniversarios.contains(QStringLiteral("Carla")));
        QVERIFY(!aniversarios.contains(QStringLiteral("Bruno")));
        const QStringList contratos = textos(m_dialogs->previews.at(1));
        QVERIFY(contratos.contains(QStringLiteral("Carla")));
        QVERIFY(!contratos.contains(QStringLiteral("Nova")));
        // A disabled item cannot be clicked.
        w->DtLembretes->setDate(QDate(2026, 3, 6));
        // click() does nothing on a disabled button, so the number of previews must stay at 2.
        w->itemLembrete(0)->click();
        QCOMPARE(m_dialogs->previews.size(), 2);
        // The calls of the day: 14 days after the three sales of 20 February.
        w->itemLembrete(1)->click();
        QCOMPARE(m_dialogs->previews.size(), 3);
        QCOMPARE(m_dialogs->previews.at(2).documentName(), QStringLiteral("Relatório de Ligações"));
        const QStringList ligacoes = textos(m_dialogs->previews.at(2));
        QVERIFY(ligacoes.contains(QStringLiteral("Relatório de Ligações - 06/03/2026")));
        // Bruno is among them although his product was delivered, since calls follow the date of
        // the sale and not the state of its delivery.
        for (const char *nome : {"Ana", "Bruno", "Carlos"})
            QVERIFY2(ligacoes.contains(QString::fromUtf8(nome)), nome);
        // Both report forms were created to produce the previews, but the user sees only the
        // preview, so the form itself has to stay hidden.
        QVERIFY(FrRelClientes && FrAniverContrato);
        QVERIFY(FrRelClientes->isHidden());
    }

    // The delivery item opens the deliveries window on the reminder date: one row per sale and
    // planned date due, the first row's lines shown.
    void entregaAbreAJanela()
    {
        fixture();
        TFrMenu2 *w = janela();
        w->DtLembretes->setDate(QDate(2026, 3, 5));
        QCOMPARE(w->itemLembrete(4)->text(), QStringLiteral("Entrega Produto (1)"));
        QDialog *vista = nullptr;
        whenOpen([&](QWidget *janela) {
            vista = qobject_cast<QDialog *>(janela);
            QCOMPARE(janela, FrEntregarProduto);
            QCOMPARE(janela->windowTitle(), QStringLiteral("Entrega de Produto"));
            // The item counts customers and shows 1, while the grid has a row for each sale and
            // planned date. Sale 1 has lines planned for 1 and 4 March, which makes two rows.
            QCOMPARE(FrEntregarProduto->DBGridClientes->model()->rowCount(), 2);
            // The selected first row covers one planned date, and just one line of the sale has
            // that date.
            QCOMPARE(FrEntregarProduto->DBGridProdutos->model()->rowCount(), 1);
            FrEntregarProduto->BuFechar->click();
        });
        w->itemLembrete(4)->click();
        // Not null proves that the callback ran, and hidden proves that the close button ended the
        // modal window.
        QVERIFY(vista && vista->isHidden());
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    void acoesDosRelatorios_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("fechar");
        const QString b = QStringLiteral("BitBtn2");
        QTest::newRow("Clientes") << QStringLiteral("AcRelClientes") << QStringLiteral("FrRelClientes")
                                  << QStringLiteral("Relatório de Clientes") << b;
        QTest::newRow("Aniversários de Contrato")
            << QStringLiteral("AcRelAniverContrato") << QStringLiteral("FrAniverContrato")
            << QStringLiteral("Aniversário de Contrato") << b;
        QTest::newRow("Organização") << QStringLiteral("AcRelOrganizacao") << QStringLiteral("FrRelEquipe")
                                     << QStringLiteral("Relatório da Equipe") << b;
        QTest::newRow("Vendas") << QStringLiteral("AcRelVendas") << QStringLiteral("FrRelVendaMes")
                                << QStringLiteral("Venda do Mês") << b;
        QTest::newRow("por Produto") << QStringLiteral("AcRelVendasPro") << QStringLiteral("FrRelVendaMesProduto")
                                     << QStringLiteral("Venda do Mês") << b;
        QTest::newRow("por Cliente") << QStringLiteral("AcRelVendasCli") << QStringLiteral("FrRelClienteVendas")
                                     << QStringLiteral("Vendas para o Cliente") << b;
        QTest::newRow("Entregar") << QStringLiteral("AcRelProEntregar") << QStringLiteral("FrRelProEntregar")
                                  << QStringLiteral("Relatório Produtos para Entregar") << b;
        QTest::newRow("Receita Mês") << QStringLiteral("AcRelReceitaMes") << QStringLiteral("FrReceitaMes")
                                     << QStringLiteral("Receita Mês") << b;
        QTest::newRow("Receita Ano") << QStringLiteral("AcRelReceitaAno") << QStringLiteral("FrReceitaAno")
                                     << QStringLiteral("Receita Ano") << b;
        QTest::newRow("Despesas") << QStringLiteral("AcRelDespesas") << QStringLiteral("FrRelDespesas")
                                  << QStringLiteral("Relatório de Despesas") << QStringLiteral("BuFechar");
        QTest::newRow("Cheques") << QStringLiteral("AcRelCheques") << QStringLiteral("FrRelCheques")
                                 << QStringLiteral("Relatório de Cheques ") << b;
        QTest::newRow("Boletos") << QStringLiteral("AcRelBoletos") << QStringLiteral("FrRelBoletos")
                                 << QStringLiteral("Relatório de Boletos") << b;
        QTest::newRow("Indicações") << QStringLiteral("AcRelIndicacao") << QStringLiteral("FrRelIndicacoes")
                                    << QStringLiteral("Relatório de Indicacões") << b;
        QTest::newRow("por Cidade") << QStringLiteral("AcRelIndicacaoCidades")
                                    << QStringLiteral("FrRelIndicacoesCidades")
                                    << QStringLiteral("Relatório de Indicacões por Cidade") << b;
        QTest::newRow("Cadastrados") << QStringLiteral("AcRelEmailCadastrados") << QStringLiteral("FrMail")
                                     << QStringLiteral("Listar E-mail") << QStringLiteral("RzBitBtn2");
        QTest::newRow("Excel") << QStringLiteral("AcRelEmailExcel") << QStringLiteral("FREmailExcel")
                               << QStringLiteral("Email para Excel") << QStringLiteral("BuFechar");
        QTest::newRow("Etiquetas") << QStringLiteral("AcRelEtiquetas") << QStringLiteral("FrEtiquetas")
                                   << QStringLiteral("Etiquetas") << QStringLiteral("BuFechar");
    }

    // The ribbon's report actions show their form modally, created once and kept.
    void acoesDosRelatorios()
    {
        QFETCH(QString, acao);
        QFETCH(QString, janela);
        QFETCH(QString, titulo);
        QFETCH(QString, fechar);
        TFrMenu2 *w = this->janela();
        QAction *a = w->action(acao);
        QVERIFY(a->isEnabled());
        QDialog *vista = nullptr;
        for (int vez = 0; vez < 2; ++vez) {
            whenOpen([&](QWidget *janela) {
                vista = qobject_cast<QDialog *>(janela);
                if (vista)
                    vista->findChild<QPushButton *>(fechar)->click();
            });
            a->trigger();
            QVERIFY(vista);
            QCOMPARE(vista->objectName(), janela);
            QCOMPARE(vista->windowTitle(), titulo);
            QVERIFY(vista->isHidden());
        }
        QCOMPARE(w->findChildren<QDialog *>(janela).size(), 1);
    }

    // "Postais" counts the postcards of the reminder date and its click previews them.
    void postaisDoLembrete()
    {
        // Gives the 60-day contact a postcard name, which makes it count as a postcard. The sale
        // below is dated 16 April: 14 days to the end of April, 31 in May and 15 in June reach the
        // fixed day, 15 June.
        exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = 'Cartão dos 60 dias' WHERE dia = 60 AND cod_tpr = 1"));
        pessoas::cliente(1, QStringLiteral("Ana"));
        pessoas::produto(10, QStringLiteral("Shake"), 1);
        pessoas::venda(1, 1, QStringLiteral("2026-04-16"));
        pessoas::linha(1, 10, 1);
        TFrMenu2 *w = janela();
        // No date is set before this check, so the count comes from the window's creation.
        QCOMPARE(w->itemLembrete(8)->text(), QStringLiteral("Postais (1)"));
        QVERIFY(w->itemLembrete(8)->isEnabled());
        w->itemLembrete(8)->click();
        QCOMPARE(m_dialogs->previews.size(), 1);
        const QStringList t = textos(m_dialogs->previews.first());
        QVERIFY(t.contains(QStringLiteral("Relatório de Postais - 15/06/2026")));
        QVERIFY(t.contains(QStringLiteral("Cartão dos 60 dias")) && t.contains(QStringLiteral("Ana")));
        QVERIFY(FrRelPostais && FrRelPostais->isHidden());
        // One day later the sale is 61 days old and no postcard is due. The item goes back to its
        // plain caption and is disabled, but not hidden.
        w->DtLembretes->setDate(QDate(2026, 6, 16));
        QCOMPARE(w->itemLembrete(8)->text(), QStringLiteral("Postais"));
        QVERIFY(!w->itemLembrete(8)->isEnabled() && !w->itemLembrete(8)->isHidden());
    }

    // Each stock opening sets the filter anew: "Estoque" after "Mínimo" lists every product.
    void aberturasDoEstoque()
    {
        TFrMenu2 *w = janela();
        QList<bool> filtros;
        for (const char *acao : {"AcRelEstoqueMinimo", "AcRelEstoque"}) {
            whenOpen([&](QWidget *janela) {
                if (auto *f = qobject_cast<TFrEstoque *>(janela)) {
                    filtros << f->FiltrarEstoque;
                    f->reject();
                }
            });
            w->action(QString::fromLatin1(acao))->trigger();
        }
        QCOMPARE(filtros, (QList<bool>{true, false}));
        QCOMPARE(w->findChildren<TFrEstoque *>().size(), 1);
    }

    // The labels' postcard page starts on the reminder date the window showed when first opened.
    void etiquetasNoDiaDosLembretes()
    {
        TFrMenu2 *w = janela();
        w->DtLembretes->setDate(QDate(2026, 7, 1));
        QDate postal;
        whenOpen([&](QWidget *janela) {
            if (auto *f = qobject_cast<TFrEtiquetas *>(janela)) {
                postal = f->DtPostal->date();
                f->reject();
            }
        });
        w->action(QStringLiteral("AcRelEtiquetas"))->trigger();
        QCOMPARE(postal, QDate(2026, 7, 1));
    }

    // The cheque item lists the cheques due on the reminder date, titled "... em" that day.
    void chequesDoLembrete()
    {
        fixture();
        TFrMenu2 *w = janela();
        w->DtLembretes->setDate(QDate(2026, 3, 5));
        w->itemLembrete(3)->click();
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Relatório de Cheques"));
        const QStringList t = textos(m_dialogs->previews.first());
        QVERIFY2(t.contains(QStringLiteral("Relatório de Cheques que vencem em 05/03/2026")), qPrintable(t.join('|')));
        QVERIFY(t.contains(QStringLiteral("Ana")) && t.contains(QStringLiteral("Bruno"))
                && !t.contains(QStringLiteral("Carlos")));
        QVERIFY(FrRelCheques && FrRelCheques->isHidden());
    }

    // "Quorvacash Válidos" prints the valid credits without showing the statement's window.
    void creditosValidosSemJanela()
    {
        pessoas::cliente(1, QStringLiteral("Ana"));
        // A credit of 100000 with nothing used yet, dated two weeks before the fixed day, is one
        // the report has to list.
        exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) "
                            "VALUES (1, 0, 100000, '2026-06-01', 0)"));
        TFrMenu2 *w = janela();
        QVERIFY(w->action(QStringLiteral("AcRelQuorvacash"))->isEnabled());
        w->action(QStringLiteral("AcRelQuorvacash"))->trigger();
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Report"));
        QVERIFY(textos(m_dialogs->previews.first()).contains(QStringLiteral("Ana")));
        // The statement form exists because it builds the report, but it must not have been shown
        // on the way to the preview.
        QVERIFY(FrRelQuorvaCash && FrRelQuorvaCash->isHidden());
    }

    // The ordinary sale's credit label opens its customer's statement.
    void rotuloQuorvacashAbreExtrato()
    {
        pessoas::cliente(1, QStringLiteral("Ana"));
        pessoas::cliente(2, QStringLiteral("Bruno"));
        exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) "
                            "VALUES (2, 0, 100000, '2026-06-01', 0)"));
        // The returned pointer is not needed, but the call sets up the global menu window for this
        // test.
        janela();
        TFrVendaExterno *venda = TFrVendaExterno::instance();
        // Customer 2 holds the only credit, so the statement shows Bruno with a balance only if it
        // takes its customer from the sale.
        venda->Cliente = QStringLiteral("2");
        QString visto;
        // Queued before the label's click handler, which opens the statement modally. The fields
        // are joined into one string while it is open, and reject() then lets the handler return.
        whenOpen([&](QWidget *) {
            visto = FrRelQuorvaCash->EdCod->text() + QLatin1Char('|') + FrRelQuorvaCash->EdNome->text()
                    + QLatin1Char('|') + FrRelQuorvaCash->EdSaldo->text();
            FrRelQuorvaCash->reject();
        });
        venda->LbQuorvaCashClick();
        // The balance is stored in ten-thousandths: 100000 / 10000 = 10, less nothing used.
        QCOMPARE(visto, QStringLiteral("2|Bruno|10"));
        // The test deletes the sale window itself, before cleanup takes away the menu window and
        // the database.
        delete venda;
    }

    // Stored values with a time of day fall on their day; the day after the last of the year is
    // the first of the next.
    void contagemPorDiaInteiro()
    {
        // Due at 18:30, this cheque must count for 31 December. Comparing the stored value with
        // the bare date would miss it, so the counter has to cover the whole day.
        pessoas::cheque(1, QStringLiteral("2026-12-31 18:30:00"));
        pessoas::cheque(1, QStringLiteral("2027-01-01"));
        pessoas::cliente(1, QStringLiteral("Ana"));
        pessoas::produto(10, QStringLiteral("Shake"), 1);
        pessoas::venda(1, 1, QStringLiteral("2026-12-20"));
        pessoas::linha(1, 10, 1, QStringLiteral("2026-12-31 09:00:00"));
        QCOMPARE(ContarChequesVencendo(QDate(2026, 12, 31)), 1);
        // Only the cheque of 1 January counts here. The one from the evening before must not slip
        // into the new year, nor the new one into the old.
        QCOMPARE(ContarChequesVencendo(QDate(2027, 1, 1)), 1);
        QCOMPARE(ContarChequesVencendo(QDate(2026, 12, 30)), 0);
        // Planned for 09:00 on the 31st, the delivery is already due on that day as a whole, but
        // not on the 30th.
        QCOMPARE(ContarClientesEntrega(QDate(2026, 12, 31)), 1);
        QCOMPARE(ContarClientesEntrega(QDate(2026, 12, 30)), 0);
    }

    // Each count finds its rows through an index, so that it stays flat as the data grow: no
    // statement a count runs reads a table whole, but for the call-day schedule and the type tables.
    void contagensPorIndice()
    {
        const QDate dia = Clock::today();
        const QList<QPair<const char *, int (*)(const QDate &)>> contagens = {{"Aniversários", &ContarAniversarios},
                                                                              {"Cheques", &ContarChequesVencendo},
                                                                              {"Ligações", &ContarLigacoes},
                                                                              {"Entrega", &ContarClientesEntrega},
                                                                              {"Contrato", &ContarAniversariosContrato},
                                                                              {"Postais", &ContarPostais}};
        // The call-day schedule and the two type tables hold a handful of rows; `h` is the one row
        // that binds the day once.
        const QStringList pequenas = {QStringLiteral("dl"),         QStringLiteral("tp"),
                                      QStringLiteral("tv"),         QStringLiteral("h"),
                                      QStringLiteral("DiaLigacao"), QStringLiteral("TipoProduto"),
                                      QStringLiteral("TipoVenda"),  QStringLiteral("CONSTANT")};
        for (const auto &[nome, contar] : contagens) {
            const QStringList sqls = statementsOf([&] { contar(dia); });
            QVERIFY2(!sqls.isEmpty(), nome);
            for (const QString &sql : sqls) {
                QStringList plano;
                QSqlQuery q = exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
                while (q.next())
                    plano << q.value(3).toString();
                for (const QString &passo : plano) {
                    if (!passo.startsWith(QStringLiteral("SCAN ")))
                        continue;
                    const QString quem = passo.mid(5).section(QLatin1Char(' '), 0, 0);
                    QVERIFY2(pequenas.contains(quem) || quem.startsWith(QLatin1Char('(')),
                             qPrintable(QStringLiteral("%1: %2\n%3")
                                            .arg(QString::fromUtf8(nome), plano.join(QLatin1Char('\n')), sql)));
                }
            }
        }
    }

    // What the items show after the window's start is what their statements count today.
    void contagensDoDiaDaPartida()
    {
        fixture();
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
        TFrMenu2 *w = FrMenu2 = new TFrMenu2;
        w->FormCreate();
        // Until the counts run, no item shows a count.
        for (int i = 0; i < 9; ++i)
            QVERIFY(w->itemLembrete(i)->isHidden());
        w->show();
        QCoreApplication::processEvents();
        const QDate hoje = Clock::today();
        QCOMPARE(w->DtLembretes->date(), hoje);
        const QList<QPair<int, QString>> itens = {
            {0, LegendaLembrete(QStringLiteral("Aniversários"), ContarAniversarios(hoje))},
            {1, LegendaLembrete(QStringLiteral("Ligações"), ContarLigacoes(hoje))},
            {3, LegendaLembrete(QStringLiteral("Cheques Vencendo"), ContarChequesVencendo(hoje))},
            {4, LegendaLembrete(QStringLiteral("Entrega Produto"), ContarClientesEntrega(hoje))},
            {6, LegendaLembrete(QStringLiteral("Aniversário de Contrato"), ContarAniversariosContrato(hoje))},
            {8, LegendaLembrete(QStringLiteral("Postais"), ContarPostais(hoje))}};
        for (const auto &[i, texto] : itens) {
            QVERIFY(!w->itemLembrete(i)->isHidden());
            QCOMPARE(w->itemLembrete(i)->text(), texto);
        }
    }

    // The caption gets its count in brackets only when that is above zero. This is why the items
    // with nothing due carry the plain text in the tests above.
    void legenda()
    {
        QCOMPARE(LegendaLembrete(QStringLiteral("Ligações"), 0), QStringLiteral("Ligações"));
        QCOMPARE(LegendaLembrete(QStringLiteral("Ligações"), 1), QStringLiteral("Ligações (1)"));
        QCOMPARE(LegendaLembrete(QStringLiteral("Ligações"), 120), QStringLiteral("Ligações (120)"));
    }
};

QTEST_MAIN(TestLembretes)
#include "tst_lembretes.moc"
