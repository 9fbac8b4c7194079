#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FocusHandlers;
}

// "Vendas para o Cliente": every sale line of one customer by day, with or without the profit.
class TFrRelClienteVendas : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelClienteVendas(QWidget *parent = nullptr);
    ~TFrRelClienteVendas() override;

    // Entering the code starts a new choice; leaving it shows the customer's name, or "Não
    // Encontrou!" and the code again, cleared.
    void EdCodEnter();
    void EdCodExit();
    void Localizar1Click();
    void BuGeralClick();

    QLineEdit *EdCod;
    QLineEdit *EdNome;
    QAction *Localizar1;
    QToolButton *BuLocalizar;
    QCheckBox *CbLucro;
    QPushButton *BuGeral;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::FocusHandlers *m_focus;
};

extern TFrRelClienteVendas *FrRelClienteVendas;
