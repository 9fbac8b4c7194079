#pragma once

#include "platform/GlobalWindow.h"
#include "reports/FormVencimentos.h"

#include <QDateTime>

class TFrRelCheques;
extern TFrRelCheques *FrRelCheques;

// "Relatório de Cheques ": the customers' cheques due in a window, month by month.
class TFrRelCheques : public platform::GlobalWindow<TFrRelCheques, FrRelCheques, FormVencimentos> {
    Q_OBJECT
public:
    explicit TFrRelCheques(QWidget *parent = nullptr);

    void BuGeralClick() override;
    // The cheques due from the first to the last date, both whole (their date parts); the
    // reminder of cheques due passes its day as both.
    void ListarCheques(const QDateTime &ini, const QDateTime &fim);
};
