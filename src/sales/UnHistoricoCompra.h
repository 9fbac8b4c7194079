/*
 * Declares a picker dialog around a grid, its list model and a private list of 64-bit numbers,
 * with one global pointer to the window; the widget and model pointers start null until the
 * implementation creates them.
 */
#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QTableView;

namespace platform {
class ListModel;
}

// "Histórico Compra": earlier purchases; "Ok" hands the chosen order number to FrCompra.
class TFrHistoricoCompra : public QDialog {
    Q_OBJECT
public:
    explicit TFrHistoricoCompra(QWidget *parent = nullptr);
    ~TFrHistoricoCompra() override;

    void FormShow();
    void BuOkClick();

    QTableView *DBGrid1 = nullptr;
    QPushButton *BuOk = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::ListModel *m_lista = nullptr;
    QList<qint64> m_pedidos;
};

extern TFrHistoricoCompra *FrHistoricoCompra;
