// The product register driven through its widgets: codes, prices and points as shown and
// stored, stock edit, the required description, change and delete, the type list and a new
// type, and the picture.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/ListaTipoProduto.h"
#include "data/UnCadastroGeral.h"
#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/Picture.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCadProduto.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using platform::exec;
using platform::scalar;
using State = platform::RegisterController::State;

namespace {

// A column name cannot be a bound parameter, so it goes into the text with arg() while the code is
// bound. excluir() relies on getting an invalid value when the row is gone.
QVariant coluna(const QString &col, int cod)
{
    return scalar(QStringLiteral("SELECT %1 FROM Produtos WHERE Cod_pro = ?").arg(col), {cod});
}
int produtos() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Produtos")).toInt(); }

} // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each starts
// with a freshly opened database and new forms.
class TestCadProduto : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listaTipoProdutoSemFormulario();
    void novoProdutoComPrecos();
    void descricaoObrigatoria();
    void alterarComDescricaoAparada_data();
    void alterarComDescricaoAparada();
    void excluir();
    void ordemDeTab();
    void novoTipo_data();
    void novoTipo();
    void figura();
    void outroChamadorFechaAoSalvar();

private:
    TFrCadastroProduto *abrir(const QString &tag = QStringLiteral("MENU"));

    // These own the forms; the global pointers FrCadastroGeral, FrPesquisa and FrCadastroProduto
    // just borrow them, because the forms reach each other through the globals.
    std::unique_ptr<TFrCadastroGeral> m_geral;
    std::unique_ptr<TFrPesquisa> m_pesquisa;
    std::unique_ptr<TFrCadastroProduto> m_form;
};

void TestCadProduto::init()
{
    // The data has to be open before the forms are built, and cleanup() goes the other way round:
    // forms first, data last.
    openData();
    m_pesquisa = std::make_unique<TFrPesquisa>();
    FrPesquisa = m_pesquisa.get();
    m_geral = std::make_unique<TFrCadastroGeral>();
    FrCadastroGeral = m_geral.get();
    m_form = std::make_unique<TFrCadastroProduto>();
    // The form is created but not shown, so a test can insert its rows before abrir() makes the
    // form look at the table.
    FrCadastroProduto = m_form.get();
}

void TestCadProduto::cleanup()
{
    m_form.reset();
    m_geral.reset();
    m_pesquisa.reset();
    closeData();
}

TFrCadastroProduto *TestCadProduto::abrir(const QString &tag)
{
    TFrCadastroProduto *f = m_form.get();
    // Set before show() because the form acts on it when it opens: "MENU" starts at the code
    // field, while another caller gets a new product straight away, as
    // outroChamadorFechaAoSalvar() checks.
    f->QuemChamou = tag;
    f->show();
    // Without an active window keyboard focus is unreliable, so this warning explains later
    // failures of the focusWidget() checks. The test still goes on.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("product form not active");
    return f;
}

void TestCadProduto::listaTipoProdutoSemFormulario()
{
    exec(QStringLiteral("INSERT INTO TipoProduto (cod_tpr, desc_tpr) VALUES (3, 'Acessórios')"));
    const QList<TipoProduto> tipos = ListaTipoProduto();
    QStringList nomes;
    for (const TipoProduto &t : tipos)
        nomes << QString::number(t.codigo) + QLatin1Char(' ') + t.descricao;
    // The order is by description, not by code: the type inserted last comes first. Types 1 and 2
    // are already in the new database.
    QCOMPARE(nomes, (QStringList{QStringLiteral("3 Acessórios"), QStringLiteral("2 Nutrição Externa"),
                                 QStringLiteral("1 Nutrição Interna")}));
}

