// The weight follow-up window through its widgets: the unknown code, the labels following what is
// on screen and computed from the stored values while untouched, a day with measurements opened
// for editing, measurement fields that look disabled until a day is set, refused input and the
// printout.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/AcompanhamentoDados.h"
#include "customers/UnAcompanhamento.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ListModel.h"
#include "platform/RegisterController.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using platform::exec;
using platform::scalar;
using State = platform::RegisterController::State;

// Drives a TFrAcompanhamento through focus, keys and clicks, then checks both what the widgets
// show and what the database holds. Before a test, or a row of a data table, init opens fresh data
// with one customer and two measured days, fixes the clock and builds the form. Tests then call
// abrir, which shows the form for a customer code, and sairDaData, which chooses a day and leaves
// the date picker so that its measurements open. Questions and messages go to the scripted
// m_dialogs, so an answer has to be queued before the click that needs it. In cleanup the form
// goes before the data it reads is closed.
class TestAcompanhamento : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nomes();
    void codigoDesconhecido();
    void rotulosSeguemATela();
    void rotulosDosValoresGravados_data();
    void rotulosDosValoresGravados();
    void diaComMedidasAbreParaAlterar();
    void medidasSoDepoisDaData();
    void valoresInvalidosNaoGravam_data();
    void valoresInvalidosNaoGravam();
    void impressao();
    void ordemDoTab();

private:
    TFrAcompanhamento *abrir(const QString &codigo);
    void sairDaData(TFrAcompanhamento *f, const QDate &d);

    // Owns the form. The global FrAcompanhamento points to the same object and owns nothing, which
    // is why cleanup only resets this pointer.
    std::unique_ptr<TFrAcompanhamento> m_form;
};

void TestAcompanhamento::init()
{
    openData();
    // Fixed before the form exists, so that the date picker starts on 15/06/2026, a day for which
    // no measurements are inserted below.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // Height and current weight are stored as Currency raw values, ten thousandths: 17000 is 1,70
    // m and 800000 is 80 kg. The desired weight and the months are plain integers. MesesEliminar
    // is NULL and MesesManter is 4, so one test sees both an empty field being filled and an
    // entered one being kept.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, endereco, telefone, Sexo, TipoCorpo, Altura, PesoAtual,"
                        " PesoDesejado, MesesEliminar, MesesManter) VALUES"
                        " (5, 'Ana Lima', 'Rua A', '1234', 'M', 'M', 17000, 800000, 70, NULL, 4)"));
    // The later day is inserted first, so a list or printout that merely followed insertion order
    // would fail the order checks.
    exec(QStringLiteral(
        "INSERT INTO Acompanhamento (Data, cod_cli, Peso, Cintura, Coxa, Braco, Quadril, Busto, obs) VALUES"
        " ('2026-03-10', 5, 705000, 800000, 550000, 300000, 990000, 950000, 'segunda'),"
        " ('2026-01-05', 5, 720000, 820000, 560000, 310000, 1000000, 960000, 'primeira')"));
    m_form = std::make_unique<TFrAcompanhamento>();
    FrAcompanhamento = m_form.get();
}

void TestAcompanhamento::cleanup()
{
    m_form.reset();
    // Destroying the form must also clear the global pointer, or the next user of it would reach a
    // deleted window.
    QVERIFY(!FrAcompanhamento);
    // The fixed time is global state and would otherwise carry over into whatever runs next.
    platform::Clock::reset();
    closeData();
}

TFrAcompanhamento *TestAcompanhamento::abrir(const QString &codigo)
{
    // The code and the caller are set before show because the form looks the customer up while it
    // opens. Once this returns, the tests read the loaded fields, or the message about an unknown
    // code, without any further step.
    TFrAcompanhamento *f = m_form.get();
    f->EdCodCli->setText(codigo);
    f->QuemChamou = QStringLiteral("Acompanhamento");
    f->show();
    // Only a warning, since QVERIFY returns without a value and cannot be used in a function that
    // returns a pointer.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("follow-up form not active");
    return f;
}

