// The customer register driven through its widgets: new, load, change, the required name, date
// fields, delete, the picture, the e-mail link, and a customer started from a referral with
// the referrer's credit written only with the saved customer.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/ClienteDados.h"
#include "customers/FotosDados.h"
#include "customers/UnCliente.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/Picture.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using platform::exec;
using platform::scalar;
using State = platform::RegisterController::State;

namespace {

// The column name is put into the SQL text because an identifier cannot be bound as a parameter;
// the code is bound. A customer that does not exist gives an invalid QVariant, and excluir()
// recognises the deleted row by that.
QVariant coluna(const QString &col, int cod)
{
    return scalar(QStringLiteral("SELECT %1 FROM Cliente WHERE cod_cli = ?").arg(col), {cod});
}
int clientes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt(); }
// Counts the credits of all customers, so the expected numbers hold because every test starts on
// newly opened data.
int creditos() { return scalar(QStringLiteral("SELECT COUNT(*) FROM QuorvaCash")).toInt(); }

} // namespace

// Each slot gets its own data and its own form. Answers to questions are queued in m_dialogs
// before the action that asks them, and the calls it recorded are compared afterwards.
class TestCliente : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void novoCliente();
    void nomeObrigatorio();
    void carregarEAlterar_data();
    void carregarEAlterar();
    void datas_data();
    void datas();
    void codigoSoAceitaNumeros();
    void excluir();
    void excluirComEnterNaoExclui();
    void ordemDeTab();
    void figuraAntes();
    void linkEmail();
    void indicacaoViraCliente();
    void atalhoSalvaAntesComOCredito();
    void localizar_data();
    void localizar();

private:
    TFrCliente *abrir();

    // Owns the form. FrCliente points to the same object without owning it.
    std::unique_ptr<TFrCliente> m_form;
};

void TestCliente::init()
{
    openData();
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // The form is built before a test inserts its rows. The next free code must therefore be
    // worked out when the window is shown: carregarEAlterar() adds customer 4 after this and still
    // expects 5.
    m_form = std::make_unique<TFrCliente>();
    FrCliente = m_form.get();
}

void TestCliente::cleanup()
{
    // The form is destroyed while the data is still open. Its destructor must also clear
    // FrCliente, or the global would keep pointing to a deleted form.
    m_form.reset();
    QVERIFY(!FrCliente);
    platform::Clock::reset();
    closeData();
}

// Shows the form that init() built, so rows the first display depends on must be inserted before
// this call. A window that does not become active gives only a warning, but the focus checks need
// it active.
TFrCliente *TestCliente::abrir()
{
    TFrCliente *f = m_form.get();
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("customer form not active");
    return f;
}

void TestCliente::novoCliente()
{
    TFrCliente *f = abrir();
    QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Clientes"));
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("1"));
    QCOMPARE(f->DtAp->text(), QStringLiteral("15/06/2026"));
    // Until a code is accepted no customer is open, so there is nothing to save, delete or open a
    // shortcut for.
    QVERIFY(!f->BuIncluir->isEnabled() && !f->BuAtalhos->isEnabled() && !f->BuExcluir->isEnabled());

    // Code 1 is unused, so leaving the field starts a new customer. Saving and the shortcuts
    // become available, while deleting stays off because no row exists yet.
    sair(f->EdCod);
    QCOMPARE(f->registro().state(), State::New);
    QVERIFY(f->BuIncluir->isEnabled() && f->BuAtalhos->isEnabled() && !f->BuExcluir->isEnabled());
    QCOMPARE(f->DtAp->text(), QStringLiteral("15/06/2026"));
    digitar(f->DBEdit1, QStringLiteral("Ana Souza"));
    digitar(f->DBEdit12, QStringLiteral("ana@exemplo.com.br"));
    // Typed in lower case; the stored state must be "SP".
    digitar(f->DBEdit3, QStringLiteral("sp"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);

    QVERIFY(m_dialogs->calls().isEmpty()); // a new customer is saved without a question
    QCOMPARE(coluna("nome", 1).toString(), QStringLiteral("Ana Souza"));
    QCOMPARE(coluna("uf", 1).toString(), QStringLiteral("SP"));
    // The presentation date shown is stored although the field was never entered.
    QCOMPARE(coluna("dataapre", 1).toString(), QStringLiteral("2026-06-15"));
    // A date that was never filled in is stored as NULL, not as an empty text.
    QVERIFY(coluna("aniver", 1).isNull());
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    // After the save the form is back in Browse with the next free code, ready for another
    // customer.
    QCOMPARE(f->EdCod->text(), QStringLiteral("2"));
    QCOMPARE(f->registro().state(), State::Browse);

    // A name longer than the column is cut at 50 characters as it is typed.
    sair(f->EdCod);
    digitar(f->DBEdit1, QString(300, QLatin1Char('x')));
    QCOMPARE(f->DBEdit1->text().size(), 50);
}

