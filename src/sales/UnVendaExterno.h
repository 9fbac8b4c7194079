#pragma once

#include "platform/GlobalWindow.h"
#include "sales/VendaTela.h"

class QComboBox;
class QTableView;

class TFrVendaExterno;
extern TFrVendaExterno *FrVendaExterno;

// The ordinary sale: the customer's sale of a day, found or created, and its lines, which leave
// the stock as each is saved. The handlers gather the widgets' values and call the sales' database
// functions (VendaDados), each write one transaction; the form then shows what the database holds.
class TFrVendaExterno : public platform::GlobalWindow<TFrVendaExterno, FrVendaExterno, vendas::tela::TelaVenda> {
    Q_OBJECT
public:
    explicit TFrVendaExterno(QWidget *parent = nullptr);

    void FormShow() override;
    void MkDataEnter() override;
    void BuConfVendaClick() override;
    void BuHistoricoClick() override;
    void CbProdutoExit() override;
    void BuIncluirClick() override;
    void BuExcluirClick() override;
    void DBGrid1KeyUp();
    void AtualizaGrid() override;

    QComboBox *DBLookupComboBox2;
    QTableView *DBGrid1;

private:
    void limparLinha() override;
    // "Qtd" and "Cobrado" with their labels: open while a product is chosen for the line, shut
    // (disabled) from entering the product list until then and once the line is written or dropped.
    void linhaEditavel(bool editavel);
    void iniciarLinha(); // the product step of CbProdutoExit
};
