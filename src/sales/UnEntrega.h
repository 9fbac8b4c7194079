#pragma once

#include "platform/GlobalWindow.h"
#include "sales/VendaDados.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QPushButton;
class QTableView;

namespace platform {
class DateMaskEdit;
class ListModel;
}

class TFrEntregarProduto;
extern TFrEntregarProduto *FrEntregarProduto;

// The deliveries: the sales with lines planned on or before a day and not delivered yet (one row
// per sale and planned date), the lines of the chosen row, marked delivered on a date (the stock
// leaves then), and the long-term sale opened on that sale to change its lines.
class TFrEntregarProduto : public platform::GlobalWindow<TFrEntregarProduto, FrEntregarProduto, QDialog> {
    Q_OBJECT
public:
    explicit TFrEntregarProduto(QWidget *parent = nullptr);

    // Fills the customer list for `dia` (the main window passes its reminder date) and the lines of
    // its first row; "Não Encontrou!" when nothing is due.
    void ListaCliente(const QDate &dia);
    // The lines of the current customer row; the action buttons follow whether there are any.
    void ListaProdutos();
    void AtualizaProdutos() { ListaProdutos(); }
    void AtualizaProdutosEntrege();
    void BuAtualizarClick();
    void BuAlterarClick();

    QTableView *DBGridClientes;
    QTableView *DBGridProdutos;
    platform::DateMaskEdit *MkData;
    QPushButton *BuAtualizar;
    QPushButton *BuAlterar;
    QPushButton *BuFechar;

    const QList<vendas::EntregaCliente> &clientes() const { return m_clientes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const vendas::EntregaCliente *atual() const;
    void habilitar(bool sim);

    platform::ListModel *m_listaClientes;
    platform::ListModel *m_listaProdutos;
    QList<vendas::EntregaCliente> m_clientes;
};