void TestCliente::nomeObrigatorio()
{
    TFrCliente *f = abrir();
    sair(f->EdCod);
    // A name of nothing but spaces counts as missing.
    digitar(f->DBEdit1, QStringLiteral("   "));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    QCOMPARE(QApplication::focusWidget(), f->DBEdit1);
    QCOMPARE(clientes(), 0);
    // The refused save leaves the new customer open, so the name can still be typed and the save
    // repeated.
    QCOMPARE(f->registro().state(), State::New);
}

void TestCliente::carregarEAlterar_data()
{
    // The answer to the confirmation question: both rows make the same change, and only the stored
    // city may differ.
    QTest::addColumn<bool>("sim");
    QTest::newRow("sim: gravado") << true;
    QTest::newRow("não: descartado") << false;
}

void TestCliente::carregarEAlterar()
{
    QFETCH(bool, sim);
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, aniver, dataapre, cidade) VALUES"
                        " (4, 'Bia', '1990-02-28', '2026-01-10', 'Campinas')"));
    TFrCliente *f = abrir();
    // One more than the highest code in the table, 4.
    QCOMPARE(f->EdCod->text(), QStringLiteral("5"));
    digitar(f->EdCod, QStringLiteral("4"));
    sair(f->EdCod);
    QCOMPARE(f->registro().state(), State::Edit);
    QVERIFY(f->BuExcluir->isEnabled());
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("Bia"));
    QCOMPARE(f->DBEdit15->text(), QStringLiteral("Campinas"));
    QCOMPARE(f->DtAniver->text(), QStringLiteral("28/02/1990"));
    QCOMPARE(f->DtAp->text(), QStringLiteral("10/01/2026"));
    // The wedding date is NULL in the row. maskedText() keeps the blanks of the mask, so an empty
    // date shows as two separators between spaces.
    QCOMPARE(f->DtCasamento->maskedText(), QStringLiteral("  /  /    "));

    digitar(f->DBEdit15, QStringLiteral("Santos"));
    m_dialogs->answer(sim);
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    // "Não" throws the typed city away, so the old one is still in the table.
    QCOMPARE(coluna("cidade", 4).toString(), sim ? QStringLiteral("Santos") : QStringLiteral("Campinas"));
    QCOMPARE(coluna("aniver", 4).toString(), QStringLiteral("1990-02-28"));
    // Both answers end the same way: the form is emptied and the focus returns to the code.
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QVERIFY(f->DBEdit15->text().isEmpty());
}

void TestCliente::datas_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("aceita");
    // A QVariant, so that a row can also expect NULL, written as an empty QVariant().
    QTest::addColumn<QVariant>("gravado");
    QTest::newRow("válida") << "05031990" << true << QVariant(QStringLiteral("1990-03-05"));
    // All eight digits fit the mask, so only the check for a real day can refuse this text.
    QTest::newRow("31 de fevereiro") << "31021990" << false << QVariant();
    QTest::newRow("em branco") << "" << true << QVariant();
}

void TestCliente::datas()
{
    QFETCH(QString, digitado);
    QFETCH(bool, aceita);
    QFETCH(QVariant, gravado);
    TFrCliente *f = abrir();
    sair(f->EdCod);
    digitar(f->DBEdit1, QStringLiteral("Carla"));
    f->DtAniver->setFocus(Qt::TabFocusReason);
    f->DtAniver->clear();
    // The cursor goes to the start of the mask, so that the digits fill it from the left: 05031990
    // becomes 05/03/1990. For the blank case no key is sent and the field stays empty.
    f->DtAniver->home(false);
    QTest::keyClicks(f->DtAniver, digitado);
    sair(f->DtAniver);
    if (!aceita) {
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("A data não é válida!")});
        QCOMPARE(QApplication::focusWidget(), f->DtAniver);
        // "Ok" still refuses the text: nothing is saved.
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QCOMPARE(clientes(), 0);
        // The checks below are for accepted dates, where a customer is saved.
        return;
    }
    QVERIFY(m_dialogs->calls().isEmpty());
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(clientes(), 1);
    // NULL is compared as such first; the text is compared only when a date was expected.
    QCOMPARE(coluna("aniver", 1).isNull(), gravado.isNull());
    if (!gravado.isNull())
        QCOMPARE(coluna("aniver", 1), gravado);
}

