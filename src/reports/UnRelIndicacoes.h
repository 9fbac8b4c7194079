#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

class TFrRelIndicacoes;
extern TFrRelIndicacoes *FrRelIndicacoes;

// "Relatório de Indicacões": the referrals of the customers presented in a window, by customer.
class TFrRelIndicacoes : public platform::GlobalWindow<TFrRelIndicacoes, FrRelIndicacoes, QDialog> {
    Q_OBJECT
public:
    explicit TFrRelIndicacoes(QWidget *parent = nullptr);

    void BuGeralClick();

    QDateEdit *DtInicio;
    QDateEdit *DtFim;
    QPushButton *BuGeral;
};
