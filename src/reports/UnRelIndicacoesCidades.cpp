#include "reports/UnRelIndicacoesCidades.h"

#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosIndicacoes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>

TFrRelIndicacoesCidades *FrRelIndicacoesCidades = nullptr;

namespace {

QComboBox *lista(QWidget *parent, const QString &objectName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(false);
    c->setMinimumWidth(260);
    return c;
}

// The first item means all; every further one keeps its row's code, so two rows of one name can
// both be chosen.
void preencher(QComboBox *combo, const QString &todos, const QString &sql)
{
    combo->clear();
    combo->addItem(todos);
    QSqlQuery q = platform::exec(sql);
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0));
    combo->setCurrentIndex(0);
}

std::optional<int> codigo(const QComboBox *combo)
{
    const QVariant v = combo->currentData();
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

} // namespace

TFrRelIndicacoesCidades::TFrRelIndicacoesCidades(QWidget *parent) : GlobalWindow(parent)
{
    DtInicio = SeletorData(this, QStringLiteral("DtInicio"));
    DtFim = SeletorData(this, QStringLiteral("DtFim"));
    auto *e = new QLabel(QStringLiteral("e"), this);
    CbCidade = lista(this, QStringLiteral("CbCidade"));
    CbSituacao = lista(this, QStringLiteral("CbSituacao"));
    BuGeral = MontarFormSelecao(this, QStringLiteral("FrRelIndicacoesCidades"),
                                QStringLiteral("Relatório de Indicacões por Cidade"),
                                {{QStringLiteral("Recebidas entre"), {DtInicio, e, DtFim}},
                                 {QStringLiteral("Cidade"), {CbCidade}},
                                 {QStringLiteral("Situação"), {CbSituacao}}},
                                {}, {{QStringLiteral("BuGeral"), QStringLiteral("&Imprimir")}})
                  .at(0);
    connect(BuGeral, &QPushButton::clicked, this, &TFrRelIndicacoesCidades::BuGeralClick);
    const QDate hoje = platform::Clock::today();
    DtFim->setDate(hoje);
    DtInicio->setDate(SubtraiMeses(hoje, 1));
    TraduzirForm(this);
}

// Every showing offers all cities and situations again; the dates stay.
void TFrRelIndicacoesCidades::FormShow()
{
    try {
        preencher(CbCidade, QStringLiteral("Todas as Cidades"),
                  QStringLiteral("SELECT COD_CID, nome_cid FROM CIDADE ORDER BY nome_cid COLLATE PTBR, COD_CID"));
        preencher(CbSituacao, QStringLiteral("Todas as Situações"),
                  QStringLiteral("SELECT COD_SIT, desc_sit FROM Situacao ORDER BY COD_SIT"));
    } catch (const platform::DbError &e) {
        platform::showErrorBox(e.message());
    }
    CbCidade->setFocus();
}

void TFrRelIndicacoesCidades::BuGeralClick()
{
    const QDate ini = DtInicio->date();
    const QDate fim = DtFim->date();
    const std::optional<int> cidade = codigo(CbCidade);
    const std::optional<int> situacao = codigo(CbSituacao);
    ExecutarRelatorio(LayoutIndicacoesCidades(), [&] { return LerIndicacoesCidades(ini, fim, cidade, situacao); });
}
