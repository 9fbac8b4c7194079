#pragma once

// What the three sale forms show alike: the money formats of their boxes, the "Cobrado" box that
// keeps the exact amount the form set, the credit balance, the per-product grid with its totals,
// and the one way a handler reports a refused input or a database error.

#include "platform/Currency.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace platform {
class ListModel;
}

namespace vendas::tela {

// "0.00", " ,0.00;(,0.00)" and "#,0.00" as the boxes show them.
QString simples(platform::Currency v);
QString valor(platform::Currency v);
QString total(platform::Currency v);

QLabel *rotulo(QWidget *parent, const QString &text, QWidget *buddy);

// Runs an action and shows its failure: a refused input (ErroVenda) in the plain box, a database
// error in the error box. False when it failed. Defined in VendaTela.cpp for the callers' lambdas.
bool tentar(const std::function<void()> &f);

// The "Cobrado" box: the form's exact amount while the box still shows it, else what the user
// typed, as typed (a stored four-decimal Venda or a typed amount is never rounded again).
class Cobrado {
public:
    explicit Cobrado(QLineEdit *edit) : m_edit(edit) {}
    void mostrar(platform::Currency v);
    void limpar();
    // Nothing for a text that is no amount or is negative; an empty box is 0.
    std::optional<platform::Currency> lido() const;

private:
    QLineEdit *m_edit;
    platform::Currency m_valor;
    QString m_texto;
};

// The customer's credit balance as the sale forms show it: the box and its label visible only for
// a balance above 0. Gives the balance (0 while the feature is off).
platform::Currency MostrarSaldo(const QString &codCli, QLabel *rotulo, QLineEdit *caixa);

// The per-product grid: "Qtd", "Produto", "Pontos", "Valor" (and the product code when `comCodigo`).
void ColunasItens(platform::ListModel *grade, bool comCodigo);
// Fills it with the sale's lines per product and the three total boxes (an empty key: nothing).
void MostrarItens(const QString &codVenda, platform::ListModel *grade, QLineEdit *lucro, QLineEdit *pontos,
                  QLineEdit *valorTotal);

} // namespace vendas::tela
