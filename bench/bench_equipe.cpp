// The organisation tree and the club-evening list on ten years of a busy distributor: the tree of
// 150 and of 5,000 members read with one statement, built, expanded and shown; the evening list
// and its seven totals refreshed on 1,000 evenings.

#include "BusyBench.h"

#include "customers/EquipeDados.h"
#include "customers/KVZDados.h"
#include "customers/UnCadKVZ.h"
#include "customers/UnTreeOrganizacao.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using platform::exec;

class BenchEquipe : public QObject {
    Q_OBJECT
private slots:
    void organizacao_data();
    void organizacao();
    void arvoreNaJanela_data();
    void arvoreNaJanela();
    void listaKVZ();

private:
    void abrir(int equipe);
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    int m_equipe = -1;
};

// The busy distributor with `equipe` team members, kept for the rows that ask the same size.
void BenchEquipe::abrir(int equipe)
{
    if (m_equipe == equipe)
        return;
    delete DMQ;
    DMQ = nullptr;
    m_folder.reset(); // its end resets the program folder: before the next one is made
    m_folder = std::make_unique<TempProgramFolder>();
    BusyDistributor::Scale scale;
    scale.team = equipe;
    BusyDistributor::openCurrent(*m_folder, scale);
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    m_equipe = equipe;
}

void BenchEquipe::organizacao_data()
{
    QTest::addColumn<int>("equipe");
    QTest::newRow("150 members") << 150;
    QTest::newRow("5,000 members") << 5000;
}

void BenchEquipe::organizacao()
{
    QFETCH(int, equipe);
    abrir(equipe);
    qsizetype n = 0;
    QBENCHMARK {
        n = LerOrganizacao(DMQ->QrConfig.id()).size();
    }
    QCOMPARE(n, equipe);
}

void BenchEquipe::arvoreNaJanela_data() { organizacao_data(); }

// Listar as the window runs it when shown: the statement, the items, every node expanded, and
// the window painted.
void BenchEquipe::arvoreNaJanela()
{
    QFETCH(int, equipe);
    abrir(equipe);
    TFrListaTreeEquipe f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QBENCHMARK {
        f.Listar();
        f.tv->repaint();
    }
    QCOMPARE(f.LbTotal->text(), QStringLiteral("Total de distribuidores: %1").arg(equipe));
}

void BenchEquipe::listaKVZ()
{
    abrir(150);
    {
        platform::Transaction t;
        exec(QStringLiteral("DELETE FROM KVZ"));
        for (int i = 1; i <= 1000; ++i)
            exec(QStringLiteral("INSERT INTO KVZ (COD_KVZ, LOCAL_KVZ, DATA_KVZ, CONVIDADOS_KVZ, CLIENTES_KVZ, "
                                "NUTRI_LUCRO_FECHADO, NUTRI_PONTOS_FECHADO, NUTRI_LUCRO_ACESSO, NUTRI_PONTOS_ACESSO, "
                                "DATACAD_KVZ, OBS_KVZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {i, QStringLiteral("Clube %1").arg(i % 17), QDate(2015, 1, 1).addDays(i * 3).toString(Qt::ISODate),
                  10 + i % 20, i % 7, qlonglong(1234500 + i), qlonglong(250000 + i), qlonglong(99900), qlonglong(50000),
                  QStringLiteral("2015-01-01"), QStringLiteral("Noite de apresentação")});
        t.commit();
    }
    TFrCadKVZ f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QBENCHMARK {
        LerListaKVZ(*f.CdListaKVZ);
    }
    QCOMPARE(f.total(QStringLiteral("TotalKVZ"))->text(), QStringLiteral("1000"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BenchEquipe b;
    const int rc = QTest::qExec(&b, argc, argv);
    delete DMQ;
    DMQ = nullptr;
    return rc;
}

#include "bench_equipe.moc"
