#pragma once

#include "platform/GlobalWindow.h"
#include "reports/FormMesAno.h"

class TFrRelVendaMesProduto;
extern TFrRelVendaMesProduto *FrRelVendaMesProduto;

// "Venda do Mês" by product: a month's lines summed per product, grouped by product type.
class TFrRelVendaMesProduto : public platform::GlobalWindow<TFrRelVendaMesProduto, FrRelVendaMesProduto, FormMesAno> {
    Q_OBJECT
public:
    explicit TFrRelVendaMesProduto(QWidget *parent = nullptr);

    void BuVisualizarClick() override;
};
