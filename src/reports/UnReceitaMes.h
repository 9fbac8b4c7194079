#pragma once

#include "reports/FormMesAno.h"

// "Receita Mês": the month's profit of direct and wholesale sales and its income entries.
class TFrReceitaMes : public FormMesAno {
    Q_OBJECT
public:
    explicit TFrReceitaMes(QWidget *parent = nullptr);
    ~TFrReceitaMes() override;

    void BuVisualizarClick() override;
};

extern TFrReceitaMes *FrReceitaMes;