void TestCliente::codigoSoAceitaNumeros()
{
    TFrCliente *f = abrir();
    f->EdCod->clear();
    // The letter is dropped with one beep and typing goes on, leaving 12.
    QTest::keyClicks(f->EdCod, QStringLiteral("1a2"));
    QCOMPARE(f->EdCod->text(), QStringLiteral("12"));
    QCOMPARE(m_dialogs->beeps(), 1);
    // Letters pasted in are refused when the field is left, and no customer is opened.
    f->EdCod->setText(QStringLiteral("12x"));
    sair(f->EdCod);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("O código deve conter somente números.")});
    QCOMPARE(f->registro().state(), State::Browse);
    QVERIFY(!f->BuIncluir->isEnabled());
}

void TestCliente::excluir()
{
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (1, 'Ana'), (2, 'Bia')"));
    // The photo exists twice, as a row here and as a file below, and deleting the customer has to
    // remove the file as well.
    exec(QStringLiteral("INSERT INTO Fotos (COD_CLI, ORDEM, NomeArq) VALUES (2, 1, '2_1.jpg')"));
    // The folder has to exist before the file can be created in it. An empty file is enough, since
    // just its presence is checked.
    QDir().mkpath(PastaFotos());
    QFile foto(PastaFotos() + QStringLiteral("2_1.jpg"));
    QVERIFY(foto.open(QIODevice::WriteOnly));
    foto.close();
    TFrCliente *f = abrir();
    digitar(f->EdCod, QStringLiteral("2"));
    sair(f->EdCod);
    m_dialogs->answerNo();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(clientes(), 2);
    // After "Não" the customer is still loaded, so the second click can delete without loading it
    // again.
    QVERIFY(f->BuExcluir->isEnabled());

    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    // One question for each click, the refused one included, as the record was not cleared in
    // between.
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Confirma a exclusão do registro?"),
                                              QStringLiteral("Confirma a exclusão do registro?")}));
    // An invalid value means that the row is gone; customer 1 must still be there.
    QVERIFY(!coluna("nome", 2).isValid());
    QVERIFY(coluna("nome", 1).isValid());
    QVERIFY(!QFile::exists(PastaFotos() + QStringLiteral("2_1.jpg")));
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("2")); // the code is free again
}

// Users press Enter to move on: on the real deletion question it answers "Não".
void TestCliente::excluirComEnterNaoExclui()
{
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (2, 'Bia')"));
    TFrCliente *f = abrir();
    digitar(f->EdCod, QStringLiteral("2"));
    sair(f->EdCod);
    // Without the scripted dialogs the form shows real message boxes. m_dialogs is null from here
    // on and must not be used in the rest of this test.
    m_dialogs.reset(); // the real boxes
    QString pergunta;
    // Prepared before the click, because the modal box keeps mouseClick() from returning until it
    // is answered.
    whenOpen([&pergunta](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        pergunta = box->text();
        // The box may get its focus a moment after it opens, so the check is repeated for a while.
        // Return goes to the focused button, which must be "Não".
        QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::No));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    // Also proves that the box really appeared: otherwise the text would still be empty.
    QCOMPARE(pergunta, QStringLiteral("Confirma a exclusão do registro?"));
    QCOMPARE(coluna("nome", 2).toString(), QStringLiteral("Bia"));
    QVERIFY(f->BuExcluir->isEnabled());
}

