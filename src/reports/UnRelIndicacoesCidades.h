#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

class TFrRelIndicacoesCidades;
extern TFrRelIndicacoesCidades *FrRelIndicacoesCidades;

// "Relatório de Indicacões por Cidade": the referrals by city and situation, optionally of one
// city and one situation.
class TFrRelIndicacoesCidades
    : public platform::GlobalWindow<TFrRelIndicacoesCidades, FrRelIndicacoesCidades, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrRelIndicacoesCidades(QWidget *parent = nullptr);

    void BuGeralClick();

    QDateEdit *DtInicio;
    QDateEdit *DtFim;
    QComboBox *CbCidade;
    QComboBox *CbSituacao;
    QPushButton *BuGeral;

protected:
    void FormShow() override;
};
