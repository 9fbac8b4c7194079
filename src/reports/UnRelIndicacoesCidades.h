#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

// "Relatório de Indicacões por Cidade": the referrals by city and situation, optionally of one
// city and one situation.
class TFrRelIndicacoesCidades : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelIndicacoesCidades(QWidget *parent = nullptr);
    ~TFrRelIndicacoesCidades() override;

    void BuGeralClick();

    QDateEdit *DtInicio;
    QDateEdit *DtFim;
    QComboBox *CbCidade;
    QComboBox *CbSituacao;
    QPushButton *BuGeral;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrRelIndicacoesCidades *FrRelIndicacoesCidades;