void TestCadProduto::novoProdutoComPrecos()
{
    TFrCadastroProduto *f = abrir();
    QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro Produto"));
    // The code proposed is the highest one stored plus 1: 1 for an empty table, and 41 further
    // down once 40 is saved.
    QCOMPARE(f->EdCod->text(), QStringLiteral("1"));
    QCOMPARE(f->Tabela, QStringLiteral("PRODUTOS"));
    QCOMPARE(f->DBLookupComboBox1->count(), 2);
    QVERIFY(!f->BuIncluir->isEnabled() && !f->BuExcluir->isEnabled());
    // A code above the proposed one starts a product with exactly that code.
    digitar(f->EdCod, QStringLiteral("40"));
    sair(f->EdCod);
    QCOMPARE(f->registro().state(), State::New);
    QVERIFY(f->BuIncluir->isEnabled() && !f->BuExcluir->isEnabled());
    digitar(f->DBEdit8, QStringLiteral("0141X9"));
    QCOMPARE(f->DBEdit8->text(), QStringLiteral("0141X")); // five characters
    f->DBLookupComboBox1->setCurrentIndex(f->DBLookupComboBox1->findText(QStringLiteral("Nutrição Externa")));
    digitar(f->EdNome, QStringLiteral("Shake Baunilha"));
    digitar(f->DBEdit2, QStringLiteral("1,25"));
    digitar(f->DBEdit1, QStringLiteral("12"));
    digitar(f->DBEdit7, QStringLiteral("3"));
    // Brazilian notation: the point groups thousands and the comma starts the decimals. The value
    // is 1234.5, stored in ten-thousandths as 12345000.
    digitar(f->DBEdit3, QStringLiteral("1.234,5"));
    digitar(f->DBEdit4, QStringLiteral("92,6"));
    digitar(f->DBEdit10, QStringLiteral("80"));
    digitar(f->DBEdit5, QStringLiteral("71,61"));
    digitar(f->DBEdit6, QStringLiteral("61,73"));
    f->DBMemo1->setPlainText(QStringLiteral("linha 1\nlinha 2"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);

    // Saving a new product asks nothing; the question belongs to changes of a stored one.
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(f->CodRetorno, QStringLiteral("40"));
    QCOMPARE(coluna("codquorv", 40).toString(), QStringLiteral("0141X"));
    QCOMPARE(coluna("cod_tpr", 40).toInt(), 2);
    QCOMPARE(coluna("Pontos", 40).toDouble(), 1.25);
    QCOMPARE(coluna("estoque", 40).toInt(), 12);
    QCOMPARE(coluna("estoqueMin", 40).toInt(), 3);
    // The field numbers do not follow the price columns: DBEdit3 is Venda, DBEdit4 v25, DBEdit10
    // V35, DBEdit5 V42 and DBEdit6 v50. Five different prices make a swapped pair visible.
    QCOMPARE(coluna("Venda", 40).toLongLong(), 12345000LL);
    QCOMPARE(coluna("v25", 40).toLongLong(), 926000LL);
    QCOMPARE(coluna("V35", 40).toLongLong(), 800000LL);
    QCOMPARE(coluna("V42", 40).toLongLong(), 716100LL);
    QCOMPARE(coluna("v50", 40).toLongLong(), 617300LL);
    QCOMPARE(coluna("OBS_PRO", 40).toString(), QStringLiteral("linha 1\nlinha 2"));
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("41"));

    // Loaded again: the formats "0.00", the type, and a stock edited by hand.
    digitar(f->EdCod, QStringLiteral("40"));
    sair(f->EdCod);
    // Shown with two decimals and without the thousands point that was typed, so the text read
    // back differs from the text entered.
    QCOMPARE(f->DBEdit3->text(), QStringLiteral("1234,50"));
    QCOMPARE(f->DBEdit10->text(), QStringLiteral("80,00"));
    QCOMPARE(f->DBEdit2->text(), QStringLiteral("1,25"));
    QCOMPARE(f->DBLookupComboBox1->currentText(), QStringLiteral("Nutrição Externa"));
    digitar(f->DBEdit1, QStringLiteral("7"));
    // Answers are queued before the click, because the question comes up while the click is being
    // handled.
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(coluna("estoque", 40).toInt(), 7);

    // A price that is not a number is refused and nothing is saved.
    digitar(f->EdCod, QStringLiteral("40"));
    sair(f->EdCod);
    digitar(f->DBEdit4, QStringLiteral("9,9,9"));
    // Removes the question recorded by the previous save, so the comparison below sees this
    // attempt alone.
    m_dialogs->clear();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // The list holds just this message: the price is checked before the change is confirmed, so
    // the user is not asked about a save that cannot happen.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("O valor digitado não é válido.")});
    QCOMPARE(coluna("v25", 40).toLongLong(), 926000LL);
}

void TestCadProduto::descricaoObrigatoria()
{
    TFrCadastroProduto *f = abrir();
    sair(f->EdCod);
    // Two spaces count as empty. The form stays on the new product with the focus on the missing
    // field, so what was typed can be completed.
    digitar(f->EdNome, QStringLiteral("  "));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QCOMPARE(f->registro().state(), State::New);
    QCOMPARE(produtos(), 0);
}

void TestCadProduto::alterarComDescricaoAparada_data()
{
    QTest::addColumn<bool>("sim");
    QTest::newRow("sim") << true;
    QTest::newRow("não") << false;
}

