#pragma once

#include <QList>
#include <QString>

// A product type as the type lists show it.
struct TipoProduto {
    int codigo = 0;    // cod_tpr
    QString descricao; // desc_tpr
};

// Every product type ordered by description. Needs no form: the product register and the
// call-day register both fill their type lists from it. Throws platform::DbError.
QList<TipoProduto> ListaTipoProduto();
