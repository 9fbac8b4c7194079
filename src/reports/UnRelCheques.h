#pragma once

#include "reports/FormVencimentos.h"

#include <QDateTime>

// "Relatório de Cheques ": the customers' cheques due in a window, month by month.
class TFrRelCheques : public FormVencimentos {
    Q_OBJECT
public:
    explicit TFrRelCheques(QWidget *parent = nullptr);
    ~TFrRelCheques() override;

    void BuGeralClick() override;
    // The cheques due from the first to the last date, both whole (their date parts); the
    // reminder of cheques due passes its day as both.
    void ListarCheques(const QDateTime &ini, const QDateTime &fim);
};

extern TFrRelCheques *FrRelCheques;
