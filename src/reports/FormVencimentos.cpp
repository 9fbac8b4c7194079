/*
 * Builds the two-date window for the due-date reports entirely in the constructor and leaves the
 * printing to the derived form through BuGeralClick; each showing resets both dates.
 */
#include "reports/FormVencimentos.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/KeyboardConvention.h"
#include "reports/RelatorioComum.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

FormVencimentos::FormVencimentos(QWidget *parent, const QString &objectName, const QString &caption) : ShowStep(parent)
{
    DtIni = SeletorData(this, QStringLiteral("DtIni"));
    DtFim = SeletorData(this, QStringLiteral("DtFim"));
    auto *ate = new QLabel(QStringLiteral("Até"), this);
    BuGeral = MontarFormSelecao(this, objectName, caption, {{QStringLiteral("Vencimento de "), {DtIni, ate, DtFim}}},
                                {}, {{QStringLiteral("BuGeral"), QStringLiteral("&Imprimir")}})
                  .at(0);
    // The handler is pure virtual here, so it is called only from the click, when the derived part
    // of the form exists.
    connect(BuGeral, &QPushButton::clicked, this, [this] { BuGeralClick(); });
    platform::KeyboardConvention::install(this);
    TraduzirForm(this);
}

void FormVencimentos::FormShow()
{
    DtIni->setDate(platform::Clock::today());
    DtFim->setDate(platform::Clock::today());
}
