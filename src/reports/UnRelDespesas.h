#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

// "Relatório de Despesas": the expenses of a window summed by group, description and origin,
// optionally day by day.
class TFrRelDespesas : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelDespesas(QWidget *parent = nullptr);
    ~TFrRelDespesas() override;

    void BuImprimirClick();
    void ImprimirSemDias();
    void ImprimirDias();

    QDateEdit *DtInicio;
    QDateEdit *DtFim;
    QCheckBox *CbOrigem;
    QCheckBox *CbDias;
    QPushButton *BuImprimir;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void imprimir(bool porDia);
};

extern TFrRelDespesas *FrRelDespesas;