void TestCadProduto::alterarComDescricaoAparada()
{
    QFETCH(bool, sim);
    // The stored description has spaces around it and the field shows it without them. The test
    // never edits the name, so any change to it in the table comes from saving the trimmed text.
    exec(QStringLiteral(
        "INSERT INTO Produtos (Cod_pro, DESC_PRO, estoque, Venda) VALUES (3, '  Chá Verde  ', 5, 100000)"));
    TFrCadastroProduto *f = abrir();
    QCOMPARE(f->EdCod->text(), QStringLiteral("4"));
    digitar(f->EdCod, QStringLiteral("3"));
    sair(f->EdCod);
    QCOMPARE(f->EdNome->text(), QStringLiteral("Chá Verde"));
    QVERIFY(f->BuExcluir->isEnabled());
    digitar(f->DBEdit3, QStringLiteral("11"));
    // One body serves both answers: yes writes the trimmed name and the new price (11 × 10000 =
    // 110000), no leaves the row as inserted.
    m_dialogs->answer(sim);
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    QCOMPARE(coluna("DESC_PRO", 3).toString(), sim ? QStringLiteral("Chá Verde") : QStringLiteral("  Chá Verde  "));
    QCOMPARE(coluna("Venda", 3).toLongLong(), sim ? 110000LL : 100000LL);
    // Stays empty after a refusal, so a caller cannot take an abandoned change for a saved one.
    QCOMPARE(f->CodRetorno, sim ? QStringLiteral("3") : QString());
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->registro().state(), State::Browse);
}

void TestCadProduto::excluir()
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO) VALUES (1, 'Shake'), (2, 'Chá')"));
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (1, 1, 1, '2026-06-01')"));
    // This line ties product 1 to a sale; product 2 has none, so the two take the two paths of the
    // delete button.
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtPrevisao) VALUES (1, 1, 2, '2026-06-01')"));
    TFrCadastroProduto *f = abrir();
    // A product still on sale lines is not deleted.
    digitar(f->EdCod, QStringLiteral("1"));
    sair(f->EdCod);
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    // The refusal is the only text: sales are looked for before the delete is confirmed.
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("Este produto não pode ser excluído: há vendas ou compras com ele.")});
    QCOMPARE(produtos(), 2);

    m_dialogs->clear();
    digitar(f->EdCod, QStringLiteral("2"));
    sair(f->EdCod);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a exclusão do registro?")});
    QCOMPARE(produtos(), 1);
    // An invalid value means that there is no such row, which is more than an empty description.
    QVERIFY(!coluna("DESC_PRO", 2).isValid());
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
}

// As the window is specified: code, catalogue code, type, description, points, stock, minimum
// stock, the five prices, notes, picture, then the buttons, the new-type button among them (after
// the type, the description's first space pressed it). The search button is skipped.
void TestCadProduto::ordemDeTab()
{
    // A loaded row is needed because Tab passes over disabled buttons, and BuExcluir is enabled
    // for a stored product only.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO) VALUES (1, 'Shake')"));
    TFrCadastroProduto *f = abrir();
    digitar(f->EdCod, QStringLiteral("1"));
    sair(f->EdCod);
    QVERIFY(f->BuExcluir->isEnabled());
    // From the field after the code, so that the loaded row's Excluir is still enabled; entering
    // the code at the end of the round proposes a new code.
    QCOMPARE(cadeiaTab(f->DBEdit8),
             QStringList({"DBEdit8", "DBLookupComboBox1", "EdNome", "DBEdit2", "DBEdit1", "DBEdit7", "DBEdit3",
                          "DBEdit4", "DBEdit10", "DBEdit5", "DBEdit6", "DBMemo1", "DBImage1", "BuIncluir", "BuExcluir",
                          "BuCancelar", "BuFechar", "BuNovo", "EdCod"}));
    // The round ended in the code field, which proposed a new code, so product 1 is loaded once
    // more.
    digitar(f->EdCod, QStringLiteral("1"));
    sair(f->EdCod);

    // Typing a description with spaces after the type stores no product type.
    const int tipos = scalar(QStringLiteral("SELECT COUNT(*) FROM TipoProduto")).toInt();
    // Starts on the type list so that a real Tab key decides where the spaces go. A space typed on
    // a focused button would press it.
    f->DBLookupComboBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->DBLookupComboBox1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    typeText(f->EdNome, QStringLiteral("Chá de ervas"));
    QCOMPARE(f->EdNome->text(), QStringLiteral("Chá de ervas"));
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM TipoProduto")).toInt(), tipos);
}

void TestCadProduto::novoTipo_data()
{
    QTest::addColumn<bool>("existente");
    QTest::addColumn<bool>("salvaTipo");
    // The type expected in the list afterwards; an empty QVariant stands for no selection.
    QTest::addColumn<QVariant>("tipo");
    QTest::newRow("novo produto, tipo salvo") << false << true << QVariant(3);
    QTest::newRow("novo produto, registro fechado") << false << false << QVariant();
    // The new type is stored, yet the product keeps type 1: creating a type must not reclassify a
    // product already saved.
    QTest::newRow("produto existente mantém o tipo") << true << true << QVariant(1);
}

