#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace platform {
class ListModel;
}

class TFrRelQuorvaCash;
extern TFrRelQuorvaCash *FrRelQuorvaCash;

// "QuorvaCash": the credit statement of one customer (shown by the sale forms, the code in
// `Tag`) and the printed report of every customer's valid credits (`ImprimirValidos`, the form
// never shown).
class TFrRelQuorvaCash : public platform::GlobalWindow<TFrRelQuorvaCash, FrRelQuorvaCash, QDialog> {
    Q_OBJECT
public:
    explicit TFrRelQuorvaCash(QWidget *parent = nullptr);

    // The code of the customer whose statement is shown; the opener writes it.
    int Tag = 0;

    // The statement of the customer in Tag, shown modally; a code that names no customer shows
    // nothing at all.
    void MostrarExtrato();
    // Fills the window for the customer in Tag: code, name, credits and valid balance. False
    // (and nothing shown) when no customer has the code.
    bool ListarCliente();
    // The credit rows of the customer in EdCod, newest first; none: "Não Encontrou!".
    void ListarQuorvaCash();
    void ImprimirValidos();

    QLineEdit *EdCod;
    QLineEdit *EdNome;
    QTableView *DBGrid1;
    QLineEdit *EdSaldo;
    QPushButton *RzBitBtn1;

private:
    platform::ListModel *m_lista;
};
