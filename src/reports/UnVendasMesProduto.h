#pragma once

#include "reports/FormMesAno.h"

// "Venda do Mês" by product: a month's lines summed per product, grouped by product type.
class TFrRelVendaMesProduto : public FormMesAno {
    Q_OBJECT
public:
    explicit TFrRelVendaMesProduto(QWidget *parent = nullptr);
    ~TFrRelVendaMesProduto() override;

    void BuVisualizarClick() override;
};

extern TFrRelVendaMesProduto *FrRelVendaMesProduto;
