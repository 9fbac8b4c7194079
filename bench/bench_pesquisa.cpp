// The search dialog on 20,000 customers: opening it (the rows read once, in name order) and one
// keystroke in the name box (the move to the first name with that start). Goals: opening well
// under 100 ms, a keystroke within one frame (16 ms). Then the rows read and ordered against the
// bare statement that reads them (SQLite's trace, stepped on the sqlite3 API), at 20,000 and
// 80,000 customers: goal within 3 times; opened again with nothing changed: within 0.1 times.

#include "BareSql.h"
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
    void contraOComandoNu();

private:
    void tecla(const QString &c);
    void abrir(int clientes);
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFrPesquisa> m_form;
};

void BenchPesquisa::abrir(int clientes)
{
    cleanupTestCase();
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::Scale scale;
    scale.customers = clientes;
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
    QCOMPARE(m_form->linhas(), clientes);
}

void BenchPesquisa::initTestCase() { abrir(20000); }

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

void BenchPesquisa::contraOComandoNu()
{
    for (const int clientes : {20000, 80000}) {
        if (m_form->linhas() != clientes)
            abrir(clientes);
        std::string sql;
        for (const std::string &s : bareSql::statements([&] { m_form->Atualizar(true); }))
            if (s.find(" ORDER BY ") != std::string::npos)
                sql = s;
        QVERIFY(!sql.empty());
        const bareSql::Pair ler = bareSql::alternating(
            15, [&] { m_form->Atualizar(true); }, [&] { bareSql::run(sql); });
        const QByteArray nome = "search_open_" + QByteArray::number(clientes / 1000) + "k";
        bareSql::ratio(nome.constData(), ler, "rows read and ordered", "bare statement");
        if (clientes == 20000) {
            const bareSql::Pair outra = bareSql::alternating(
                15, [&] { m_form->Atualizar(); }, [&] { bareSql::run(sql); });
            bareSql::ratio("search_reopen_20k", outra, "opened again, nothing changed", "bare statement");
        }
        QCOMPARE(m_form->linhas(), clientes);
    }
}

QTEST_MAIN(BenchPesquisa)
#include "bench_pesquisa.moc"
