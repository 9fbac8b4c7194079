#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FocusHandlers;
}

class TFrRelClienteVendas;
extern TFrRelClienteVendas *FrRelClienteVendas;

// "Vendas para o Cliente": every sale line of one customer by day, with or without the profit.
class TFrRelClienteVendas
    : public platform::GlobalWindow<TFrRelClienteVendas, FrRelClienteVendas, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrRelClienteVendas(QWidget *parent = nullptr);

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
    void FormShow() override;

private:
    platform::FocusHandlers *m_focus;
};