void TestAcompanhamento::sairDaData(TFrAcompanhamento *f, const QDate &d)
{
    // Focus comes first and the date second: entering the picker drops the measurements in hand,
    // and leaving it opens those of the date it then shows.
    f->DtAcomp->setFocus(Qt::TabFocusReason);
    f->DtAcomp->setDate(d);
    // Enter, as the keyboard convention makes it, leaves the picker (Tab walks its day, month, year).
    QTest::keyClick(f->DtAcomp, Qt::Key_Return);
}

void TestAcompanhamento::nomes()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    // Looks the widgets up by object name, as other tests do. The name is also the failure
    // message, so a renamed widget is identified at once.
    for (const char *nome : {"EdCodCli", "DBEdit6", "CbSexo", "CbPorte", "DBEdit1", "DBEdit5", "LbPesoIdeal", "LbIMC",
                             "DtAcomp", "DBEdit13", "DBGrid1", "BuIncluirAcomp", "BuImprimir", "BuFechar"})
        QVERIFY2(f->findChild<QWidget *>(QString::fromLatin1(nome)), nome);
    QCOMPARE(f->windowTitle(), QStringLiteral("Acompanhamento"));
    QCOMPARE(f->EdCodCli->maxLength(), 6);
    QCOMPARE(f->DBEdit13->maxLength(), 100);
    // Letters never reach the code field.
    digitar(f->EdCodCli, QStringLiteral("1a"));
    QCOMPARE(f->EdCodCli->text(), QStringLiteral("1"));
}

void TestAcompanhamento::codigoDesconhecido()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("99"));
    QVERIFY(m_dialogs->saw(QStringLiteral("Não Encontrou!")));
    QCOMPARE(QApplication::focusWidget(), f->EdCodCli);
    QVERIFY(!f->cliente().hasRow());
    QVERIFY(f->LbPesoIdeal->text().isEmpty() && f->LbIMC->text().isEmpty());
    QVERIFY(!f->BuImprimir->isEnabled() && !f->BuIncluirAcomp->isEnabled());
    // Looking up an unknown code must not create a customer: the one from init is still alone.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt(), 1);
    // A known code then loads.
    digitar(f->EdCodCli, QStringLiteral("5"));
    sair(f->EdCodCli);
    QCOMPARE(f->cliente().state(), State::Edit);
    QCOMPARE(f->DBEdit6->text(), QStringLiteral("Ana Lima"));
}

