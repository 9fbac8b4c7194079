/*
 * Tests two ways to list e-mail addresses: a memo with the customers' addresses joined into one
 * text, and a grid of customers or team members that can be written to an xlsx workbook. Each test
 * opens the data under a fixed clock, stores people, shows one of the two forms and clicks its
 * buttons. The dialogs are scripted: a test queues the answer before the click and then reads the
 * recorded calls, clearing the record between steps so that the counts stay exact.
 */
#include "DataModuleTest.h"
#include "Pessoas.h"
#include "TestSupport.h"
#include "ZipRead.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ListModel.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ListaEmail.h"
#include "reports/UnEmailExcel.h"
#include "reports/UnRelMail.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace platform;

namespace {

// Takes a QVariant so that a missing address can be NULL, which QVariant() writes, as well as a
// blank text.
void email(int cod, const QVariant &endereco)
{
    exec(QStringLiteral("UPDATE Cliente SET email = ? WHERE cod_cli = ?"), {endereco, cod});
}

// Two customers share an address, one stores it in capitals, one with blanks around it, one
// has none and one a blank one; two team members, one without an address.
void enderecos()
{
    Transaction t;
    pessoas::cliente(1, QStringLiteral("Zé Açaí"));
    pessoas::cliente(2, QStringLiteral("Ana"));
    pessoas::cliente(3, QStringLiteral("Bia"));
    pessoas::cliente(4, QStringLiteral("Caio"));
    pessoas::cliente(5, QStringLiteral("Ana"));
    pessoas::cliente(6, QStringLiteral("Duda"));
    email(1, QStringLiteral("ze@acai.br"));
    email(2, QStringLiteral("ana@x.br"));
    email(3, QStringLiteral("ANA@X.BR"));
    email(4, QVariant());
    email(5, QStringLiteral(" ana@x.br "));
    email(6, QStringLiteral("   "));
    pessoas::membro(QStringLiteral("11-0000001"), QStringLiteral("Carla Souza"));
    pessoas::membro(QStringLiteral("11-0000002"), QStringLiteral("Bento"));
    // pessoas::membro() gives a new member an address, as Carla's in listas() shows, so Bento's
    // has to be removed.
    exec(QStringLiteral("UPDATE Equipe SET email = NULL WHERE id = '11-0000002'"));
    t.commit();
}

QStringList grade(const QTableView *v)
{
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << v->model()->index(r, 0).data().toString() + QLatin1Char('|') + v->model()->index(r, 1).data().toString();
    return out;
}

} // namespace

