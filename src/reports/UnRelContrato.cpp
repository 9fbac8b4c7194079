/*
 * Previews contract anniversaries: all of them from the button, or those of one date when a caller
 * passes it.
 */
#include "reports/UnRelContrato.h"

#include "data/UnDMQ.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"

#include <QPushButton>

TFrAniverContrato *FrAniverContrato = nullptr;

TFrAniverContrato::TFrAniverContrato(QWidget *parent) : GlobalWindow(parent)
{
    buAniversarios = MontarFormRelatorio(this, QStringLiteral("FrAniverContrato"),
                                         QStringLiteral("Aniversário de Contrato"),
                                         {{QStringLiteral("buAniversarios"), QStringLiteral("&Aniversarios")}})
                         .at(0);
    connect(buAniversarios, &QPushButton::clicked, this, &TFrAniverContrato::buAniversariosClick);
    TraduzirForm(this);
}

void TFrAniverContrato::buAniversariosClick() { ImprimeAniversarioContrato(QString()); }

void TFrAniverContrato::ImprimeAniversarioContrato(const QString &data)
{
    // Unset means no filter. When set, the whole date goes to the reader and not just day and
    // month, because its year decides which contracts are left out.
    std::optional<QDate> dia;
    if (!LerDataOpcional(data, dia))
        return;
    ExecutarRelatorio(LayoutAniversariosContrato(), [&] { return LerAniversariosContrato(dia); });
}
