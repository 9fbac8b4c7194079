/*
 * Asks for a year and previews its income summary. Each showing puts the current year back in the
 * box. The button then parses the text, stops with the not-found message when it gives no year,
 * and otherwise titles the layout and hands it to the shared report routine with the reader.
 */
#include "reports/UnReceitaAno.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFrReceitaAno *FrReceitaAno = nullptr;

TFrReceitaAno::TFrReceitaAno(QWidget *parent) : GlobalWindow(parent)
{
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    EdAno->setMaximumWidth(60);
    BuVisualizar = MontarFormSelecao(this, QStringLiteral("FrReceitaAno"), QStringLiteral("Receita Ano"),
                                     {{QStringLiteral("Ano"), {EdAno}}}, {},
                                     {{QStringLiteral("BuVisualizar"), QStringLiteral("&Visualizar")}})
                       .at(0);
    connect(BuVisualizar, &QPushButton::clicked, this, &TFrReceitaAno::BuVisualizarClick);
    TraduzirForm(this);
}

void TFrReceitaAno::FormShow() { EdAno->setText(QString::number(AnoData(platform::Clock::today()))); }

void TFrReceitaAno::BuVisualizarClick()
{
    const std::optional<int> ano = AnoDigitado(EdAno->text());
    if (!ano) {
        NaoEncontrou();
        return;
    }
    platform::Report r = LayoutReceitaAno();
    // The title carries the text as typed, while the reader gets the parsed number.
    r.setText(QString::fromLatin1(kLbTitulo), TituloAno(QStringLiteral("Resumo do Ano"), EdAno->text()));
    ExecutarRelatorio(r, [&] { return LerReceitaAno(*ano); });
}
