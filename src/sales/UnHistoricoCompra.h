/*
 * Declares a list dialog with one grid, two buttons, a list model and a separate list of 64-bit
 * numbers beside it; the widget and model pointers start as null, so nothing may go through them
 * before they are assigned.
 */
#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTableView;

namespace platform {
class ListModel;
}

class TFrHistoricoCompra;
extern TFrHistoricoCompra *FrHistoricoCompra;

// "Histórico Compra": earlier purchases; "Ok" hands the chosen order number to FrCompra.
class TFrHistoricoCompra
    : public platform::GlobalWindow<TFrHistoricoCompra, FrHistoricoCompra, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrHistoricoCompra(QWidget *parent = nullptr);

    void FormShow() override;
    void BuOkClick();

    QTableView *DBGrid1 = nullptr;
    QPushButton *BuOk = nullptr, *BitBtn1 = nullptr;

private:
    platform::ListModel *m_lista = nullptr;
    QList<qint64> m_pedidos;
};
