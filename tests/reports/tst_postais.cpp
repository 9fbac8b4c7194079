#include "DataModuleTest.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "customers/DiasLigacao.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/Etiquetas.h"
#include "reports/ListasPessoas.h"
#include "reports/UnRelPostais.h"

#include <QtTest>

#include <memory>

using namespace platform;
using relatorios::linhas;
using relatorios::textos;

namespace {

const QDate kDia(2026, 6, 15);

QString antes(int dias) { return platform::isoDate(kDia.addDays(-dias)); }

// Day 60 has a postcard for each product type, with texts of their own; day 7's text is empty
// and day 14's NULL. Ana bought both types 60 days ago (two lines of type 1), the two Maria
// Silva are namesakes; the others bought a day off, or on a day without a postcard.
void postais()
{
    Transaction t;
    exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = NULL"));
    exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = 'Postal interno 60' WHERE dia = 60 AND cod_tpr = 1"));
    exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = 'Postal externo 60' WHERE dia = 60 AND cod_tpr = 2"));
    exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = '' WHERE dia = 7"));
    pessoas::cliente(1, QStringLiteral("Ana"));
    pessoas::cliente(2, QStringLiteral("Maria Silva"));
    pessoas::cliente(3, QStringLiteral("Maria Silva"));
    pessoas::cliente(4, QStringLiteral("Bruno"));
    pessoas::cliente(5, QStringLiteral("Carlos"));
    pessoas::cliente(6, QStringLiteral("Dora"));
    pessoas::cliente(7, QStringLiteral("Eva"));
    exec(QStringLiteral("UPDATE Cliente SET endereco = 'Rua A, 1 ', bairro = NULL, cep = '01000-000', "
                        "cidade = 'São Paulo', uf = 'SP' WHERE cod_cli = 1"));
    pessoas::produto(10, QStringLiteral("Shake"), 1);
    pessoas::produto(11, QStringLiteral("Chá"), 1);
    pessoas::produto(20, QStringLiteral("Creme"), 2);
    const struct {
        int venda, cliente, dias;
        QList<int> produtos;
    } vendas[] = {{1, 1, 60, {10, 11, 20}}, {2, 2, 60, {10}}, {3, 3, 60, {11}}, {4, 4, 61, {10}},
                  {5, 5, 59, {10}},         {6, 6, 7, {10}},  {7, 7, 14, {10}}};
    for (const auto &v : vendas) {
        pessoas::venda(v.venda, v.cliente, antes(v.dias));
        for (int p : v.produtos)
            pessoas::linha(v.venda, p, 1);
    }
    t.commit();
}

// The postcard texts and names as the preview prints them, in order.
QStringList entradas(const ReportDocument &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QString &t : textos(doc, p))
            if (t.startsWith(QStringLiteral("Postal")) || t == QStringLiteral("Ana")
                || t.startsWith(QStringLiteral("Maria")) || t.contains(QStringLiteral("São Paulo")))
                out << t;
    return out;
}

} // namespace

class TestPostais : public DataModuleTest {
    Q_OBJECT

private slots:
    void init()
    {
        openData();
        relatorios::distribuidorDeTeste();
        postais();
    }
    void cleanup()
    {
        delete FrRelPostais;
        closeData();
    }

    // Exactly 60 days, a postcard text, each type under its own text, namesakes apart, one entry
    // however many lines; the count is the entries printed.
    void lista()
    {
        FrRelPostais = new TFrRelPostais;
        FrRelPostais->Visualizar(QDateTime(kDia, QTime(17, 45)));
        QCOMPARE(m_dialogs->previews.size(), 1);
        const ReportDocument &doc = m_dialogs->previews.first();
        QCOMPARE(doc.documentName(), QStringLiteral("Relatório de Postais"));
        QVERIFY(textos(doc, 0).contains(QStringLiteral("Relatório de Postais - 15/06/2026")));
        QVERIFY(textos(doc, 0).contains(QStringLiteral("123456789 - Distribuidora Teste")));
        const QString endereco = QStringLiteral("Rua A, 1   01000-000 - São Paulo / SP");
        QCOMPARE(entradas(doc), (QStringList{"Postal interno 60", "Ana", endereco, "Maria Silva", "Maria Silva",
                                             "Postal externo 60", "Ana", endereco}));
        for (const char *fora : {"Bruno", "Carlos", "Dora", "Eva", "Shake"})
            QVERIFY2(!textos(doc, 0).contains(QString::fromUtf8(fora)), fora);
        QCOMPARE(ContarPostais(kDia), 4);
        QCOMPARE(linhas(LerPostais(kDia), {"dias", "cod_tpr", "cod_cli"}).size(), 5);
    }

