#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace platform {
class MemTable;
}

class TFrPedidos;
extern TFrPedidos *FrPedidos;

// "Pedidos": the order to the supplier, built from every product's stock and what customers wait
// for, typed, totalled, printed, saved to an order file and opened again. Nothing of it is
// written to the database. Its messages are shown as written.
class TFrPedidos : public platform::GlobalWindow<TFrPedidos, FrPedidos, QDialog> {
    Q_OBJECT
public:
    explicit TFrPedidos(QWidget *parent = nullptr);

    void BuNovoClick();
    void BuSalvarClick();
    void RzBitBtn3Click(); // "Abrir Pedido Salvo"
    void RzBitBtn1Click(); // "Visualizar"
    void CbListarChange();

    QTableView *DBGrid1 = nullptr;
    QLineEdit *EdDias = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    QComboBox *CbListar = nullptr;
    QPushButton *BuNovo = nullptr, *BuSalvar = nullptr, *RzBitBtn3 = nullptr, *RzBitBtn1 = nullptr,
                *RzBitBtn2 = nullptr;
    platform::MemTable *CdPedido = nullptr;

protected:
    void done(int r) override;

private:
    void mostrarTotais();
    QSortFilterProxyModel *m_vista = nullptr;
    bool m_listado = false; // built or opened: "Visualizar" has something to print
};