// The header as the window is specified (code, "Indicado(a) por", "Apresentação", "Nome",
// "Aniversário"), then the page's fields, the buttons and the page tabs; the search button is
// skipped. Walked
// from the field after the code, so that the loaded customer's Excluir is enabled.
void TestCliente::ordemDeTab()
{
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (2, 'Bia')"));
    TFrCliente *f = abrir();
    digitar(f->EdCod, QStringLiteral("2"));
    sair(f->EdCod);
    // A disabled button takes no part in the tab order, so BuExcluir would be missing from the
    // chain if the customer had not been loaded.
    QVERIFY(f->BuExcluir->isEnabled());
    // The chain starts at the field after the code and goes once round the window, so EdCod comes
    // last.
    QCOMPARE(cadeiaTab(f->DBEdit2), QStringList({"DBEdit2",     "DtAp",       "DBEdit1",  "DtAniver",     "DBEdit6",
                                                 "DBEdit7",     "DBEdit4",    "DBEdit15", "DBEdit3",      "DBEdit8",
                                                 "DBEdit10",    "DBEdit5",    "DBEdit11", "DBEdit12",     "DBEdit13",
                                                 "DtCasamento", "DBEdit14",   "DBEdit9",  "BuIncluir",    "BuAtalhos",
                                                 "BuExcluir",   "Bucancelar", "BuFechar", "PageControl1", "EdCod"}));
}

void TestCliente::figuraAntes()
{
    // Larger than the size limit and with sides of 3 to 2, so that both the shrinking and the kept
    // proportions can be checked.
    QImage grande(3000, 2000, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    const QString png = m_fixture->folder.file(QStringLiteral("antes.png"));
    QVERIFY(grande.save(png));
    // Named .jpg but holding plain text: the picture has to be refused for its content, whatever
    // the extension.
    const QString texto = m_fixture->folder.file(QStringLiteral("nao-e-figura.jpg"));
    QFile t(texto);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("isto não é uma figura");
    t.close();

    TFrCliente *f = abrir();
    // With no customer open the double click does nothing.
    f->DBImage1DblClick();
    QVERIFY(m_dialogs->calls().isEmpty());

    sair(f->EdCod);
    digitar(f->DBEdit1, QStringLiteral("Dora"));
    m_dialogs->answer(texto);
    f->DBImage1DblClick();
    QCOMPARE(m_dialogs->calls().last().kind, QStringLiteral("error"));
    // A file that could not be read leaves the picture empty.
    QVERIFY(f->DBImage1->isEmpty());
    m_dialogs->answer(png);
    // The photo page has to be in front for a real mouse double click to reach the picture; the
    // earlier calls went directly to the handler.
    f->PageControl1->setCurrentWidget(f->TsFotos);
    QTest::mouseDClick(f->DBImage1, Qt::LeftButton);
    QVERIFY(!f->DBImage1->isEmpty());
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);

    const QByteArray gravada = coluna("IMAGEM_ANTES_PRO", 1).toByteArray();
    // The chosen file was a PNG, so the picture is converted before it is stored.
    QVERIFY(gravada.startsWith("\xFF\xD8")); // JPEG
    const QImage lida = QImage::fromData(gravada);
    // The longer side is cut to MaxPictureSide and the shorter follows in proportion: 3000 by 2000
    // gives a height of two thirds of the width.
    QCOMPARE(lida.size(), QSize(platform::MaxPictureSide, platform::MaxPictureSide * 2 / 3));
    // Choosing the first picture must not fill the second.
    QVERIFY(coluna("IMAGEM_DEPOIS_PRO", 1).isNull());
}

void TestCliente::linkEmail()
{
    // The first address has spaces around it and one inside; the second is only spaces and counts
    // as no address.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, email) VALUES (1, 'Ana', ' ana maria@exemplo.com '),"
                        " (2, 'Bia', '  ')"));
    TFrCliente *f = abrir();
    f->Label16Click(); // no customer open: nothing
    digitar(f->EdCod, QStringLiteral("1"));
    sair(f->EdCod);
    f->Label16Click();
    digitar(f->EdCod, QStringLiteral("2"));
    sair(f->EdCod);
    f->Label16Click();
    // Three clicks give one call: the first had no customer open and the last had a blank address.
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().first().kind, QStringLiteral("openWith"));
    // The outer spaces are trimmed, and the inner one is encoded as %20 so that the link stays
    // valid.
    QCOMPARE(m_dialogs->calls().first().text, QStringLiteral("mailto:ana%20maria@exemplo.com"));
}