void TestAcompanhamento::rotulosSeguemATela()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), f->CbSexo);
    // The stored sex 'M' means a woman here, while the 'M' of the body type is the medium frame.
    QCOMPARE(f->CbSexo->currentText(), QStringLiteral("Feminino"));
    QCOMPARE(f->CbPorte->currentText(), QStringLiteral("Médio"));
    QCOMPARE(f->LbPesoIdeal->text(), QStringLiteral("56 - 63"));
    // 80 kg now and 70 kg desired leave 10 kg to lose, for which the suggestion is 3 months to
    // lose and 3 to keep.
    QCOMPARE(f->LbMesesPerder->text(), QStringLiteral("3"));
    QCOMPARE(f->LbMesesManter->text(), QStringLiteral("3"));
    QCOMPARE(f->DBEdit4->text(), QStringLiteral("3")); // empty: filled
    QCOMPARE(f->DBEdit5->text(), QStringLiteral("4")); // entered: kept
    // 80 / (1,70 x 1,70) = 80 / 2,89 = 27,68.
    QCOMPARE(f->LbIMC->text(), QStringLiteral("27,68 - Sobrepeso"));
    QCOMPARE(f->lista().rowCount(), 2);
    // Row 0 is the January day although March was inserted first: the list is sorted by date.
    QCOMPARE(f->lista().text(0, 0), QStringLiteral("05/01/2026"));
    QVERIFY(f->BuImprimir->isEnabled());

    // 1,485 falls between two height ranges, so there is no ideal weight, yet the index still
    // works: 80 / 2,2052 = 36,28. Rounding the height to 1,49 first would give 36,03.
    digitar(f->DBEdit1, QStringLiteral("1,485"));
    sair(f->DBEdit1);
    QCOMPARE(f->LbPesoIdeal->text(), QString());
    QCOMPARE(f->LbIMC->text(), QStringLiteral("36,28 - Obesidade II"));
    // A height of zero has to empty the index label instead of being used as a divisor.
    digitar(f->DBEdit1, QStringLiteral("0"));
    sair(f->DBEdit1);
    QCOMPARE(f->LbIMC->text(), QString());
    digitar(f->DBEdit1, QStringLiteral("1,70"));
    sair(f->DBEdit1);
    QCOMPARE(f->LbPesoIdeal->text(), QStringLiteral("56 - 63"));
    // The months and the index need the current weight and go blank without it. The ideal range
    // depends on sex, frame and height alone, so it stays.
    f->DBEdit2->setFocus(Qt::TabFocusReason);
    f->DBEdit2->clear();
    sair(f->DBEdit2);
    QCOMPARE(f->LbMesesPerder->text(), QString());
    QCOMPARE(f->LbMesesManter->text(), QString());
    QCOMPARE(f->LbIMC->text(), QString());
    QCOMPARE(f->LbPesoIdeal->text(), QStringLiteral("56 - 63"));
    // Nothing was saved: the body data are saved only by their own "Ok".
    QCOMPARE(scalar(QStringLiteral("SELECT PesoAtual FROM Cliente WHERE cod_cli = 5")).toLongLong(), 800000);

    digitar(f->DBEdit2, QStringLiteral("75,5"));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Confirma a alteração?")));
    // 75,5 kg is stored as 755000, and the name next to it must come through the save unchanged.
    QCOMPARE(scalar(QStringLiteral("SELECT PesoAtual FROM Cliente WHERE cod_cli = 5")).toLongLong(), 755000);
    QCOMPARE(scalar(QStringLiteral("SELECT nome FROM Cliente WHERE cod_cli = 5")).toString(),
             QStringLiteral("Ana Lima"));
    QCOMPARE(QApplication::focusWidget(), f->DtAcomp);
}

// A height or weight of three or four decimals is shown with two; the labels come from the
// stored value, exactly as the data functions give it, until the field is changed.
void TestAcompanhamento::rotulosDosValoresGravados_data()
{
    QTest::addColumn<qint64>("altura");
    QTest::addColumn<qint64>("peso");
    QTest::addColumn<QString>("imc");
    // 70 / 2,2052 = 31,74. Calculated from a height rounded to 1,49 it would be 31,53, so this row
    // shows which of the two values was used.
    QTest::newRow("1,485 m, 70 kg") << qint64(14850) << qint64(700000) << "31,74 - Obesidade I";
    // The stored 71,495 counts as 71 kg: 71 / 2,89 = 24,57. The 71,50 on screen would count as 72
    // kg and give 24,91.
    QTest::newRow("1,70 m, 71,495 kg") << qint64(17000) << qint64(714950) << "24,57 - Nível de Saúde";
}

