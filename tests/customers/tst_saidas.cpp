// A wrong entry never keeps the user in the customer and team registers: after the refused date,
// "Cancelar", "Fechar" and closing the window get out without the message again and store
// nothing; Esc, a move back, still checks.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/UnCliente.h"
#include "customers/UnEquipe.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <memory>

using platform::exec;
using platform::scalar;

namespace {

// Puts the customer and the team register through one scenario: load a stored person, spoil the
// name and the birthday, have the date refused, get out in one of several ways, then come back.
// abrir reduces the two forms to one set of widgets, so the test body hardly needs to know which
// register it drives. The scripted dialogs record the messages, and a query on the table shows
// what was stored.
const QString Recusada = QStringLiteral("A data não é válida!");

// The pointers are borrowed from the open register and are good until cleanup deletes it; hiding
// the window does not end them.
struct Cadastro {
    QDialog *janela;
    QLineEdit *codigo;
    QLineEdit *nome;
    platform::DateMaskEdit *aniversario;
    QPushButton *cancelar; // none in the team register
    QPushButton *fechar;
    QString chave;    // as typed
    QString consulta; // the stored name and birthday
};

} // namespace

class TestSaidas : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dataRecusadaTemSaida_data();
    void dataRecusadaTemSaida();

private:
    Cadastro abrir(const QString &cadastro);
};

void TestSaidas::init()
{
    openData();
    // A fixed time keeps whatever the registers take from this clock independent of the day the
    // test runs.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // Both tables hold the same name and birthday, so one expected text, "Maria 1980-02-01",
    // serves both registers.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, aniver) VALUES (12, 'Maria', '1980-02-01')"));
    exec(QStringLiteral("INSERT INTO Equipe (id, nome, aniver) VALUES ('12-3456789', 'Maria', '1980-02-01')"));
}

void TestSaidas::cleanup()
{
    // A run opens just one of the two registers, so the other pointer must be null here: deleting
    // null does nothing, while a stale pointer would be deleted twice. Both go before the data is
    // closed.
    delete FrCliente;
    delete FrEquipe;
    closeData();
    platform::Clock::reset();
}

Cadastro TestSaidas::abrir(const QString &cadastro)
{
    Cadastro c{};
    if (cadastro == QLatin1String("cliente")) {
        FrCliente = new TFrCliente;
        c = {FrCliente,
             FrCliente->EdCod,
             FrCliente->DBEdit1,
             FrCliente->DtAniver,
             FrCliente->Bucancelar,
             FrCliente->BuFechar,
             QStringLiteral("12"),
             QStringLiteral("SELECT nome || ' ' || aniver FROM Cliente WHERE cod_cli = 12")};
    } else {
        TFrEquipe *f = TFrEquipe::instance(nullptr);
        // The code is typed as bare digits, while the stored id has a hyphen after the second one.
        // With no cancel button the pointer is null, so the test must look before it clicks.
        c = {f,
             f->EdCod,
             f->DBEdit1,
             f->DtAniver,
             nullptr,
             f->BuFechar,
             QStringLiteral("123456789"),
             QStringLiteral("SELECT nome || ' ' || aniver FROM Equipe WHERE id = '12-3456789'")};
    }
    c.janela->show();
    // QVERIFY returns without a value and cannot be used in a function that returns one, hence the
    // plain warning.
    if (!QTest::qWaitForWindowActive(c.janela))
        qWarning("register not active");
    return c;
}

void TestSaidas::dataRecusadaTemSaida_data()
{
    // clang-format off
    QTest::addColumn<QString>("cadastro");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("data");
    // Two registers, three dates and two exits give twelve rows. The dates fail in different ways:
    // 31 February, one digit short, and letters o, l and O in place of digits.
    for (const char *cadastro : {"cliente", "equipe"})
        for (const char *data : {"31021980", "3102198", "31o2l98O"}) {
            QTest::addRow("%s, %s, Fechar", cadastro, data) << cadastro << "fechar" << data;
            QTest::addRow("%s, %s, janela", cadastro, data) << cadastro << "janela" << data;
        }
    QTest::newRow("cliente, Cancelar") << "cliente" << "cancelar" << "31021980";
    QTest::newRow("cliente, Esc then Cancelar") << "cliente" << "esc" << "31021980";
    QTest::newRow("equipe, Esc then Fechar") << "equipe" << "esc" << "31021980";
    // clang-format on
}

void TestSaidas::dataRecusadaTemSaida()
{
    QFETCH(QString, cadastro);
    QFETCH(QString, saida);
    QFETCH(QString, data);
    Cadastro c = abrir(cadastro);
    digitar(c.codigo, c.chave);
    // Leaving the code loads the stored row; the birthday check that follows proves it before
    // anything is spoiled.
    sair(c.codigo);
    QCOMPARE(c.aniversario->text(), QStringLiteral("01/02/1980"));
    // At 70 characters the name is a second wrong entry, and it would show in the table if any
    // exit stored the form.
    digitar(c.nome, QStringLiteral("Outro nome que nao cabe em cinquenta letras, de tao comprido que ficou"));
    digitar(c.aniversario, data);
    sair(c.aniversario);
    QCOMPARE(m_dialogs->texts(), QStringList{Recusada});
    QCOMPARE(QApplication::focusWidget(), c.aniversario);

    // Emptied so that the later comparisons see just the messages of the exit itself.
    m_dialogs->clear();
    if (saida == QLatin1String("esc")) {
        // A move back: checked again, and kept.
        QTest::keyClick(c.aniversario, Qt::Key_Escape);
        QCOMPARE(m_dialogs->texts(), QStringList{Recusada});
        QCOMPARE(QApplication::focusWidget(), c.aniversario);
        m_dialogs->clear();
        // The team register has no cancel button, so its Esc row gets out through BuFechar.
        QTest::mouseClick(c.cancelar ? c.cancelar : c.fechar, Qt::LeftButton);
    } else if (saida == QLatin1String("cancelar")) {
        QTest::mouseClick(c.cancelar, Qt::LeftButton);
    } else if (saida == QLatin1String("fechar")) {
        QTest::mouseClick(c.fechar, Qt::LeftButton);
    } else {
        c.janela->close();
    }
    QCOMPARE(m_dialogs->texts(), QStringList());
    QCOMPARE(scalar(c.consulta).toString(), QStringLiteral("Maria 1980-02-01"));
    // Cancelling leaves the register open on the code field; the other exits hide it. The Esc row
    // of the team register falls in the second branch, because it was closed.
    if (c.cancelar && (saida == QLatin1String("cancelar") || saida == QLatin1String("esc"))) {
        QVERIFY(c.janela->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.codigo);
    } else {
        QVERIFY(!c.janela->isVisible());
        // The same window is shown again, so the widgets in c are still the right ones.
        c.janela->show();
        QVERIFY(QTest::qWaitForWindowActive(c.janela));
    }
    // Back in, the member or customer is as stored and the date checks again when left.
    QCOMPARE(QApplication::focusWidget(), c.codigo);
    digitar(c.codigo, c.chave);
    sair(c.codigo);
    QCOMPARE(c.nome->text(), QStringLiteral("Maria"));
    QCOMPARE(c.aniversario->text(), QStringLiteral("01/02/1980"));
    // Getting out without the message must not switch the check off for good: the same date is
    // refused once more, exactly once.
    digitar(c.aniversario, QStringLiteral("31021980"));
    sair(c.aniversario);
    QCOMPARE(m_dialogs->texts(), QStringList{Recusada});
}

QTEST_MAIN(TestSaidas)
#include "tst_saidas.moc"
