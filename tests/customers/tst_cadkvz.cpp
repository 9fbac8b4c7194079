// The club-evening register: codes and dates, the list's order and totals, the Excel export.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"
#include "ZipRead.h"

#include "customers/KVZDados.h"
#include "customers/UnCadKVZ.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/MemTable.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using platform::Currency;
using platform::exec;
using platform::scalar;

namespace {

// The day at which init() stops the clock. Dates the form fills in by itself can be compared
// exactly with it, and it differs from the '2020-01-01' that noite() stores as registration date.
const QDate Hoje(2026, 3, 21);

// Inserts an evening straight into the table, past the form and its checks. Each one has 2 clients
// and a stored 125000 points, which is 12,5 because the column keeps four decimals. The
// Lucro_Acesso side is left unset, so tests can expect its total to be 0.
void noite(int cod, const QString &data, int convidados, qint64 lucroCentavos,
           const QString &local = QStringLiteral("Clube"))
{
    exec(QStringLiteral(
             "INSERT INTO KVZ (COD_KVZ, LOCAL_KVZ, DATA_KVZ, CONVIDADOS_KVZ, CLIENTES_KVZ, NUTRI_LUCRO_FECHADO, "
             "NUTRI_PONTOS_FECHADO, DATACAD_KVZ) VALUES (?, ?, ?, ?, 2, ?, 125000, '2020-01-01')"),
         {cod, local, data, convidados, Currency::fromCents(lucroCentavos).toVariant()});
}

// Reads the codes from top to bottom, so that one comparison checks both which evenings are listed
// and their order.
QList<int> codigos(const platform::MemTable &t)
{
    QList<int> out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.value(r, QStringLiteral("COD_KVZ")).toInt();
    return out;
}

} // namespace

// Qt Test runs init() before and cleanup() after each slot, so no slot sees another's rows. The
// form is not built in init(): a test first inserts its evenings and then calls abrir().
class TestCadKVZ : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listaETotais();
    void primeiraNoiteGanhaCodigo1EHojeDuasVezes();
    void alteracaoNaoMudaOCadastro();
    void valoresRecusados();
    void totaisNaJanelaSeguemAExclusao();
    void negativoIgualNaGradeNosCamposENosTotais();
    void excelDesabilitadoSemNoites();
    void exportaEAbre();
    void exportacaoCanceladaOuFalha();

private:
    TFrCadKVZ *abrir();
};

void TestCadKVZ::init()
{
    platform::Clock::setFixed(QDateTime(Hoje, QTime(9, 30)));
    openData();
}

void TestCadKVZ::cleanup()
{
    // The form goes before the data is closed. Deleting a null pointer does nothing, which covers
    // the test that never opens the window. abrir() builds a form only when this pointer is null
    // again.
    delete FrCadKVZ;
    closeData();
    platform::Clock::reset();
}

// Call it after the rows are inserted, since the tests expect the list and totals to be filled
// when it returns. An inactive window only gives a warning; the checks on
// QApplication::focusWidget() then fail by themselves, because that is null without an active
// window.
TFrCadKVZ *TestCadKVZ::abrir()
{
    if (!FrCadKVZ)
        FrCadKVZ = new TFrCadKVZ;
    FrCadKVZ->show();
    if (!QTest::qWaitForWindowActive(FrCadKVZ))
        qWarning("evening register not active");
    return FrCadKVZ;
}

void TestCadKVZ::listaETotais()
{
    platform::MemTable lista;
    DefinirListaKVZ(lista);
    LerListaKVZ(lista);
    // No evenings: every total 0.
    QCOMPARE(lista.total(QStringLiteral("TotalKVZ")).toLongLong(), 0);
    QCOMPARE(lista.total(QStringLiteral("Total_Lucro_Fechado")).value<Currency>(), Currency());

    // The later date first, not the higher code; one date: the higher code first.
    noite(1, QStringLiteral("2024-05-10"), 10, 10050);
    // Profits of 100,50 and 49,50 make the round total of 150 expected below.
    noite(2, QStringLiteral("2023-01-01"), 15, 4950);
    noite(3, QStringLiteral("2024-05-10"), 0, 0);
    // noite() has no way to store NULL, so evening 3 is emptied afterwards. Its guests and profit
    // must add nothing to the totals, yet the evening itself is still counted.
    exec(QStringLiteral("UPDATE KVZ SET CONVIDADOS_KVZ = NULL, NUTRI_LUCRO_FECHADO = NULL WHERE COD_KVZ = 3"));
    LerListaKVZ(lista);
    QCOMPARE(codigos(lista), (QList<int>{3, 1, 2}));
    QCOMPARE(lista.total(QStringLiteral("TotalKVZ")).toLongLong(), 3);
    QCOMPARE(lista.total(QStringLiteral("TotalConvidados")).toLongLong(), 25);
    // 3 evenings with 2 clients each.
    QCOMPARE(lista.total(QStringLiteral("TotalCLientes")).toLongLong(), 6);
    QCOMPARE(lista.total(QStringLiteral("Total_Lucro_Fechado")).value<Currency>(), Currency::fromUnits(150));
    // 3 times 12,5 points; the update to NULL did not touch the points.
    QCOMPARE(lista.total(QStringLiteral("Total_Pontos_Fechado")).value<Currency>(), *Currency::parse(u"37,5"));
    QCOMPARE(lista.total(QStringLiteral("Total_Lucro_Acesso")).value<Currency>(), Currency());
    // Row 1 is evening 1, because the order is 3, 1, 2.
    QCOMPARE(lista.text(1, lista.fieldIndex(QStringLiteral("NUTRI_LUCRO_FECHADO"))), QStringLiteral("R$ 100,50"));
    QCOMPARE(lista.text(1, lista.fieldIndex(QStringLiteral("NUTRI_PONTOS_FECHADO"))), QStringLiteral("12,5"));
    QCOMPARE(lista.text(0, lista.fieldIndex(QStringLiteral("CONVIDADOS_KVZ"))), QString()); // NULL, not 0
}

