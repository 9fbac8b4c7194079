#pragma once

#include "platform/GlobalWindow.h"
#include "sales/UnVendaCLP.h"

class QCheckBox;
class QSpinBox;

class TFrVendaGOLD;
extern TFrVendaGOLD *FrVendaGOLD;

// The monthly plan sale: the long-term sale form where a line is a product for a number of months,
// one line per month planned a month after the previous, 13 and 15 months priced as 12. Only the
// first month may be delivered here; there is no delivery box, no line deletion and no credit.
class TFrVendaGOLD : public platform::GlobalWindow<TFrVendaGOLD, FrVendaGOLD, TFrVendaCLP> {
    Q_OBJECT
public:
    explicit TFrVendaGOLD(QWidget *parent = nullptr);

    void FormShow() override;
    void MkDataEnter() override;
    void CbProdutoExit() override;
    void NeMesesExit();
    void BuIncluirClick() override;
    void AtualizaGrid() override;

    QSpinBox *NeMeses;
    QCheckBox *CbEntregue;
    QTableView *RzDBGrid1;

private:
    // Prices the line started for the months in the box, in view.
    void precificar();

    platform::ListModel *m_meses;
    platform::Currency m_precoBase; // P as the price column holds it
    int m_mesesPrecificados = 1;
};