void TestAcompanhamento::rotulosDosValoresGravados()
{
    QFETCH(qint64, altura);
    QFETCH(qint64, peso);
    QFETCH(QString, imc);
    // The update has to come before abrir, because the form takes its values when it opens.
    exec(QStringLiteral("UPDATE Cliente SET Altura = ?, PesoAtual = ?, MesesEliminar = NULL, MesesManter = NULL "
                        "WHERE cod_cli = 5"),
         {altura, peso});
    const auto a = platform::Currency::fromRaw(altura);
    const auto p = platform::Currency::fromRaw(peso);
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    // Compared with the data function as well as with the literal, so the label can differ neither
    // from the calculation nor from the known result.
    QCOMPARE(f->LbIMC->text(), TextoIMC(p, a));
    QCOMPARE(f->LbIMC->text(), imc);
    QCOMPARE(f->LbPesoIdeal->text(), FaixaPesoIdeal(QStringLiteral("M"), QStringLiteral("M"), a));
    const std::optional<MesesPdoUso> meses = MesesSugeridos(p, 70);
    // The first row has 0 kg to lose, so there is no suggestion and the label must be empty.
    QCOMPARE(f->LbMesesPerder->text(), meses ? QString::number(meses->perder) : QString());
    // Leaving the fields untouched computes the same again.
    f->DBEdit1->setFocus(Qt::TabFocusReason);
    sair(f->DBEdit1);
    sair(f->DBEdit2);
    QCOMPARE(f->LbIMC->text(), imc);
    // Once changed, the text on screen counts: 1,490 and 70,000 or 71,500 (72 kg).
    digitar(f->DBEdit1, f->DBEdit1->text() + QLatin1Char('0'));
    digitar(f->DBEdit2, f->DBEdit2->text() + QLatin1Char('0'));
    const auto mostrado = [](const QLineEdit *e) { return platform::Currency::parse(e->text()); };
    sair(f->DBEdit2);
    QCOMPARE(f->LbIMC->text(), TextoIMC(mostrado(f->DBEdit2), mostrado(f->DBEdit1)));
    // Guards the comparison above: if the text on screen gave the same index as the stored value,
    // the test could not tell the two sources apart.
    QVERIFY(f->LbIMC->text() != imc);
}

void TestAcompanhamento::diaComMedidasAbreParaAlterar()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    QCOMPARE(f->DtAcomp->date(), QDate(2026, 6, 15));
    sairDaData(f, QDate(2026, 3, 10));
    QCOMPARE(f->medida().state(), State::Edit);
    QVERIFY(f->BuExcluir->isEnabled() && f->BuIncluirAcomp->isEnabled());
    QCOMPARE(f->DBEdit7->text(), QStringLiteral("70,50"));
    QCOMPARE(f->DBEdit13->text(), QStringLiteral("segunda"));
    digitar(f->DBEdit10, QStringLiteral("81,25"));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluirAcomp, Qt::LeftButton);
    // 81,25 is stored as 812500, on the March row only.
    QCOMPARE(scalar(QStringLiteral("SELECT Cintura FROM Acompanhamento WHERE cod_cli = 5 AND Data = '2026-03-10'"))
                 .toLongLong(),
             812500);
    // After saving, the form is ready for another day: focus is back on the date and, with no row
    // in hand, there is nothing to delete.
    QCOMPARE(QApplication::focusWidget(), f->DtAcomp);
    QVERIFY(!f->BuExcluir->isEnabled());

    // A day without measurements starts a new row, saved without a question.
    sairDaData(f, QDate(2026, 6, 15));
    QCOMPARE(f->medida().state(), State::New);
    QVERIFY(!f->BuExcluir->isEnabled());
    digitar(f->DBEdit7, QStringLiteral("69"));
    // The number of dialogs so far. If it is the same after the click, the new row was saved
    // without any question or message.
    const int perguntas = int(m_dialogs->calls().size());
    QTest::mouseClick(f->BuIncluirAcomp, Qt::LeftButton);
    QCOMPARE(int(m_dialogs->calls().size()), perguntas);
    QCOMPARE(scalar(QStringLiteral("SELECT Peso FROM Acompanhamento WHERE cod_cli = 5 AND Data = '2026-06-15'"))
                 .toLongLong(),
             690000);
    QCOMPARE(f->lista().rowCount(), 3);

    // Deleting asks and removes only that day.
    sairDaData(f, QDate(2026, 1, 5));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Confirma a exclusão do registro?")));
    // Three rows after the insert above, less the deleted one.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Acompanhamento WHERE cod_cli = 5")).toInt(), 2);
    QCOMPARE(f->lista().rowCount(), 2);
}

