/*
 * Previews the referrals received between two dates, narrowed to one city, one situation, both or
 * neither. The dates are set once at construction, whereas the two combos are refilled on every
 * showing. The helpers preencher and codigo work as a pair: the first stores each row's code as
 * item data, the second reads it back as the filter for the report.
 */
#include "reports/UnRelIndicacoesCidades.h"

#include "customers/IndicacaoDados.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/ShowError.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosIndicacoes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TFrRelIndicacoesCidades *FrRelIndicacoesCidades = nullptr;

namespace {

QComboBox *lista(QWidget *parent, const QString &objectName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    // With no free text, the choice is one of the listed items, so its code can be read back.
    c->setEditable(false);
    c->setMinimumWidth(260);
    return c;
}

// The first item means all; every further one keeps its row's code, so two rows of one name can
// both be chosen.
void preencher(QComboBox *combo, const QString &todos, const QList<QPair<QVariant, QString>> &itens)
{
    combo->clear();
    // Added without data on purpose: that is how codigo tells it from a real row.
    combo->addItem(todos);
    for (const auto &[codigo, texto] : itens)
        combo->addItem(texto, codigo);
    combo->setCurrentIndex(0);
}

std::optional<int> codigo(const QComboBox *combo)
{
    const QVariant v = combo->currentData();
    // Missing data becomes an empty optional, meaning no filter; a combo with no items gives the
    // same. A stored code of 0 is valid data and still filters.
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
    // Each list is read before its combo is cleared, so a failed read leaves the old items in
    // place. If the cities fail, the situations are not refreshed either, and the focus is still
    // set below.
    platform::runOrShowError([&] {
        preencher(CbCidade, QStringLiteral("Todas as Cidades"), ListaCidades());
        preencher(CbSituacao, QStringLiteral("Todas as Situações"), ListaSituacoes());
    });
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
