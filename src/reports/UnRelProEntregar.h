#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

// "Relatório Produtos para Entregar": the lines still to deliver in a window of planned dates.
class TFrRelProEntregar : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelProEntregar(QWidget *parent = nullptr);
    ~TFrRelProEntregar() override;

    void BuImprimiClick();

    QDateEdit *DtIni;
    QDateEdit *DtFim;
    QPushButton *BuImprimi;
};

extern TFrRelProEntregar *FrRelProEntregar;