class TestEmail : public DataModuleTest {
    Q_OBJECT

private slots:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
        openData();
    }
    void cleanup()
    {
        // The forms go before the data is closed. A test makes one of the two, so the other
        // pointer must be null for its delete to do nothing.
        delete FrMail;
        delete FREmailExcel;
        closeData();
        Clock::reset();
    }

    // Case ignored, blanks kept apart (then trimmed), empty ones skipped; the memo selected.
    void memo()
    {
        enderecos();
        FrMail = new TFrMail;
        FrMail->show();
        QCOMPARE(FrMail->windowTitle(), QStringLiteral("Listar E-mail"));
        // Customers 2 and 3 merge into one entry. Customer 5's blanks make it a different text
        // when duplicates are dropped, and it is trimmed only afterwards, hence the second equal
        // entry. Customers 4 and 6 give nothing, and Carla is missing because she is a team
        // member.
        QCOMPARE(FrMail->MmMail->toPlainText(), QStringLiteral("ana@x.br ; ana@x.br ; ze@acai.br"));
        QCOMPARE(FrMail->MmMail->textCursor().selectedText(), FrMail->MmMail->toPlainText());
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    void memoSemEnderecos()
    {
        FrMail = new TFrMail;
        FrMail->show();
        // With no customer at all, showing the form already brings the message; the later click,
        // with a customer whose address is NULL, brings none and leaves the memo empty.
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
        QVERIFY(FrMail->MmMail->toPlainText().isEmpty());
        m_dialogs->clear();
        pessoas::cliente(1, QStringLiteral("Sem"));
        email(1, QVariant());
        QTest::mouseClick(FrMail->RzBitBtn1, Qt::LeftButton);
        QVERIFY(m_dialogs->calls().isEmpty());
        QVERIFY(FrMail->MmMail->toPlainText().isEmpty());
    }

    // The grid: customers with an address by name then code, namesakes both; all of them
    // unchecked; the team; an empty list leaves "Excel" off.
    void listas()
    {
        enderecos();
        FREmailExcel = new TFREmailExcel;
        FREmailExcel->show();
        QCOMPARE(FREmailExcel->GroupBox1->title(), QStringLiteral("Lista de Clientes"));
        QCOMPARE(FREmailExcel->QrListaEmail->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome "));
        QCOMPARE(FREmailExcel->QrListaEmail->headerData(1, Qt::Horizontal).toString(), QStringLiteral("E-mail"));
        // The grid shows addresses as stored, with their blanks and capitals, and does not merge
        // equal ones. The two Anas come in the order of their codes, 2 and 5.
        QCOMPARE(grade(FREmailExcel->DBGrid1),
                 (QStringList{"Ana|ana@x.br", "Ana| ana@x.br ", "Bia|ANA@X.BR", "Zé Açaí|ze@acai.br"}));
        QVERIFY(FREmailExcel->BuExcel->isEnabled());
        FREmailExcel->CbSomenteComEmail->setChecked(false);
        QTest::mouseClick(FREmailExcel->BuClientes, Qt::LeftButton);
        QCOMPARE(grade(FREmailExcel->DBGrid1).size(), 6);
        QVERIFY(grade(FREmailExcel->DBGrid1).contains(QStringLiteral("Caio|")));
        // The check box is still off, so Bento appears without an address.
        QTest::mouseClick(FREmailExcel->BuDistribuidor, Qt::LeftButton);
        QCOMPARE(FREmailExcel->GroupBox1->title(), QStringLiteral("Lista de Distribuidores"));
        QCOMPARE(grade(FREmailExcel->DBGrid1), (QStringList{"Bento|", "Carla Souza|carla@equipe.br"}));
        exec(QStringLiteral("DELETE FROM Equipe"));
        QTest::mouseClick(FREmailExcel->BuDistribuidor, Qt::LeftButton);
        QVERIFY(!FREmailExcel->BuExcel->isEnabled());
    }

    // An address of white space only (a tab, a line break) is no address, in the memo and in
    // the grid with "Somente com E-mail", for customers and team members alike.
    void enderecoSoDeEspacosBrancos()
    {
        pessoas::cliente(1, QStringLiteral("Eva"));
        pessoas::cliente(2, QStringLiteral("Gil"));
        pessoas::cliente(3, QStringLiteral("Ivo"));
        // SQLite's TRIM() removes only spaces unless told otherwise, so tabs and line breaks need
        // handling of their own for these addresses to count as empty.
        email(1, QStringLiteral("\t"));
        email(2, QStringLiteral(" \t\r\n"));
        email(3, QStringLiteral("\tivo@x.br"));
        pessoas::membro(QStringLiteral("11-0000001"), QStringLiteral("Carla Souza"));
        // The compiler turns the escape into a real tab inside the SQL text; SQLite itself knows
        // no such escape.
        exec(QStringLiteral("UPDATE Equipe SET email = '\t'"));
        QCOMPARE(ListarEmails(), QStringLiteral("ivo@x.br"));
        // The first argument picks the team instead of the customers, the second keeps only people
        // with an address. The tab stays in the result here, while ListarEmails() has trimmed it.
        QCOMPARE(LerListaEmail(false, true),
                 (QList<QVariantList>{{QStringLiteral("Ivo"), QStringLiteral("\tivo@x.br")}}));
        QCOMPARE(LerListaEmail(false, false).size(), 3);
        QVERIFY(LerListaEmail(true, true).isEmpty());
        FREmailExcel = new TFREmailExcel;
        FREmailExcel->show();
        QCOMPARE(grade(FREmailExcel->DBGrid1), QStringList{"Ivo|\tivo@x.br"});
        QTest::mouseClick(FREmailExcel->BuDistribuidor, Qt::LeftButton);
        QVERIFY(!FREmailExcel->BuExcel->isEnabled());
    }

    // The workbook read back; a cancelled dialog writes nothing; ".xlsx" added; the open goes
    // through the dialogs and its failure names the file.
    void excel()
    {
        enderecos();
        QTemporaryDir dir;
        FREmailExcel = new TFREmailExcel;
        FREmailExcel->show();
        // With the box off Caio is listed too, fourth by name; two rows stand above the list, so
        // he lands in row 6, which is checked below.
        FREmailExcel->CbSomenteComEmail->setChecked(false);
        QTest::mouseClick(FREmailExcel->BuClientes, Qt::LeftButton);

        m_dialogs->clear();
        // A null string stands for a cancelled file dialog; that one question is all that may be
        // recorded.
        m_dialogs->answer(QString());
        QTest::mouseClick(FREmailExcel->BuExcel, Qt::LeftButton);
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(m_dialogs->calls().size(), 1);

        const QString path = dir.filePath(QStringLiteral("Clientes.xlsx"));
        m_dialogs->clear();
        m_dialogs->answer(dir.filePath(QStringLiteral("Clientes")));
        QTest::mouseClick(FREmailExcel->BuExcel, Qt::LeftButton);
        // The file question, then the request to open the finished workbook, whose path has the
        // ending the answer lacked.
        QCOMPARE(m_dialogs->calls().size(), 2);
        QCOMPARE(m_dialogs->calls().at(1).kind, QStringLiteral("openWith"));
        QCOMPARE(m_dialogs->calls().at(1).text, path);
        // An xlsx file is a zip: the sheet holds numbers and indexes, while the texts are in
        // sharedStrings.xml.
        const QString sheet = QString::fromUtf8(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString strings = QString::fromUtf8(zipMember(path, QStringLiteral("xl/sharedStrings.xml")));
        // A date cell stores a day number: 1 January 2026 is 46023, and 165 days later is 46188,
        // the day set in init().
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A1\"[^>]*><v>46188")))); // 15/06/2026
        for (const char *s : {">Nome </t>", ">E-mail</t>", ">Zé Açaí</t>", ">ze@acai.br</t>"})
            QVERIFY2(strings.contains(QString::fromUtf8(s)), s);
        // Caio (row 6) has no address: a blank cell, not a text.
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B6\"[^>]*/>"))));
        QVERIFY(sheet.contains(QStringLiteral("<oddHeader>Balancete Plano de Contas</oddHeader>")));
        // In a sheet footer this code prints the page number; its ampersand is escaped in the XML.
        QVERIFY(sheet.contains(QStringLiteral("<oddFooter>&amp;P</oddFooter>")));

        m_dialogs->clear();
        // The write succeeds and only the open fails, so the user gets a message that the file
        // exists, not an error.
        m_dialogs->openWithResult = false;
        m_dialogs->answer(path);
        QTest::mouseClick(FREmailExcel->BuExcel, Qt::LeftButton);
        QCOMPARE(m_dialogs->calls().last().kind, QStringLiteral("message"));
        QCOMPARE(m_dialogs->texts().last(), QStringLiteral("O arquivo foi gravado, mas não foi possível abri-lo: ")
                                                + QDir::toNativeSeparators(path));
    }

    // A workbook that cannot be written whole (a text too long for a cell) leaves the old file
    // as it was and names it in the error box.
    void falhaNaGravacao()
    {
        enderecos();
        // A cell in an xlsx sheet holds at most 32,767 characters, so 40,000 make the write fail.
        email(1, QString(40000, QLatin1Char('x')));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lista.xlsx"));
        QVERIFY(writeFileBytes(path, "old"));
        FREmailExcel = new TFREmailExcel;
        FREmailExcel->show();
        m_dialogs->clear();
        m_dialogs->answer(path);
        QTest::mouseClick(FREmailExcel->BuExcel, Qt::LeftButton);
        QCOMPARE(readFileBytes(path), QByteArray("old"));
        QCOMPARE(m_dialogs->calls().size(), 2);
        QCOMPARE(m_dialogs->calls().at(1).kind, QStringLiteral("error"));
        QVERIFY(m_dialogs->calls().at(1).text.contains(QDir::toNativeSeparators(path)));
        // No partly written or temporary file stays beside the old one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lista.xlsx")});
    }
};

QTEST_MAIN(TestEmail)
#include "tst_email.moc"
