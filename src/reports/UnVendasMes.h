#pragma once

#include "reports/FormMesAno.h"

// "Venda do Mês": a month's sale lines by day and customer, with the day and customer totals
// shown per check box.
class TFrRelVendaMes : public FormMesAno {
    Q_OBJECT
public:
    explicit TFrRelVendaMes(QWidget *parent = nullptr);
    ~TFrRelVendaMes() override;

    void BuVisualizarClick() override;

    QCheckBox *CbCliente;
    QCheckBox *CbSomaDia;
};

extern TFrRelVendaMes *FrRelVendaMes;
