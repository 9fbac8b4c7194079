#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QPushButton;

class TFrEstoque;
extern TFrEstoque *FrEstoque;

// "Estoque": the stock's quantities (every product or those at their minimum) and its value.
class TFrEstoque : public platform::GlobalWindow<TFrEstoque, FrEstoque, QDialog> {
    Q_OBJECT
public:
    explicit TFrEstoque(QWidget *parent = nullptr);

    // Set by the opener at every opening: only the products at or below their minimum.
    bool FiltrarEstoque = false;

    void BuGeralClick();
    void BuValCompraClick();

    QPushButton *BuGeral;
    QPushButton *BuValCompra;
};
