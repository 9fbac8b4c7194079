#pragma once

#include "platform/GlobalWindow.h"
#include "reports/FormMesAno.h"

class TFrReceitaMes;
extern TFrReceitaMes *FrReceitaMes;

// "Receita Mês": the month's profit of direct and wholesale sales and its income entries.
class TFrReceitaMes : public platform::GlobalWindow<TFrReceitaMes, FrReceitaMes, FormMesAno> {
    Q_OBJECT
public:
    explicit TFrReceitaMes(QWidget *parent = nullptr);

    void BuVisualizarClick() override;
};
