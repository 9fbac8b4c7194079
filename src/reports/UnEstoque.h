#pragma once

#include <QDialog>

class QPushButton;

// "Estoque": the stock's quantities (every product or those at their minimum) and its value.
class TFrEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TFrEstoque(QWidget *parent = nullptr);
    ~TFrEstoque() override;

    // Set by the opener at every opening: only the products at or below their minimum.
    bool FiltrarEstoque = false;

    void BuGeralClick();
    void BuValCompraClick();

    QPushButton *BuGeral;
    QPushButton *BuValCompra;
};

extern TFrEstoque *FrEstoque;
