/*
 * Drives the main window and the dialogs opened from it, and checks widgets, recorded dialog calls
 * and the settings file. Each test starts with freshly opened data, writes the settings it needs
 * through DMQ->ArqIni and only then creates the window, because creating and showing it read those
 * settings. The window lives in the global FrMenu2, which the helpers share and cleanup deletes
 * before the data is closed. Showing has a second, queued part that needs the event loop, so
 * showWindow also processes events. What was stored is read back through a separate store, so that
 * a value held only in memory does not pass.
 */
#include "ConfigTeste.h"
#include "DataModuleTest.h"
#include "TestSupport.h"
#include "platform/Dialogs.h"

#include "app/UnConfig.h"
#include "app/UnMenu2.h"
#include "app/UnOpcaoes.h"
#include "app/UnSobre.h"
#include "data/UnDMQ.h"
#include "platform/Ribbon.h"
#include "platform/ScriptedDialogs.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include <utility>

#include <memory>

namespace {

// Settings as they stand in the file on disk (not the store's in-memory copy).
QString onDisk(const QString &section, const QString &key)
{
    // A new store on the same file name has nothing cached from DMQ->ArqIni, so it sees what has
    // really been written.
    platform::IniStore fresh;
    fresh.setFileName(DMQ->ArqIni.fileName());
    // The default makes an absent key differ from one stored with an empty value.
    return fresh.readString(section, key, QStringLiteral("<missing>"));
}

// Finds a button by page, group and action name, or returns null. The page matters because AcSair
// has a button on each of the four pages. Titles are matched in their original language even in a
// translated window: "Cadastro" is still found when its tab reads "Registro".
platform::RibbonButton *buttonOf(platform::Ribbon *ribbon, const QString &page, const QString &group,
                                 const QString &action)
{
    for (platform::RibbonPage *p : ribbon->pages()) {
        if (p->title() != page)
            continue;
        for (platform::RibbonGroup *g : p->groups()) {
            if (g->caption() != group)
                continue;
            // A button may have no action, as the colour button does, so the pointer is checked
            // before its name is read.
            for (platform::RibbonButton *b : g->buttons())
                if (b->ribbonAction() && b->ribbonAction()->objectName() == action)
                    return b;
        }
    }
    return nullptr;
}

// The picture the label shows once painted (the built-in one is decoded only then).
QPixmap shownPicture(QLabel *label)
{
    // Grabbing paints the label even if its window is not shown. The grabbed image is dropped;
    // only the painting matters, and it must come before the pixmap is read.
    label->grab();
    return label->pixmap();
}

// Compares the pixels with the built-in resource, so a cleared label or a loaded file gives false.
bool isDefaultPicture(QLabel *label)
{
    return shownPicture(label).toImage() == QImage(QStringLiteral(":/images/fundo.png"));
}

} // namespace

// Qt Test runs init and cleanup around every test and every data row, so no window or setting
// passes from one row to the next. A slot ending in _data supplies the rows for the slot of the
// same name.
class TestMenu2 : public DataModuleTest {
    Q_OBJECT

