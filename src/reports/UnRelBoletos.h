#pragma once

#include "reports/FormVencimentos.h"

#include <QDateTime>

// "Relatório de Boletos": the collection slips due in a window, of every status, month by month.
class TFrRelBoletos : public FormVencimentos {
    Q_OBJECT
public:
    explicit TFrRelBoletos(QWidget *parent = nullptr);
    ~TFrRelBoletos() override;

    void BuGeralClick() override;
    void ListarBoletos(const QDateTime &ini, const QDateTime &fim);
};

extern TFrRelBoletos *FrRelBoletos;
