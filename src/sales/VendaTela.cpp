#include "sales/VendaTela.h"

#include "data/Mensagem.h"
#include "data/TextoMoeda.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/ListModel.h"
#include "platform/TrimBlanks.h"
#include "sales/VendaDados.h"

#include <QLabel>
#include <QLineEdit>

using platform::Currency;

namespace vendas::tela {

QString simples(Currency v) { return platform::formatNumber(QStringLiteral("0.00"), v); }
QString valor(Currency v) { return platform::formatNumber(QStringLiteral("#,0.00;(#,0.00)"), v); }
QString total(Currency v) { return platform::formatNumber(QStringLiteral("#,0.00"), v); }

QLabel *rotulo(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

bool tentar(const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (const ErroVenda &e) {
        Mensagem(e.message());
    } catch (const platform::DbError &e) {
        platform::showErrorBox(e.message());
    }
    return false;
}

void Cobrado::mostrar(Currency v)
{
    m_valor = v;
    m_texto = valor(v);
    m_edit->setText(m_texto);
}

void Cobrado::limpar()
{
    m_edit->clear();
    m_valor = Currency();
    m_texto.clear();
}

std::optional<Currency> Cobrado::lido() const
{
    const QString texto = m_edit->text();
    if (texto == m_texto)
        return m_valor;
    const QString limpo = platform::trimBlanks(texto);
    if (limpo.isEmpty())
        return Currency();
    const std::optional<Currency> v = Currency::parse(limpo);
    if (!v || *v < Currency())
        return std::nullopt;
    return v;
}

Currency MostrarSaldo(const QString &codCli, QLabel *rotulo, QLineEdit *caixa)
{
    Currency saldo;
    tentar([&] { saldo = SaldoCredito(codCli); });
    const bool mostra = saldo > Currency();
    caixa->setText(mostra ? textoMoeda(saldo) : QString());
    caixa->setVisible(mostra);
    rotulo->setVisible(mostra);
    return saldo;
}

void ColunasItens(platform::ListModel *grade, bool comCodigo)
{
    const auto money = [](const QVariant &v) { return valor(Currency::fromVariantOrZero(v)); };
    const auto pontos = [](const QVariant &v) { return platform::formatNumber(QStringLiteral("#,0.00"), v.toDouble()); };
    QList<platform::ListModel::Column> colunas{{QStringLiteral("Qtd"), 40, {}},
                                               {QStringLiteral("Produto"), 260, {}},
                                               {QStringLiteral("Pontos"), 60, pontos},
                                               {QStringLiteral("Valor"), 80, money}};
    if (comCodigo)
        colunas.append({QStringLiteral("Código"), 50, {}});
    grade->setColumns(colunas);
}

void MostrarItens(const QString &codVenda, platform::ListModel *grade, QLineEdit *lucro, QLineEdit *pontos,
                  QLineEdit *valorTotal)
{
    QList<ItemGrade> itens;
    if (!codVenda.isEmpty())
        tentar([&] { itens = ItensDaVenda(codVenda.toInt()); });
    QList<QVariantList> rows;
    for (const ItemGrade &i : std::as_const(itens))
        rows.append({i.qtd, i.produto, i.pontos, i.totVenda.toVariant(), i.codPro});
    grade->setRows(rows);
    const Totais t = TotaisDaVenda(itens);
    lucro->setText(total(t.lucro));
    pontos->setText(platform::formatNumber(QStringLiteral("#,0.00"), t.pontos));
    valorTotal->setText(total(t.valor));
}

} // namespace vendas::tela