void TestCliente::indicacaoViraCliente()
{
    exec(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1, Valor_Indi_QC = 100000"));
    // Opened after the UPDATE, so that the query holds the settings just written.
    DMQ->QrConfig.open();
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, 'Ana')"));
    exec(QStringLiteral(
        "INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, cod_cid) VALUES (5, 2, 'Carla', '3333', 0)"));
    TFrCliente *f = abrir();
    // The referrer must be the open customer: CriarClienteIndicacao() is given only the referral's
    // ORDEM, and the customer it belongs to comes from the form.
    digitar(f->EdCod, QStringLiteral("5"));
    sair(f->EdCod);

    // The credit is asked at once, and dropped with the customer that is never saved.
    m_dialogs->answer(QStringLiteral("10"));
    f->CriarClienteIndicacao(2);
    QCOMPARE(m_dialogs->calls().size(), 1);
    // The new customer gets the next free code after 5, with the name and telephone of the
    // referral and Ana as the one who referred her.
    QCOMPARE(f->EdCod->text(), QStringLiteral("6"));
    QCOMPARE(f->registro().state(), State::New);
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("Carla"));
    QCOMPARE(f->DBEdit2->text(), QStringLiteral("Ana"));
    QCOMPARE(f->DBEdit10->text(), QStringLiteral("3333"));
    // Unlike an ordinary new customer, this one does not start with today's presentation date; the
    // field is blank and has the focus.
    QCOMPARE(f->DtAp->maskedText(), QStringLiteral("  /  /    "));
    QCOMPARE(QApplication::focusWidget(), f->DtAp);
    QTest::mouseClick(f->Bucancelar, Qt::LeftButton);
    QCOMPARE(clientes(), 1);
    // The amount answered was only kept in the form, so cancelling leaves no credit behind.
    QCOMPARE(creditos(), 0);

    // Again, saved this time: the customer and the credit together.
    digitar(f->EdCod, QStringLiteral("5"));
    sair(f->EdCod);
    m_dialogs->answer(QStringLiteral("12,5"));
    f->CriarClienteIndicacao(2);
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(coluna("nome", 6).toString(), QStringLiteral("Carla"));
    QCOMPARE(coluna("indicadapor", 6).toString(), QStringLiteral("Ana"));
    QVERIFY(coluna("dataapre", 6).isNull()); // the field was cleared and left blank
    QCOMPARE(creditos(), 1);
    // The credit belongs to the referrer, customer 5, and not to the new customer 6. The typed
    // 12,5 is stored with four decimals as 125000.
    QCOMPARE(scalar(QStringLiteral("SELECT valor_qc FROM QuorvaCash WHERE cod_cli = 5 AND CodIndicacao_qc = 2"))
                 .toLongLong(),
             125000LL);
    QCOMPARE(scalar(QStringLiteral("SELECT ObsOrigem FROM QuorvaCash")).toString(), QStringLiteral("Indicação: Carla"));

    // A third time starts another customer, without a question or a second credit.
    m_dialogs->clear();
    digitar(f->EdCod, QStringLiteral("5"));
    sair(f->EdCod);
    // Referral 2 already has its credit, so no amount is asked for.
    f->CriarClienteIndicacao(2);
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(f->EdCod->text(), QStringLiteral("7"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // Customers 5, 6 and 7; the credit is still the single one from before.
    QCOMPARE(clientes(), 3);
    QCOMPARE(creditos(), 1);
}

void TestCliente::atalhoSalvaAntesComOCredito()
{
    exec(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1, Valor_Indi_QC = 100000"));
    DMQ->QrConfig.open();
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, 'Ana')"));
    exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, cod_cid) VALUES (5, 1, 'Carla', 0)"));
    TFrCliente *f = abrir();
    // Shortcuts whose window is not part of the program are there but disabled.
    QVERIFY(!f->Vendas1->isEnabled() && !f->Fotos1->isEnabled() && !f->Indicacoes1->isEnabled());

    QStringList abertos;
    // Stands in for the referral window. The code is added first, so the size is 1 on the first
    // call, and TagIndicacao then names referral 1 as the chosen one. Any later call would choose
    // none.
    f->AbrirIndicacao = [&](const QString &cod) {
        abertos << cod;
        f->TagIndicacao = abertos.size() == 1 ? 1 : 0;
    };
    // Stands in for the sale window and notes the code it is given together with the form's
    // default sale date.
    f->AbrirVenda = [&](const QString &cod) {
        abertos << QStringLiteral("venda ") + cod + QLatin1Char(' ') + f->DataVendaPadrao();
    };
    digitar(f->EdCod, QStringLiteral("5"));
    sair(f->EdCod);
    // A shortcut needs both an open customer and a function that opens its window. Fotos1 has no
    // such function here, so it stays disabled.
    QVERIFY(f->Indicacoes1->isEnabled() && !f->Fotos1->isEnabled());
    // A change not yet saved, so the shortcut has something to store before it opens its window.
    digitar(f->DBEdit9, QStringLiteral("obs"));

    // The referral window returns referral 1: a new customer with the credit asked.
    m_dialogs->answer(QStringLiteral("10"));
    f->Indicacoes1->trigger();
    QCOMPARE(coluna("obs", 5).toString(), QStringLiteral("obs")); // saved before, without a question
    QCOMPARE(f->registro().state(), State::New);
    QCOMPARE(f->EdCod->text(), QStringLiteral("6"));
    // The amount has been answered, but the credit waits for the new customer to be saved.
    QCOMPARE(creditos(), 0);

    // The sale shortcut saves the new customer first, with its credit, and reloads it after.
    f->Vendas1->trigger();
    QCOMPARE(coluna("nome", 6).toString(), QStringLiteral("Carla"));
    QCOMPARE(creditos(), 1);
    // The sale gets code 6, the customer just saved, and the date of the fixed clock, although the
    // presentation date was left blank.
    QCOMPARE(abertos, (QStringList{QStringLiteral("5"), QStringLiteral("venda 6 15/06/2026")}));
    // The state went from New to Edit because the saved customer was loaded again.
    QCOMPARE(f->registro().state(), State::Edit);
    QCOMPARE(f->registro().code(), QStringLiteral("6"));

    // A new customer without a name stops the shortcut.
    m_dialogs->clear();
    // Code 9 is unused, so this opens a new customer that still has no name.
    digitar(f->EdCod, QStringLiteral("9"));
    sair(f->EdCod);
    f->Vendas1->trigger();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    // Still the two entries from before: the sale window was not opened.
    QCOMPARE(abertos.size(), 2);
}

