/*
 * Offers two customer lists, each sent to the shared report routine with its own layout and
 * reader. The anniversaries button uses the same method as outside callers, passing an empty date.
 */
#include "reports/UnRelClientes.h"

#include "data/UnDMQ.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"

#include <QPushButton>

TFrRelClientes *FrRelClientes = nullptr;

TFrRelClientes::TFrRelClientes(QWidget *parent) : GlobalWindow(parent)
{
    const auto botoes = MontarFormRelatorio(this, QStringLiteral("FrRelClientes"),
                                            QStringLiteral("Relatório de Clientes"),
                                            {{QStringLiteral("BuGeral"), QStringLiteral("&Geral")},
                                             {QStringLiteral("buAniversarios"), QStringLiteral("&Aniversarios")}});
    // The buttons are picked by their position in the list above, so a change to its order must be
    // repeated here.
    BuGeral = botoes.at(0);
    buAniversarios = botoes.at(1);
    connect(BuGeral, &QPushButton::clicked, this, &TFrRelClientes::BuGeralClick);
    connect(buAniversarios, &QPushButton::clicked, this, &TFrRelClientes::buAniversariosClick);
    TraduzirForm(this);
}

void TFrRelClientes::BuGeralClick()
{
    ExecutarRelatorio(LayoutClientesGeral(), [] { return LerClientesGeral(); });
}

void TFrRelClientes::buAniversariosClick() { ImprimeAniversario(QString()); }

void TFrRelClientes::ImprimeAniversario(const QString &data)
{
    std::optional<QDate> dia;
    // False ends the method without a preview; an empty text instead passes and leaves `dia`
    // unset, which lists every anniversary.
    if (!LerDataOpcional(data, dia))
        return;
    ExecutarRelatorio(LayoutAniversarios(), [&] { return LerAniversarios(dia); });
}
