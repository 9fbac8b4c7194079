#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

class TFrRelProEntregar;
extern TFrRelProEntregar *FrRelProEntregar;

// "Relatório Produtos para Entregar": the lines still to deliver in a window of planned dates.
class TFrRelProEntregar : public platform::GlobalWindow<TFrRelProEntregar, FrRelProEntregar, QDialog> {
    Q_OBJECT
public:
    explicit TFrRelProEntregar(QWidget *parent = nullptr);

    void BuImprimiClick();

    QDateEdit *DtIni;
    QDateEdit *DtFim;
    QPushButton *BuImprimi;
};
