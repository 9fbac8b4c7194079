#pragma once

#include "platform/GlobalWindow.h"
#include "reports/FormVencimentos.h"

#include <QDateTime>

class TFrRelBoletos;
extern TFrRelBoletos *FrRelBoletos;

// "Relatório de Boletos": the collection slips due in a window, of every status, month by month.
class TFrRelBoletos : public platform::GlobalWindow<TFrRelBoletos, FrRelBoletos, FormVencimentos> {
    Q_OBJECT
public:
    explicit TFrRelBoletos(QWidget *parent = nullptr);

    void BuGeralClick() override;
    void ListarBoletos(const QDateTime &ini, const QDateTime &fim);
};