void TestCadKVZ::primeiraNoiteGanhaCodigo1EHojeDuasVezes()
{
    TFrCadKVZ *f = abrir();
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("1"));
    // Leaving the code field with an unused code starts a new evening, and only then is the date
    // expected to be filled with the current day.
    sair(f->EdCod);
    QCOMPARE(f->DBEdit8->date(), Hoje);

    // Without a place nothing is saved.
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    // The focus lands on the place, the field still to be filled.
    QCOMPARE(QApplication::focusWidget(), f->DBEdit1);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM KVZ")).toInt(), 0);

    digitar(f->DBEdit1, QStringLiteral("  Salao Central  "));
    digitar(f->DBEdit2, QStringLiteral("10"));
    digitar(f->DBEdit4, QStringLiteral("100,50"));
    digitar(f->DBEdit5, QStringLiteral("12,5"));
    f->DBMemo1->setPlainText(QStringLiteral("Primeira noite"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QSqlQuery q = exec(QStringLiteral("SELECT DATA_KVZ, DATACAD_KVZ, CONVIDADOS_KVZ, NUTRI_LUCRO_FECHADO, "
                                      "NUTRI_PONTOS_FECHADO, OBS_KVZ, CLIENTES_KVZ FROM KVZ WHERE COD_KVZ = 1"));
    QVERIFY(q.next());
    // The first date is the evening's own, taken over from the prefilled field without typing; the
    // second is the registration date, set by the save.
    QCOMPARE(q.value(0).toString(), QStringLiteral("2026-03-21"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("2026-03-21"));
    QCOMPARE(q.value(2).toInt(), 10);
    // Money is stored as an integer with four decimals: 100,50 becomes 1005000, and the 12,5
    // points become 125000 in the same way.
    QCOMPARE(q.value(3).toLongLong(), 1005000);
    QCOMPARE(q.value(4).toLongLong(), 125000);
    QCOMPARE(q.value(5).toString(), QStringLiteral("Primeira noite"));
    // The clients field was never filled in, so NULL is stored and not 0.
    QVERIFY(q.value(6).isNull());
    // CodRetorno keeps the code just saved, while EdCod has already moved on to the next free one.
    QCOMPARE(f->CodRetorno, QStringLiteral("1"));
    QCOMPARE(f->CdListaKVZ->rowCount(), 1);
    QVERIFY(f->BuExcel->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QCOMPARE(f->EdCod->text(), QStringLiteral("2"));
}

// The date can be changed later; the registration date cannot.
void TestCadKVZ::alteracaoNaoMudaOCadastro()
{
    // The spaces around the place are there for the trimming check after the load.
    noite(4, QStringLiteral("2024-05-10"), 10, 10050, QStringLiteral("  Clube  "));
    TFrCadKVZ *f = abrir();
    // The double click handler is called directly and takes the grid's current row, so the row has
    // to be chosen first.
    f->DBGrid1->setCurrentIndex(f->CdListaKVZ->index(0, 1));
    f->DBGrid1DblClick();
    QCOMPARE(f->EdCod->text(), QStringLiteral("4"));
    QCOMPARE(QApplication::focusWidget(), f->DBEdit1);
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("Clube")); // trimmed on load
    QCOMPARE(f->DBEdit4->text(), QStringLiteral("R$ 100,50"));
    QVERIFY(f->BuExcluir->isEnabled());
    // Only digits are typed, as the mask supplies the separators: 01062024 is read as 01/06/2024
    // and stored as 2024-06-01.
    digitar(f->DBEdit8, QStringLiteral("01062024"));
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    // One string holds both dates: the evening's has changed, and the registration date is still
    // the one noite() wrote.
    QCOMPARE(scalar(QStringLiteral("SELECT DATA_KVZ || ' ' || DATACAD_KVZ FROM KVZ")).toString(),
             QStringLiteral("2024-06-01 2020-01-01"));
    QCOMPARE(f->CodRetorno, QStringLiteral("4"));
}

void TestCadKVZ::valoresRecusados()
{
    TFrCadKVZ *f = abrir();
    sair(f->EdCod);
    digitar(f->DBEdit1, QStringLiteral("Clube"));
    // 31022012 fills the date mask completely, so it is refused for being a day that does not
    // exist and not for being incomplete.
    const QList<QPair<QLineEdit *, QString>> casos{{f->DBEdit2, QStringLiteral("abc")},
                                                   {f->DBEdit4, QStringLiteral("abc")},
                                                   {f->DBEdit8, QStringLiteral("31022012")}};
    for (const auto &[edit, texto] : casos) {
        // Drops the messages of the previous case, so that the comparison below sees just this
        // one.
        m_dialogs->clear();
        digitar(edit, texto);
        sair(edit);
        const QString esperado = edit == f->DBEdit8 ? QStringLiteral("A data não é válida!")
                                                    : QStringLiteral("O valor digitado não é válido.");
        QCOMPARE(m_dialogs->texts(), QStringList{esperado});
        QCOMPARE(QApplication::focusWidget(), edit);
        // The refused text brings the focus back, so the field is emptied and left before the next
        // case starts.
        edit->clear();
        sair(edit);
    }
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM KVZ")).toInt(), 0);
}

void TestCadKVZ::totaisNaJanelaSeguemAExclusao()
{
    noite(1, QStringLiteral("2024-05-10"), 10, 10050);
    noite(2, QStringLiteral("2024-05-11"), 15, 4950);
    TFrCadKVZ *f = abrir();
    QCOMPARE(f->total(QStringLiteral("TotalKVZ"))->text(), QStringLiteral("2"));
    QCOMPARE(f->total(QStringLiteral("TotalConvidados"))->text(), QStringLiteral("25"));
    QCOMPARE(f->total(QStringLiteral("Total_Lucro_Fechado"))->text(), QStringLiteral("R$ 150,00"));
    // The total boxes only display: they cannot be edited and are left out of the focus order.
    QVERIFY(f->total(QStringLiteral("Total_Lucro_Fechado"))->isReadOnly());
    QCOMPARE(f->total(QStringLiteral("Total_Lucro_Fechado"))->focusPolicy(), Qt::NoFocus);

    // Typing an existing code and leaving the field loads that evening, which the delete button
    // then acts on.
    digitar(f->EdCod, QStringLiteral("2"));
    sair(f->EdCod);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    // Without evening 2 the totals fall from 2 to 1 evenings, from 25 to 10 guests and from 150,00
    // to 100,50.
    QCOMPARE(f->total(QStringLiteral("TotalKVZ"))->text(), QStringLiteral("1"));
    QCOMPARE(f->total(QStringLiteral("TotalConvidados"))->text(), QStringLiteral("10"));
    QCOMPARE(f->total(QStringLiteral("Total_Lucro_Fechado"))->text(), QStringLiteral("R$ 100,50"));
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
}

void TestCadKVZ::negativoIgualNaGradeNosCamposENosTotais()
{
    // -150,00 and -1.084,50 add up to -1.234,50, so the thousands separator is checked both in a
    // single row and in a total.
    noite(1, QStringLiteral("2024-05-10"), 10, -15000);
    noite(2, QStringLiteral("2024-05-11"), 15, -108450);
    TFrCadKVZ *f = abrir();
    const int coluna = f->CdListaKVZ->fieldIndex(QStringLiteral("NUTRI_LUCRO_FECHADO"));
    // Evening 2 has the later date and takes row 0, which leaves evening 1 in row 1.
    QCOMPARE(f->CdListaKVZ->text(1, coluna), QStringLiteral("R$ -150,00"));
    QCOMPARE(f->CdListaKVZ->text(0, coluna), QStringLiteral("R$ -1.084,50"));
    QCOMPARE(f->total(QStringLiteral("Total_Lucro_Fechado"))->text(), QStringLiteral("R$ -1.234,50"));
    f->DBGrid1->setCurrentIndex(f->CdListaKVZ->index(1, 1));
    f->DBGrid1DblClick();
    QCOMPARE(f->DBEdit4->text(), QStringLiteral("R$ -150,00"));
}

void TestCadKVZ::excelDesabilitadoSemNoites()
{
    TFrCadKVZ *f = abrir();
    QVERIFY(!f->BuExcel->isEnabled());
    QCOMPARE(f->total(QStringLiteral("TotalKVZ"))->text(), QStringLiteral("0"));
    // A total without evenings is shown as a zero amount, not as an empty box.
    QCOMPARE(f->total(QStringLiteral("Total_Lucro_Acesso"))->text(), QStringLiteral("R$ 0,00"));
}

void TestCadKVZ::exportaEAbre()
{
    // The place holds an accented letter and the characters XML reserves, so both the encoding and
    // the escaping are checked in the workbook.
    noite(1, QStringLiteral("2024-05-10"), 10, 10050, QStringLiteral("Salão & <Cia>"));
    noite(2, QStringLiteral("2023-01-01"), 15, 4950);
    TFrCadKVZ *f = abrir();
    QTemporaryDir dir;
    // The name is given without an extension; the export has to add .xlsx itself.
    const QString sem = dir.filePath(QStringLiteral("Noites"));
    m_dialogs->answer(sem);
    QTest::mouseClick(f->BuExcel, Qt::LeftButton);
    const QString arquivo = sem + QStringLiteral(".xlsx");
    // One call for the save dialog and one for opening the finished file, with no message in
    // between.
    QCOMPARE(m_dialogs->calls().size(), 2);
    QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("save"));
    QVERIFY(m_dialogs->calls().at(0).text.endsWith(QStringLiteral("KVZ.xlsx")));
    QCOMPARE(m_dialogs->calls().at(1).kind, QStringLiteral("openWith"));
    QCOMPARE(m_dialogs->calls().at(1).text, arquivo);

    // An .xlsx file is a zip archive. Texts are looked up in its shared strings, while positions
    // and numbers are looked up in the sheet.
    const QString strings = QString::fromUtf8(zipMember(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    const QString sheet = QString::fromUtf8(zipMember(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    QStringList titulos;
    for (const char *t : {"Cod", "Local", "Data", "Convidados", "Clientes", "Lucro Fechados", "Pontos Fechados",
                          "Lucro Acesso", "Pontos Acessos", "Cadastrado"})
        titulos << QString::fromUtf8(t);
    for (const QString &t : titulos)
        QVERIFY2(strings.contains(QStringLiteral("<t>%1</t>").arg(t)), qPrintable(t));
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"J2\""))); // ten titles in row 2
    QVERIFY(!sheet.contains(QStringLiteral("<c r=\"K2\"")));
    // The rows in grid order: evening 1 (the later date) in row 3, its money as a number.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A3\"[^>]*><v>1</v>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A4\"[^>]*><v>2</v>"))));
    // F is the sixth column, "Lucro Fechados". The value is the plain number 100.5 with a decimal
    // point, without the currency sign or comma seen in the grid.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"F3\"[^>]*><v>100.5</v>"))));
    QVERIFY(strings.contains(QStringLiteral("Salão &amp; &lt;Cia&gt;")));

    // No spreadsheet program: the workbook is written, and the message says so, as every export's.
    m_dialogs->clear();
    m_dialogs->openWithResult = false;
    // This time the name already ends in .xlsx, and the message below must show it unchanged,
    // without a second extension.
    m_dialogs->answer(arquivo);
    QTest::mouseClick(f->BuExcel, Qt::LeftButton);
    QCOMPARE(m_dialogs->calls().size(), 3);
    QCOMPARE(m_dialogs->calls().at(2).kind, QStringLiteral("message"));
    QCOMPARE(m_dialogs->calls().at(2).text, QStringLiteral("O arquivo foi gravado, mas não foi possível abri-lo: ")
                                                + QDir::toNativeSeparators(arquivo));
    QVERIFY(!zipMember(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty());
}

void TestCadKVZ::exportacaoCanceladaOuFalha()
{
    noite(1, QStringLiteral("2024-05-10"), 10, 10050);
    TFrCadKVZ *f = abrir();
    // Cancelled: nothing written or opened.
    QTest::mouseClick(f->BuExcel, Qt::LeftButton);
    // No answer was queued, which the scripted save dialog treats as a cancel, so asking for the
    // name is the only call.
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("save"));

    // A folder that does not exist: a message naming the file, nothing opened.
    m_dialogs->clear();
    QTemporaryDir dir;
    // The folder "nada" is never created inside the temporary one, so the file cannot be written.
    const QString arquivo = dir.filePath(QStringLiteral("nada/KVZ.xlsx"));
    m_dialogs->answer(arquivo);
    QTest::mouseClick(f->BuExcel, Qt::LeftButton);
    QCOMPARE(m_dialogs->calls().size(), 2);
    QCOMPARE(m_dialogs->calls().at(1).kind, QStringLiteral("error"));
    QVERIFY(m_dialogs->calls().at(1).text.contains(QDir::toNativeSeparators(arquivo)));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCadKVZ)
#include "tst_cadkvz.moc"
