// The search dialog on 20,000 customers: opening it (the rows read once, in name order) and one
// keystroke in the name box (the move to the first name with that start). Goals: opening well
// under 100 ms, a keystroke within one frame (16 ms).

#include "BusyDistributor.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <memory>

class BenchPesquisa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void abrirComVinteMilClientes();
    void teclaNoFimDaLista();
    void teclaNoInicioDaLista();

private:
    void tecla(const QString &c);
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFrPesquisa> m_form;
};

void BenchPesquisa::initTestCase()
{
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::Scale scale;
    scale.sales = 1000; // the customers are what this measures
    BusyDistributor::fill(m_folder->databasePath(), scale);
    DMQ = new TDMQ;
    DMQ->DataModuleCreate();
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    m_form = std::make_unique<TFrPesquisa>();
    m_form->Tabela = QStringLiteral("Cliente");
    m_form->Chave = QStringLiteral("COD_CLI");
    m_form->Nome = QStringLiteral("NOME");
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(m_form->linhas(), 20000);
}

void BenchPesquisa::cleanupTestCase()
{
    m_form.reset();
    m_dialogs.reset();
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset();
}

// What showing the dialog does: read the rows, show the first, focus the name box.
void BenchPesquisa::abrirComVinteMilClientes()
{
    QBENCHMARK {
        m_form->hide();
        m_form->show();
    }
    QCOMPARE(m_form->linhas(), 20000);
    QVERIFY(m_dialogs->calls().isEmpty());
}

// A key accepted and taken back: the search runs for the typed key only.
void BenchPesquisa::tecla(const QString &c)
{
    m_form->EdPesqNome->clear();
    QBENCHMARK {
        typeText(m_form->EdPesqNome, c);
        QTest::keyClick(m_form->EdPesqNome, Qt::Key_Backspace);
    }
    QVERIFY(m_form->EdPesqNome->text().isEmpty());
}

void BenchPesquisa::teclaNoFimDaLista()
{
    // The start of the last name in the list: the search walks the whole list to reach it.
    const int last = m_form->linhas() - 1;
    const QString nome = m_form->GrResultado->model()->index(last, 1).data().toString();
    QVERIFY(m_form->localizar(nome.left(1)) >= 0);
    tecla(nome.left(1));
}

void BenchPesquisa::teclaNoInicioDaLista()
{
    tecla(m_form->GrResultado->model()->index(0, 1).data().toString().left(1));
}

QTEST_MAIN(BenchPesquisa)
#include "bench_pesquisa.moc"