    // The list reads only the columns it prints and breaks on; laid out over every column of the
    // call-day rule, it prints the same.
    void somenteColunasImpressas()
    {
        QSqlQuery q = exec(QStringLiteral("SELECT *, COALESCE(endereco, '') || ' ' || COALESCE(bairro, '') || ' ' || "
                                          "COALESCE(cep, '') || ' - ' || COALESCE(cidade, '') || ' / ' || "
                                          "COALESCE(uf, '') AS Endereco FROM (")
                               + LigacoesDoDiaSql()
                               + QStringLiteral(
                                   ") WHERE postal = 1 ORDER BY dias, cod_tpr, nome COLLATE PTBR, cod_cli, "
                                   "desc_tpv, DESC_PRO"),
                           LigacoesDoDiaParametros(kDia));
        const ReportData todas = ReportData::fromQuery(q);
        const ReportData lidas = LerPostais(kDia);
        QVERIFY(lidas.columns().size() < todas.columns().size());
        QCOMPARE(lidas.rowCount(), todas.rowCount());
        QCOMPARE(layoutReport(LayoutPostais(kDia), lidas).dump(), layoutReport(LayoutPostais(kDia), todas).dump());
    }

    // Converted files store sales with a time of day: one at "2025-03-31 23:30:00" is due on its
    // 28th day, 28 April, in the list, its count, the labels, the calls and their count; two timed
    // sales of one customer on that day count once.
    void vendaComHoraNoSeuDia()
    {
        exec(QStringLiteral("UPDATE DiaLigacao SET NomePostal = 'Postal 28' WHERE dia = 28 AND cod_tpr = 1"));
        pessoas::venda(30, 1, QStringLiteral("2025-03-31 23:30:00"));
        pessoas::linha(30, 10, 1);
        pessoas::venda(31, 1, QStringLiteral("2025-03-31 08:00:00"));
        pessoas::linha(31, 11, 1);
        const QDate dia(2025, 4, 28);
        QCOMPARE(linhas(LerPostais(dia), {"dias", "cod_cli", "nome"}), (QStringList{"28|1|Ana", "28|1|Ana"}));
        QCOMPARE(ContarPostais(dia), 1);
        QCOMPARE(linhas(LerEtiquetasPostais(dia), {"Nome"}), QStringList{"Ana"});
        QCOMPARE(linhas(LerLigacoes(dia), {"dias", "data", "DESC_PRO"}),
                 (QStringList{"28|2025-03-31|Chá", "28|2025-03-31|Shake"}));
        QCOMPARE(ContarLigacoes(dia), 1);
        FrRelPostais = new TFrRelPostais;
        FrRelPostais->Visualizar(QDateTime(dia, QTime(9, 0)));
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(entradas(m_dialogs->previews.first()),
                 (QStringList{"Postal 28", "Ana", "Rua A, 1   01000-000 - São Paulo / SP"}));
        // Neither the day before nor the day after.
        for (const QDate &fora : {dia.addDays(-1), dia.addDays(1)}) {
            QCOMPARE(ContarPostais(fora), 0);
            QCOMPARE(ContarLigacoes(fora), 0);
        }
    }

    void nenhum()
    {
        FrRelPostais = new TFrRelPostais;
        FrRelPostais->Visualizar(QDateTime(kDia.addDays(2), QTime()));
        QVERIFY(m_dialogs->previews.isEmpty());
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
        QCOMPARE(ContarPostais(kDia.addDays(2)), 0);
    }
};

QTEST_MAIN(TestPostais)
#include "tst_postais.moc"