// The measurements take input once "Data" is left: until then they and their captions look
// disabled, as the ordinary sale's quantity before a product.
void TestAcompanhamento::medidasSoDepoisDaData()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    const QList<QLineEdit *> medidas{f->DBEdit7,  f->DBEdit8,  f->DBEdit9, f->DBEdit10,
                                     f->DBEdit11, f->DBEdit12, f->DBEdit13};
    // Finds a field's caption through the label's buddy. A null result makes the check below fail,
    // so a field without a caption cannot pass.
    const auto legenda = [f](QWidget *campo) {
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->buddy() == campo)
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    // True only if every field and its caption are in the given state. A mixture fails for both
    // arguments, so todas(false) says more than the negation of todas(true).
    const auto todas = [&](bool ligadas) {
        for (QLineEdit *e : medidas) {
            if (e->isEnabled() != ligadas || !legenda(e) || legenda(e)->isEnabled() != ligadas)
                return false;
        }
        return true;
    };
    QVERIFY(todas(false));
    QVERIFY(legenda(f->DtAcomp)->isEnabled());
    sairDaData(f, QDate(2026, 3, 10));
    QVERIFY(todas(true));
    QCOMPARE(QApplication::focusWidget(), f->DBEdit7);
    // Back in "Data" the row in hand is dropped: disabled again.
    f->DtAcomp->setFocus(Qt::BacktabFocusReason);
    // Entering with the backtab reason puts Qt's date edit on its last section, so the single Tab
    // below leaves the field instead of moving to another section.
    QVERIFY(todas(false));
    // Tab from "Data" reaches "Peso", which the leaving opened.
    QTest::keyClick(f->DtAcomp, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->DBEdit7);
    QVERIFY(todas(true));
}

void TestAcompanhamento::valoresInvalidosNaoGravam_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("altura 1,7x") << "DBEdit1"
                                 << "1,7x";
    QTest::newRow("peso abc") << "DBEdit2"
                              << "abc";
}

void TestAcompanhamento::valoresInvalidosNaoGravam()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    auto *edit = f->findChild<QLineEdit *>(campo);
    digitar(edit, texto);
    sair(edit);
    QCOMPARE(f->LbIMC->text(), QString()); // no index from a value that is no number
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("O valor digitado não é válido.")));
    // Both columns are read whichever field was wrong: one refused value must hold back the whole
    // save.
    QSqlQuery q = exec(QStringLiteral("SELECT Altura, PesoAtual FROM Cliente WHERE cod_cli = 5"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 17000);
    QCOMPARE(q.value(1).toLongLong(), 800000);
}

void TestAcompanhamento::impressao()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    QTest::mouseClick(f->BuImprimir, Qt::LeftButton);
    // The scripted dialogs keep the preview as a document, whose dump can be searched as text.
    QCOMPARE(m_dialogs->previews.size(), 1);
    const QString dump = m_dialogs->previews.constFirst().dump();
    QVERIFY(dump.contains(QStringLiteral("Braco")));
    QVERIFY(dump.contains(QStringLiteral("Ana Lima")));
    // indexOf gives -1 for missing text, which would pass the "less than" check below, so the
    // first date must be found beforehand.
    QVERIFY(dump.indexOf(QStringLiteral("05/01/2026")) >= 0);
    QVERIFY(dump.indexOf(QStringLiteral("05/01/2026")) < dump.indexOf(QStringLiteral("10/03/2026")));
}

void TestAcompanhamento::ordemDoTab()
{
    TFrAcompanhamento *f = abrir(QStringLiteral("5"));
    // The measurements belong to the chain although they are disabled on opening, since leaving
    // DtAcomp enables them. BuExcluir is absent because the fixed day has nothing to delete.
    // EdCodCli comes last, where the walk closes its circle.
    QCOMPARE(cadeiaTab(f->CbSexo),
             QStringList({"CbSexo",     "CbPorte",   "DBEdit1",  "DBEdit2",  "DBEdit3",        "DBEdit4",
                          "DBEdit5",    "BuIncluir", "DtAcomp",  "DBEdit7",  "DBEdit8",        "DBEdit9",
                          "DBEdit10",   "DBEdit11",  "DBEdit12", "DBEdit13", "BuIncluirAcomp", "BuCancelar",
                          "BuImprimir", "BuFechar",  "EdCodCli"}));
}

QTEST_MAIN(TestAcompanhamento)
#include "tst_acompanhamento.moc"
