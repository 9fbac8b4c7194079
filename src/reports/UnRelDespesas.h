#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

class TFrRelDespesas;
extern TFrRelDespesas *FrRelDespesas;

// "Relatório de Despesas": the expenses of a window summed by group, description and origin,
// optionally day by day.
class TFrRelDespesas : public platform::GlobalWindow<TFrRelDespesas, FrRelDespesas, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrRelDespesas(QWidget *parent = nullptr);

    void BuImprimirClick();
    void ImprimirSemDias();
    void ImprimirDias();

    QDateEdit *DtInicio;
    QDateEdit *DtFim;
    QCheckBox *CbOrigem;
    QCheckBox *CbDias;
    QPushButton *BuImprimir;

protected:
    void FormShow() override;

private:
    void imprimir(bool porDia);
};