void TestCadProduto::novoTipo()
{
    QFETCH(bool, existente);
    QFETCH(bool, salvaTipo);
    QFETCH(QVariant, tipo);
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, cod_tpr) VALUES (1, 'Shake', 1)"));
    TFrCadastroProduto *f = abrir();
    digitar(f->EdCod, existente ? QStringLiteral("1") : QStringLiteral("2"));
    sair(f->EdCod);
    digitar(f->EdNome, QStringLiteral("Barra"));
    // Type 1 is chosen before the button is used. For a new product that choice does not survive:
    // it becomes 3 when the type is saved, and nothing when the window is closed.
    f->DBLookupComboBox1->setCurrentIndex(f->DBLookupComboBox1->findData(1));
    // Has to be set up before BuNovoClick(), since the results are checked as soon as that call
    // returns. A QVERIFY that fails in here leaves the lambda, not the test.
    whenOpen([salvaTipo](QWidget *) {
        TFrCadastroGeral *g = FrCadastroGeral;
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->windowTitle(), QStringLiteral("Cadastro de Tipo de Produto"));
        QCOMPARE(g->EdCod->text(), QStringLiteral("3"));
        g->EdNome->setText(QStringLiteral("Acessórios"));
        QTest::mouseClick(salvaTipo ? g->BuOk : g->BuFechar, Qt::LeftButton);
    });
    f->BuNovoClick();
    QCOMPARE(f->DBLookupComboBox1->count(), salvaTipo ? 3 : 2);
    // The list is sorted by description, so a saved "Acessórios" moves to the top, and "Nutrição
    // Externa" is first without it.
    QCOMPARE(f->DBLookupComboBox1->itemText(0),
             salvaTipo ? QStringLiteral("Acessórios") : QStringLiteral("Nutrição Externa"));
    if (tipo.isNull())
        QCOMPARE(f->DBLookupComboBox1->currentIndex(), -1);
    else
        QCOMPARE(f->DBLookupComboBox1->currentData().toInt(), tipo.toInt());
}

void TestCadProduto::figura()
{
    // Wide and half transparent: the width shows whether the picture is scaled, and the
    // transparency is something JPEG cannot hold.
    QImage img(400, 100, QImage::Format_ARGB32);
    img.fill(QColor(200, 20, 20, 128));
    // The name mentions both formats, but the content is PNG because save() is told so.
    const QString arquivo = m_fixture->folder.file(QStringLiteral("produto.jpeg.png"));
    QVERIFY(img.save(arquivo, "PNG"));
    TFrCadastroProduto *f = abrir();
    sair(f->EdCod);
    digitar(f->EdNome, QStringLiteral("Shake"));
    // The double click asks for a file, and this path is the answer waiting for it.
    m_dialogs->answer(arquivo);
    QTest::mouseDClick(f->DBImage1, Qt::LeftButton);
    QVERIFY(!f->DBImage1->isEmpty());
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    const QImage gravada = platform::pictureFromValue(coluna("IMAGEM_PRO", 1));
    QCOMPARE(gravada.size(), QSize(400, 100));
    // FF D8 opens a JPEG file, so the PNG was converted on its way to the table while its size
    // stayed 400 × 100.
    QVERIFY(coluna("IMAGEM_PRO", 1).toByteArray().startsWith("\xFF\xD8"));

    // Delete in the picture clears it; saved, the column is empty.
    digitar(f->EdCod, QStringLiteral("1"));
    sair(f->EdCod);
    // The picture is read back into the form, so clearing it below acts on a stored picture.
    QVERIFY(!f->DBImage1->isEmpty());
    f->DBImage1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->DBImage1, Qt::Key_Delete);
    QVERIFY(f->DBImage1->isEmpty());
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // The column must be NULL; zero bytes left behind would count as a value.
    QVERIFY(coluna("IMAGEM_PRO", 1).isNull());
}

void TestCadProduto::outroChamadorFechaAoSalvar()
{
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO) VALUES (8, 'Shake')"));
    TFrCadastroProduto *f = abrir(QStringLiteral("CadastroDias"));
    // With a caller other than the menu, the form opens on a new product with code 8 + 1 = 9 and
    // the cursor in the description.
    QCOMPARE(f->registro().state(), State::New);
    QCOMPARE(f->EdCod->text(), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), f->EdNome);
    QTest::keyClicks(f->EdNome, QStringLiteral("Cha"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // Saving closes the form, and the caller takes the new code from CodRetorno, which has to
    // outlast the closing.
    QVERIFY(!f->isVisible());
    QCOMPARE(f->CodRetorno, QStringLiteral("9"));
    QCOMPARE(coluna("DESC_PRO", 9).toString(), QStringLiteral("Cha"));
}

// Widgets need a full QApplication, which this macro creates, unlike the guiless one.
QTEST_MAIN(TestCadProduto)
#include "tst_cadproduto.moc"