    // A main window created as the start sequence does, not yet shown.
    TFrMenu2 *createWindow()
    {
        // FormCreate is a separate step after the constructor, and the global is set before it
        // runs. An earlier window is not deleted here, so a test that wants a second one has to
        // delete the first.
        FrMenu2 = new TFrMenu2;
        FrMenu2->FormCreate();
        return FrMenu2;
    }
    // Shown, with the queued start counter run.
    TFrMenu2 *showWindow()
    {
        // Reuses the window a test has already created, so a test can look at it before it is
        // shown.
        TFrMenu2 *w = FrMenu2 ? FrMenu2 : createWindow();
        w->show();
        // Part of the start is queued by the show and has not run when show() returns; without
        // this the counter would still hold its old value.
        QCoreApplication::processEvents();
        return w;
    }

private slots:
    void init()
    {
        // Must come first: it makes DMQ and the settings store used below ready.
        openData();
        // Past the first start unless a test says otherwise.
        if (QString::fromLatin1(QTest::currentTestFunction()) != QLatin1String("firstStart"))
            DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 3);
    }
    void cleanup()
    {
        // The window goes before the data it works with. Deleting is harmless when a test made no
        // window, as the pointer is then null.
        delete FrMenu2;
        closeData();
    }

    // The expected placement of each action is written out here, apart from the program's own
    // table, so a slip in that table shows as a failure. AcSair has one row for each of the four
    // pages, and AcRelEstoqueMinimo is the one row whose hint differs from its caption.
    void actionTable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");

        struct Row {
            const char *action, *page, *group, *caption, *hint;
        };
        const Row rows[] = {
            {"AcCadClientes", "Cadastro", "Cadastro", "Cliente", "Cliente"},
            {"AcCadProdutos", "Cadastro", "Cadastro", "Produto", "Produto"},
            {"AcCadKVZ", "Cadastro", "Cadastro", "KVZ", "KVZ"},
            {"AcCadCheque", "Cadastro", "Cadastro", "Cheque", "Cheque"},
            {"AcCadEquipe", "Cadastro", "Cadastro", "Equipe", "Equipe"},
            {"AcCadDiasLigacao", "Cadastro", "Cadastro", "Dias Ligação", "Dias Ligação"},
            {"AcSair", "Cadastro", "Operações", "Sair", "Sair"},
            {"AcCompra", "Cadastro", "Lançamentos", "Compra", "Compra"},
            {"AcReceita", "Cadastro", "Lançamentos", "Receita", "Receita"},
            {"AcVenda", "Cadastro", "Lançamentos", "Venda", "Venda"},
            {"AcMontarPedido", "Cadastro", "Lançamentos", "Montar Pedido", "Montar Pedido"},
            {"AcGerarDOC", "Cadastro", "Lançamentos", "Gerar DOC", "Gerar DOC"},
            {"AcDespesa", "Cadastro", "Lançamentos", "Despesa", "Despesa"},
            {"AcRelEmailCadastrados", "Relatórios", "Lista E-Mail", "Cadastrados", "Cadastrados"},
            {"AcRelEmailExcel", "Relatórios", "Lista E-Mail", "Excel", "Excel"},
            {"AcRelProEntregar", "Relatórios", "Produtos", "Entregar", "Entregar"},
            {"AcRelEstoque", "Relatórios", "Produtos", "Estoque", "Estoque"},
            {"AcRelEstoqueMinimo", "Relatórios", "Produtos", "Mínimo", "Estoque Mínimo"},
            {"AcSair", "Relatórios", "", "Sair", "Sair"},
            {"AcRelClientes", "Relatórios", "Clientes", "Clientes", "Clientes"},
            {"AcRelEtiquetas", "Relatórios", "Clientes", "Etiquetas", "Etiquetas"},
            {"AcRelCheques", "Relatórios", "Clientes", "Cheques", "Cheques"},
            {"AcRelBoletos", "Relatórios", "Clientes", "Boletos", "Boletos"},
            {"AcRelIndicacao", "Relatórios", "Indicações", "Indicações", "Indicações"},
            {"AcRelIndicacaoCidades", "Relatórios", "Indicações", "por Cidade", "por Cidade"},
            {"AcRelAniverContrato", "Relatórios 2", "Organização", "Aniversários de Contrato",
             "Aniversários de Contrato"},
            {"AcRelOrganizacao", "Relatórios 2", "Organização", "Organização", "Organização"},
            {"AcRelOrganizacaoNavegacao", "Relatórios 2", "Organização", "Navegação", "Navegação"},
            {"AcRelDespesas", "Relatórios 2", "Receitas", "Despesas", "Despesas"},
            {"AcRelReceitaMes", "Relatórios 2", "Receitas", "Receita Mês", "Receita Mês"},
            {"AcRelReceitaAno", "Relatórios 2", "Receitas", "Receita Ano", "Receita Ano"},
            {"AcRelVendasPro", "Relatórios 2", "Vendas", "por Produto", "por Produto"},
            {"AcRelVendas", "Relatórios 2", "Vendas", "Vendas", "Vendas"},
            {"AcRelVendasCli", "Relatórios 2", "Vendas", "por Cliente", "por Cliente"},
            {"AcRelQuorvacash", "Relatórios 2", "Vendas", "Quorvacash Válidos", "Quorvacash Válidos"},
            {"AcSair", "Relatórios 2", "", "Sair", "Sair"},
            {"AcSobre", "Sistema", "Sistema", "Sobre", "Sobre"},
            {"AcOpcoes", "Sistema", "Sistema", "Opções", "Opções"},
            {"AcRestaurarBackup", "Sistema", "Sistema", "Restaurar Backup", "Restaurar Backup"},
            {"AcConfiguracao", "Sistema", "Sistema", "Configuração", "Configuração"},
            {"AcBackup", "Sistema", "Sistema", "Backup", "Backup"},
            {"AcSair", "Sistema", "", "Sair", "Sair"},
            {"AcBaixarSistema", "Sistema", "Atualização", "Baixar Sistema", "Baixar Sistema"},
            {"AcBaixarPrecos", "Sistema", "Atualização", "Baixar Preços", "Baixar Preços"},
            {"AcAtualizarPrecos", "Sistema", "Atualização", "Atualizar Preços", "Atualizar Preços"},
        };
        // The four rows of AcSair become AcSair1 to AcSair4, which keeps the tags distinct.
        // actionTable cuts the number off again.
        int sair = 0;
        for (const Row &r : rows) {
            QString tag = QString::fromUtf8(r.action);
            if (tag == QLatin1String("AcSair"))
                tag += QString::number(++sair);
            QTest::newRow(qPrintable(tag)) << QString::fromUtf8(r.page) << QString::fromUtf8(r.group)
                                           << QString::fromUtf8(r.caption) << QString::fromUtf8(r.hint);
        }
    }

    // Every action: its page and group on the ribbon, caption and hint.
    void actionTable()
    {
        QFETCH(QString, page);
        QFETCH(QString, group);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        // The tag doubles as the action's name, so no column is needed for it.
        QString name = QString::fromLatin1(QTest::currentDataTag());
        if (name.startsWith(QLatin1String("AcSair")))
            name = QStringLiteral("AcSair");

        // Searched by action and page together, because the action name alone would match four
        // rows for AcSair. Entries without an action are passed over by the null check.
        const MenuAction *row = nullptr;
        for (const MenuAction &m : menuActions())
            if (m.action && QString::fromUtf8(m.action) == name && QString::fromUtf8(m.page) == page)
                row = &m;
        QVERIFY2(row, "no row for the action on this page");
        QCOMPARE(QString::fromUtf8(row->group), group);

        // The window need not be shown: the actions exist after creation, and buttonOf reaches the
        // buttons of every page.
        TFrMenu2 *w = createWindow();
        QAction *a = w->action(name);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->toolTip(), hint);
        QVERIFY(!a->icon().isNull());
        platform::RibbonButton *b = buttonOf(w->ribbon(), page, group, name);
        QVERIFY2(b, "the action has no button in its page and group");
        QCOMPARE(b->caption(), caption);
        // An action is usable exactly when its window is part of the program.
        QCOMPARE(a->isEnabled(), row->execute != nullptr);
    }

    // A start builds the buttons of the page it shows; another page gets its own when it is first
    // shown, once, with the downloads' buttons already hidden.
    void pagesBuiltWhenShown()
    {
        // The count uses child widgets and not groups(), because ribbonLayout gets the complete
        // list through groups() from pages that were never shown. Walking the groups would
        // therefore not tell whether a page had been built.
        TFrMenu2 *w = showWindow();
        const QList<platform::RibbonPage *> pages = w->ribbon()->pages();
        auto buttonsOn = [](platform::RibbonPage *p) { return p->findChildren<platform::RibbonButton *>().size(); };
        QCOMPARE(w->ribbon()->currentPage(), 0);
        QVERIFY(buttonsOn(pages.at(0)) > 0);
        for (int i = 1; i < pages.size(); ++i)
            QCOMPARE(buttonsOn(pages.at(i)), 0);
        // Searches the whole window, so the button is not merely on another page; it does not
        // exist yet.
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("BuAtualizarPreco")));

        const int sistema = static_cast<int>(pages.size()) - 1;
        QCOMPARE(pages.at(sistema)->title(), QStringLiteral("Sistema"));
        // Changing the tab goes the way a user's click does, and the page has its buttons as soon
        // as the call returns.
        w->ribbon()->tabBar()->setCurrentIndex(sistema);
        const qsizetype built = buttonsOn(pages.at(sistema));
        // The nine actions that actionTable lists for this page and the colour button, which has
        // no action, make ten. The two hidden download buttons are included.
        QCOMPARE(built, 10);
        // isHidden() is true only for a widget hidden itself. isVisible() would also be false
        // because of a parent not on screen and would prove less.
        for (const char *name : {"BuAtualizarPreco", "BuAtualizarSistema"})
            QVERIFY(pages.at(sistema)->findChild<QWidget *>(QLatin1String(name))->isHidden());
        QVERIFY(pages.at(sistema)->isVisible());
        QVERIFY(pages.at(sistema)->findChild<QWidget *>(QStringLiteral("BuSairSistema"))->isVisible());
        // Leaving the page and coming back must not build its buttons a second time, so the count
        // has to stay the same.
        w->ribbon()->tabBar()->setCurrentIndex(0);
        w->ribbon()->tabBar()->setCurrentIndex(sistema);
        QCOMPARE(buttonsOn(pages.at(sistema)), built);
        // Page 1 was never shown, so it is still empty after all the switching.
        QCOMPARE(buttonsOn(pages.at(1)), 0);
    }

    // The table and the ribbon hold the same buttons in the same order, and nothing else.
    void ribbonLayout()
    {
        // Both sides are flattened to lines such as "Cadastro/Operações/Sair" and compared as
        // lists, so a missing, extra, repeated or misplaced button fails. A new row in
        // menuActions() has to appear at the same position on the ribbon.
        TFrMenu2 *w = createWindow();
        QStringList pages;
        for (platform::RibbonPage *p : w->ribbon()->pages())
            pages << p->title();
        QCOMPARE(pages, QStringList({QStringLiteral("Cadastro"), QStringLiteral("Relatórios"),
                                     QStringLiteral("Relatórios 2"), QStringLiteral("Sistema")}));
        QStringList fromTable, fromRibbon;
        for (const MenuAction &m : menuActions())
            fromTable << QString::fromUtf8(m.page) + QLatin1Char('/') + QString::fromUtf8(m.group) + QLatin1Char('/')
                             + QString::fromUtf8(m.caption);
        // The colour button has no action to take a text from, so "Cor" is put in, which must
        // equal the caption of its row in the table.
        for (platform::RibbonPage *p : w->ribbon()->pages())
            for (platform::RibbonGroup *g : p->groups())
                for (platform::RibbonButton *b : g->buttons())
                    fromRibbon << p->title() + QLatin1Char('/') + g->caption() + QLatin1Char('/')
                                      + (b->ribbonAction() ? b->ribbonAction()->text() : QStringLiteral("Cor"));
        QCOMPARE(fromRibbon, fromTable);
        QCOMPARE(w->ribbon()->title(), QStringLiteral("Sistema de Controle Quorvanta"));
        QCOMPARE(w->ribbon()->currentPage(), 0);
        // No caption of its own: the application's title, set directly (Qt appends none).
        QCOMPARE(w->windowTitle(), platform::applicationTitle());
        QCOMPARE(w->DtLembretes->date(), QDate::currentDate());
        // The colour button's menu offers the three styles with their indexes.
        QStringList items;
        // The number in each item's data is the index that the settings keep as CodCorMenu;
        // colourMenu checks this for item 2.
        for (QAction *item : w->PmEstilo->actions())
            items << item->text() + QLatin1Char('=') + item->data().toString();
        QCOMPARE(items,
                 QStringList({QStringLiteral("Azul=0"), QStringLiteral("Preto=1"), QStringLiteral("Prateado=2")}));
    }

    // The index decides the style and, when it is 0 to 2, the name as well. The rows cover a valid
    // index, one outside the range on either side, one that is not a number and no settings at
    // all.
    void showSequence_data()
    {
        QTest::addColumn<QString>("corMenuBefore");    // "" = key absent
        QTest::addColumn<QString>("codCorMenuBefore"); // "" = key absent
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("corMenuAfter");
        QTest::addColumn<QString>("codCorMenuAfter");
        QTest::addColumn<int>("scheme"); // 0 blue, 1 black, 2 silver

        // Absent settings count as index 0, and the show writes both keys, so the file is complete
        // after the first start.
        QTest::newRow("no settings") << ""
                                     << ""
                                     << "Azul"
                                     << "Azul"
                                     << "0" << 0;
        // With only the index stored, the name is worked out from it and added to the file.
        QTest::newRow("black") << ""
                               << "1"
                               << "Preto"
                               << "Preto"
                               << "1" << 1;
        // The name and the index disagree here. The index wins, and the stored name is corrected
        // from "Azul" to "Prateado".
        QTest::newRow("silver, stale name") << "Azul"
                                            << "2"
                                            << "Prateado"
                                            << "Prateado"
                                            << "2" << 2;
        // No style has index 7, so there is no name to replace the typed one. Both settings stay
        // as they were and the ribbon is blue.
        QTest::newRow("index out of range keeps typed name") << "Minha cor"
                                                             << "7"
                                                             << "Minha cor"
                                                             << "Minha cor"
                                                             << "7" << 0;
        // With no valid index and no stored name, the button shows "Cor". That fallback is not
        // written: the key remains absent, which onDisk reports as "<missing>".
        QTest::newRow("negative index, no name") << ""
                                                 << "-1"
                                                 << "Cor"
                                                 << "<missing>"
                                                 << "-1" << 0;
        // Text that is not a number is taken as 0 and, unlike the number 7, is replaced in the
        // file.
        QTest::newRow("unreadable index") << "Preto"
                                          << "abc"
                                          << "Azul"
                                          << "Azul"
                                          << "0" << 0;
    }

    // Show: colour button caption and style from the settings, download actions off, file updated.
    void showSequence()
    {
        QFETCH(QString, corMenuBefore);
        QFETCH(QString, codCorMenuBefore);
        QFETCH(QString, caption);
        QFETCH(QString, corMenuAfter);
        QFETCH(QString, codCorMenuAfter);
        QFETCH(int, scheme);
        const QString ap = QStringLiteral("Aparencia");
        // An empty column leaves the key out altogether; writing an empty value would test a
        // different case.
        if (!corMenuBefore.isEmpty())
            DMQ->ArqIni.writeString(ap, QStringLiteral("CorMenu"), corMenuBefore);
        if (!codCorMenuBefore.isEmpty())
            DMQ->ArqIni.writeString(ap, QStringLiteral("CodCorMenu"), codCorMenuBefore);

        TFrMenu2 *w = showWindow();
        // The text is trimmed before comparing, so blanks padding the button's caption do not
        // matter.
        QCOMPARE(w->botaoCor()->text().trimmed(), caption);
        QCOMPARE(onDisk(ap, QStringLiteral("CorMenu")), corMenuAfter);
        QCOMPARE(onDisk(ap, QStringLiteral("CodCorMenu")), codCorMenuAfter);
        // The order must match the scheme numbers 0, 1 and 2, as scheme is used directly as the
        // index.
        const platform::RibbonColors expected[] = {platform::Ribbon::blueColors(), platform::Ribbon::blackColors(),
                                                   platform::Ribbon::silverColors()};
        QCOMPARE(w->ribbon()->colors().band, expected[scheme].band);

        // These buttons do not exist right after a show, as pagesBuiltWhenShown proves. They are
        // found here because the calls above, botaoCor() among them, have had their page built.
        for (const char *b : {"BuAtualizarPreco", "BuAtualizarSistema"}) {
            QWidget *button = w->findChild<QWidget *>(QLatin1String(b));
            QVERIFY(button);
            QVERIFY(!button->isVisible());
        }
        // The buttons are hidden and the actions disabled as well, so an action cannot be started
        // by another route.
        QVERIFY(!w->action(QStringLiteral("AcBaixarPrecos"))->isEnabled());
        QVERIFY(!w->action(QStringLiteral("AcBaixarSistema"))->isEnabled());
        // The page is not the current one, so the isVisible() check above would pass anyway; this
        // one shows that the button itself was hidden.
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("BuAtualizarPreco"))->isHidden());
    }

    // A choice in the colour menu is applied and stored at once.
    void colourMenu()
    {
        TFrMenu2 *w = showWindow();
        // Item 2 is "Prateado", by the menu order that ribbonLayout checks.
        QAction *prateado = w->PmEstilo->actions().at(2);
        prateado->trigger();
        QCOMPARE(w->botaoCor()->text().trimmed(), QStringLiteral("Prateado"));
        QCOMPARE(w->ribbon()->colors().band, platform::Ribbon::silverColors().band);
        // Read while the window is still open, so the choice is not held back until it closes.
        QCOMPARE(onDisk(QStringLiteral("Aparencia"), QStringLiteral("CorMenu")), QStringLiteral("Prateado"));
        QCOMPARE(onDisk(QStringLiteral("Aparencia"), QStringLiteral("CodCorMenu")), QStringLiteral("2"));
    }

    // Opcao selects what happens: 0 leaves the picture alone, 1 removes it, 2 loads the file named
    // in Local. Other values act as 0.
    void carregarFigura_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("file");    // "", "missing", "png", "jpeg", "empty", "text"
        QTest::addColumn<QString>("picture"); // "default", "none", "loaded"
        QTest::addColumn<bool>("error");

        // A readable file is set up on purpose, to show that the path is ignored unless the option
        // is 2.
        QTest::newRow("0 keeps the built-in picture") << "0"
                                                      << "png"
                                                      << "default" << false;
        QTest::newRow("1 clears") << "1"
                                  << "png"
                                  << "none" << false;
        QTest::newRow("2 with a PNG") << "2"
                                      << "png"
                                      << "loaded" << false;
        QTest::newRow("2 with a JPEG") << "2"
                                       << "jpeg"
                                       << "loaded" << false;
        // A blank path, like a missing file in the next row, keeps the built-in picture without
        // any message.
        QTest::newRow("2 with a blank path") << "2"
                                             << ""
                                             << "default" << false;
        QTest::newRow("2 with a missing file") << "2"
                                               << "missing"
                                               << "default" << false;
        // A file that exists but holds no picture is different from a missing one: the built-in
        // picture stays, but the user gets an error message.
        QTest::newRow("2 with an empty file") << "2"
                                              << "empty"
                                              << "default" << true;
        QTest::newRow("2 with a text file") << "2"
                                            << "text"
                                            << "default" << true;
        // A number outside 0 to 2 and a text that is no number both leave the picture untouched
        // and raise no error.
        QTest::newRow("9 behaves as 0") << "9"
                                        << "png"
                                        << "default" << false;
        QTest::newRow("unreadable behaves as 0") << "abc"
                                                 << "png"
                                                 << "default" << false;
    }

    void carregarFigura()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, file);
        QFETCH(QString, picture);
        QFETCH(bool, error);
        // A loaded picture is recognised by its size of 40 by 30. Its pixels are not compared,
        // since JPEG compression may change them.
        QImage sample(40, 30, QImage::Format_RGB32);
        sample.fill(QColor(10, 120, 200));
        QString path;
        if (file == QLatin1String("png") || file == QLatin1String("jpeg")) {
            path = m_fixture->folder.file(QStringLiteral("figura.") + file);
            QVERIFY(sample.save(path, file == QLatin1String("png") ? "PNG" : "JPG"));
        } else if (file == QLatin1String("missing")) {
            path = m_fixture->folder.file(QStringLiteral("nao-existe.jpg"));
        } else if (file == QLatin1String("empty") || file == QLatin1String("text")) {
            // The name ends in .jpg while the content is empty or plain text, so only an attempt
            // to read the picture can reveal the problem.
            path = m_fixture->folder.file(QStringLiteral("figura.jpg"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (file == QLatin1String("text"))
                f.write("isto não é uma figura\n");
        } else {
            path = QStringLiteral("   ");
        }
        DMQ->ArqIni.writeString(QStringLiteral("Figura"), QStringLiteral("Opcao"), opcao);
        // The stored path begins with a blank and the file must still load, so a blank in front of
        // the path has to be ignored.
        DMQ->ArqIni.writeString(QStringLiteral("Figura"), QStringLiteral("Local"), QStringLiteral(" ") + path);

        TFrMenu2 *w = createWindow();
        // Creating the window already gives the label its built-in picture, and nothing from the
        // settings is applied until CarregarFigura runs. A "default" result therefore means that
        // the picture was left in place.
        QVERIFY(isDefaultPicture(w->ImagemPrincipal));
        w->CarregarFigura();
        if (picture == QLatin1String("default"))
            QVERIFY(isDefaultPicture(w->ImagemPrincipal));
        else if (picture == QLatin1String("none"))
            QVERIFY(shownPicture(w->ImagemPrincipal).isNull());
        else
            QCOMPARE(shownPicture(w->ImagemPrincipal).size(), sample.size());
        // Counting the calls also catches a message shown where none is due, or the same error
        // reported twice.
        QCOMPARE(m_dialogs->calls().size(), error ? 1 : 0);
        if (error) {
            QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("error"));
            // The message has to name the file, so the user knows which path to correct.
            QVERIFY(m_dialogs->calls().at(0).text.contains(QStringLiteral("figura.jpg")));
        }
    }

    // Options: reads the settings when shown, "Aplicar" writes them and answers 1, "Fechar" 0.
    void optionsDialog()
    {
        DMQ->ArqIni.writeInteger(QStringLiteral("Figura"), QStringLiteral("Opcao"), 2);
        DMQ->ArqIni.writeString(QStringLiteral("Figura"), QStringLiteral("Local"), QStringLiteral("/tmp/a.jpg"));
        // The dialog is used without the main window, and one object is shown several times, so
        // each show() has to read the settings again.
        TFrOpcoes d;
        d.show();
        QCOMPARE(d.opcaoEscolhida(), 2);
        QCOMPARE(d.MMOrigem->text(), QStringLiteral("/tmp/a.jpg"));
        QVERIFY(d.MMOrigem->isEnabled());
        QVERIFY(d.BuAbrir->isEnabled());

        // The scripted answer must be waiting before the click, because the button asks for the
        // file while the click is handled.
        m_dialogs->answer(QStringLiteral("/home/x/foto.png"));
        QTest::mouseClick(d.BuAbrir, Qt::LeftButton);
        QCOMPARE(d.MMOrigem->text(), QStringLiteral("/home/x/foto.png"));

        // The path matters for option 2 only, so choosing another option disables both the field
        // and the button beside it.
        d.findChild<QRadioButton *>(QStringLiteral("RgFigura1"))->click();
        QVERIFY(!d.MMOrigem->isEnabled());
        QVERIFY(!d.BuAbrir->isEnabled());
        d.findChild<QPushButton *>(QStringLiteral("BuFechar"))->click();
        // Closing with "Fechar" leaves Tag at 0 and the file untouched: the option stored is still
        // 2 although 1 was selected.
        QCOMPARE(d.Tag, 0);
        QCOMPARE(onDisk(QStringLiteral("Figura"), QStringLiteral("Opcao")), QStringLiteral("2"));

        d.show();
        QCOMPARE(d.opcaoEscolhida(), 2); // reloaded from the settings
        d.findChild<QRadioButton *>(QStringLiteral("RgFigura1"))->click();
        d.findChild<QPushButton *>(QStringLiteral("BuSalvar"))->click();
        QCOMPARE(d.Tag, 1);
        QVERIFY(!d.isVisible());
        QCOMPARE(onDisk(QStringLiteral("Figura"), QStringLiteral("Opcao")), QStringLiteral("1"));
        // The path picked earlier, foto.png, was lost when the dialog closed with "Fechar" and the
        // next show read the stored one again, so that one is written back.
        QCOMPARE(onDisk(QStringLiteral("Figura"), QStringLiteral("Local")), QStringLiteral("/tmp/a.jpg"));

        // A value outside the three items shows the first, which is what the window does with it,
        // and stays in the settings until the user chooses an item.
        DMQ->ArqIni.writeInteger(QStringLiteral("Figura"), QStringLiteral("Opcao"), 9);
        d.show();
        QCOMPARE(d.opcaoEscolhida(), 0);
        // Tag was 1 from the previous "Aplicar"; showing the dialog resets it, so an old answer
        // cannot be taken for a new one.
        QCOMPARE(d.Tag, 0);
        // "Aplicar" without a choice still answers 1 but does not replace the 9 with the 0 on
        // display.
        d.findChild<QPushButton *>(QStringLiteral("BuSalvar"))->click();
        QCOMPARE(d.Tag, 1);
        QCOMPARE(onDisk(QStringLiteral("Figura"), QStringLiteral("Opcao")), QStringLiteral("9"));
        d.show();
        // The first item is already the one displayed, yet the click counts as a choice, so 0 is
        // written this time.
        d.findChild<QRadioButton *>(QStringLiteral("RgFigura0"))->click();
        d.findChild<QPushButton *>(QStringLiteral("BuSalvar"))->click();
        QCOMPARE(onDisk(QStringLiteral("Figura"), QStringLiteral("Opcao")), QStringLiteral("0"));
    }

    // "Opções" then "Não mostrar" and "Aplicar" clears the picture at once; "Imagem padrão"
    // afterwards leaves it cleared until the next start.
    void optionsAction()
    {
        TFrMenu2 *w = showWindow();
        // Arms a handler that selects an option and presses "Aplicar" once the dialog is open. It
        // must be armed before the action is triggered, because the trigger returns only after the
        // dialog has closed.
        auto answerDialog = [](int option) {
            whenOpen([option](QWidget *w) {
                auto *d = qobject_cast<TFrOpcoes *>(w);
                QVERIFY(d);
                d->findChild<QRadioButton *>(QStringLiteral("RgFigura%1").arg(option))->click();
                d->findChild<QPushButton *>(QStringLiteral("BuSalvar"))->click();
            });
        };
        answerDialog(1);
        w->action(QStringLiteral("AcOpcoes"))->trigger();
        QVERIFY(shownPicture(w->ImagemPrincipal).isNull());
        answerDialog(0);
        w->action(QStringLiteral("AcOpcoes"))->trigger();
        // Option 0 leaves the label as it is instead of restoring the built-in picture, so after
        // option 1 it stays empty.
        QVERIFY(shownPicture(w->ImagemPrincipal).isNull());
    }

    // The date 1 January 2000 stands for "never updated". The rows check both sides of that limit
    // and the form of the date in the question.
    void priceQuestion_data()
    {
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QString>("question");
        QTest::newRow("never") << QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                               << "Você ainda não Atualizou os Preços, Confirma a Atualização";
        // Only the date is compared with the default, so the time of 15:20 changes nothing.
        QTest::newRow("default day, any time") << QDateTime(QDate(2000, 1, 1), QTime(15, 20))
                                               << "Você ainda não Atualizou os Preços, Confirma a Atualização";
        // The question shows hours and minutes; the 12 seconds are dropped.
        QTest::newRow("a real date") << QDateTime(QDate(2012, 8, 15), QTime(10, 35, 12))
                                     << "Última Atualização de Preços foi em 15/08/2012 10:35, Confirma a Atualização";
        // The first date that counts as a real update, written with leading zeros for day, month,
        // hour and minute.
        QTest::newRow("next day after default")
            << QDateTime(QDate(2000, 1, 2), QTime(0, 5))
            << "Última Atualização de Preços foi em 02/01/2000 00:05, Confirma a Atualização";
    }

    void priceQuestion()
    {
        QFETCH(QDateTime, last);
        QFETCH(QString, question);
        QCOMPARE(perguntaBaixarPrecos(last), question);
    }

    // The start counter counts every start.
    void startCounter()
    {
        // Replaces the 3 that init wrote, so the expected result is 1 + 1 = 2.
        DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 1);
        showWindow();
        QCOMPARE(onDisk(QStringLiteral("Config"), QStringLiteral("Ordem")), QStringLiteral("2"));
    }

    // No settings file: the configuration opens by itself once the window is shown, and the
    // counter is written when it has closed; the next start does not open it.
    void firstStart()
    {
        prepararConfig();
        QString ordemDuranteDialogo;
        bool abriu = false;
        // The dialog opens from the show's queued step, so it is awaited after show() and closed
        // with "Fechar".
        TFrMenu2 *w = createWindow();
        w->show();
        // The handler holds references to local variables, which is sound because it runs inside
        // processEvents() below, before they go out of scope.
        whenOpen([&](QWidget *janela) {
            auto *d = qobject_cast<TFrConfig *>(janela);
            QVERIFY(d);
            abriu = true;
            // Read while the dialog is open, to show that the counter has not been written by
            // then.
            ordemDuranteDialogo = onDisk(QStringLiteral("Config"), QStringLiteral("Ordem"));
            d->BuFechar->click();
        });
        // Runs the queued step that opens the dialog and comes back once the handler has closed
        // it, so the results can be checked directly afterwards.
        QCoreApplication::processEvents();
        QVERIFY(abriu);
        QVERIFY(w->isVisible());
        // The key was absent during the dialog and is 1 after it: the first count follows the
        // configuration and does not come before it.
        QCOMPARE(ordemDuranteDialogo, QStringLiteral("<missing>"));
        QCOMPARE(onDisk(QStringLiteral("Config"), QStringLiteral("Ordem")), QStringLiteral("1"));

        // showWindow makes a new window only if FrMenu2 is null, so this second start relies on
        // the pointer being cleared when the window is deleted.
        delete FrMenu2;
        showWindow();
        // Gives a dialog that wrongly opened late a chance to appear before its absence is
        // checked.
        QTest::qWait(30);
        QVERIFY(!FrConfig);
        QCOMPARE(onDisk(QStringLiteral("Config"), QStringLiteral("Ordem")), QStringLiteral("2"));
    }

    // With a language set, the pages, the actions and their buttons show the dictionary's texts.
    void translated()
    {
        // The dictionary entries for language 2 are stored before the language is selected and the
        // window created, since creation is when the first texts are translated.
        for (const auto &[ori, tra] :
             {std::pair{"Cadastro", "Registro"}, std::pair{"Sair", "Salir"}, std::pair{"Montar Pedido", "Armar Pedido"},
              std::pair{"Organização", "Organización"}})
            GravarTraducao(2, QString::fromUtf8(ori), QString::fromUtf8(tra));
        DMQ->ArqIni.writeInteger(QStringLiteral("Traducao"), QStringLiteral("Lingua"), 2);
        TFrMenu2 *w = createWindow();
        // The language setting has been read into the data module by the time the window is
        // created.
        QCOMPARE(DMQ->Lingua, 2);
        QCOMPARE(w->ribbon()->tabBar()->tabText(0), QStringLiteral("Registro"));
        // The dictionary has no entry for this title, so the original text remains.
        QCOMPARE(w->ribbon()->tabBar()->tabText(1), QStringLiteral("Relatórios"));
        QCOMPARE(w->action(QStringLiteral("AcSair"))->text(), QStringLiteral("Salir"));
        // The search still uses the original page and group titles; only the caption that comes
        // back is in the other language.
        QCOMPARE(buttonOf(w->ribbon(), QStringLiteral("Cadastro"), QStringLiteral("Operações"),
                          QStringLiteral("AcSair"))
                     ->caption(),
                 QStringLiteral("Salir"));
        QCOMPARE(buttonOf(w->ribbon(), QStringLiteral("Cadastro"), QStringLiteral("Lançamentos"),
                          QStringLiteral("AcMontarPedido"))
                     ->caption(),
                 QStringLiteral("Armar Pedido"));
        // A page built after the window was translated gets the dictionary's texts too.
        QCOMPARE(w->ribbon()->pages().at(2)->findChildren<platform::RibbonButton *>().size(), 0);
        // Page 2 had no buttons until now, so its texts cannot have been translated along with the
        // window's and must be looked up as the page is built.
        w->ribbon()->tabBar()->setCurrentIndex(2);
        platform::RibbonGroup *organizacao = w->ribbon()->pages().at(2)->groups().at(0);
        QCOMPARE(organizacao->findChild<QLabel *>(QStringLiteral("ribbonGroupCaption"))->text(),
                 QStringLiteral("Organización"));
        // Each page has its own button for leaving, found here by object name, and all of them
        // belong to the single action AcSair.
        QCOMPARE(w->ribbon()
                     ->pages()
                     .at(2)
                     ->findChild<platform::RibbonButton *>(QStringLiteral("BuSairRelatorios2"))
                     ->caption(),
                 QStringLiteral("Salir"));
    }

    void about()
    {
        // The texts are in place after construction, so the dialog is not shown.
        TFrSobre d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Sobre"));
        QCOMPARE(d.LbVersao->text(), QStringLiteral("Versão"));
        QCOMPARE(d.LbNumVersao->text(), QStringLiteral(QUORVANTA_VERSION));
        // Without this, an empty version text in both the macro and the label would pass the
        // comparison above.
        QVERIFY(!QStringLiteral(QUORVANTA_VERSION).isEmpty());
    }

    void sairClosesTheWindow()
    {
        // Closing is judged by visibility alone: the object still exists after the action, and
        // cleanup deletes it.
        TFrMenu2 *w = showWindow();
        QVERIFY(w->isVisible());
        w->action(QStringLiteral("AcSair"))->trigger();
        QVERIFY(!w->isVisible());
    }
};

// The test class is defined in a source file, not a header, so its generated meta-object code has
// to be included after it.
QTEST_MAIN(TestMenu2)
#include "tst_menu2.moc"
