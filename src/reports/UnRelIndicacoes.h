#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

// "Relatório de Indicacões": the referrals of the customers presented in a window, by customer.
class TFrRelIndicacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelIndicacoes(QWidget *parent = nullptr);
    ~TFrRelIndicacoes() override;

    void BuGeralClick();

    QDateEdit *DtInicio;
    QDateEdit *DtFim;
    QPushButton *BuGeral;
};

extern TFrRelIndicacoes *FrRelIndicacoes;