void TestCliente::localizar_data()
{
    // Whether the search is confirmed or cancelled; the typed text is the same in both cases.
    QTest::addColumn<bool>("escolhe");
    QTest::newRow("escolhe Bia") << true;
    QTest::newRow("cancela") << false;
}

void TestCliente::localizar()
{
    QFETCH(bool, escolhe);
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (3, 'Ana'), (4, 'Bia')"));
    TFrPesquisa pesquisa;
    // The form reaches the search window through this global pointer, which here refers to a local
    // object.
    FrPesquisa = &pesquisa;
    TFrCliente *f = abrir();
    QString tabela;
    // Prepared before F3 is pressed, since the key press does not return until the search window
    // is closed.
    whenOpen([&](QWidget *w) {
        if (auto *p = qobject_cast<TFrPesquisa *>(w)) {
            // Notes which table, key and name column the customer form asked the search window to
            // use.
            tabela = p->Tabela + QLatin1Char(' ') + p->Chave + QLatin1Char(' ') + p->Nome;
            QTest::keyClicks(p->EdPesqNome, QStringLiteral("Bi"));
            QTest::mouseClick(escolhe ? p->BuOk : p->BuCancelar, Qt::LeftButton);
        }
    });
    QTest::keyClick(f->EdCod, Qt::Key_F3);
    QCOMPARE(tabela, QStringLiteral("CLIENTE COD_CLI nome"));
    if (escolhe) {
        QCOMPARE(f->EdCod->text(), QStringLiteral("4"));
        QCOMPARE(f->registro().state(), State::Edit);
        QCOMPARE(f->DBEdit1->text(), QStringLiteral("Bia"));
        // The chosen customer is loaded and the focus moves on from the code. The form's own
        // focusWidget() is used, which is known even while the window is not active.
        QCOMPARE(f->focusWidget(), f->DtAp);
    } else {
        // Cancelling opens no customer and leaves the focus on the code.
        QCOMPARE(f->registro().state(), State::Browse);
        QCOMPARE(f->focusWidget(), f->EdCod);
    }
    m_form->hide();
    // The search window is destroyed at the end of this function, while the form lives on until
    // cleanup(), so the global must not keep its address.
    FrPesquisa = nullptr;
}

QTEST_MAIN(TestCliente)
#include "tst_cliente.moc"
