#pragma once

#include "platform/GlobalWindow.h"
#include "reports/FormMesAno.h"

class TFrRelVendaMes;
extern TFrRelVendaMes *FrRelVendaMes;

// "Venda do Mês": a month's sale lines by day and customer, with the day and customer totals
// shown per check box.
class TFrRelVendaMes : public platform::GlobalWindow<TFrRelVendaMes, FrRelVendaMes, FormMesAno> {
    Q_OBJECT
public:
    explicit TFrRelVendaMes(QWidget *parent = nullptr);

    void BuVisualizarClick() override;

    QCheckBox *CbCliente;
    QCheckBox *CbSomaDia;
};
