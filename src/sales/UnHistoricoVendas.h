#pragma once

#include "platform/GlobalWindow.h"
#include "sales/VendaDados.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QPushButton;
class QTableView;

namespace platform {
class DateMaskEdit;
class ListModel;
}

class TFrHistoricoVenda;
extern TFrHistoricoVenda *FrHistoricoVenda;

// The customer's sale dates with their quantities, as the opening sale form's history check read
// them; "Ok" puts the chosen date into that form's date field.
class TFrHistoricoVenda
    : public platform::GlobalWindow<TFrHistoricoVenda, FrHistoricoVenda, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrHistoricoVenda(QWidget *parent = nullptr);

    // Which sale form opened the picker: 1 the ordinary sale, 2 the long-term sale; the plan sale
    // sets its own. The opener also names its date field, which receives the chosen date.
    int Origem = 0;
    QPointer<platform::DateMaskEdit> CampoData;

    // The rows to list (the picker reads nothing itself).
    void mostrar(const QList<vendas::DiaVendido> &historico);

    void BuOkClick();

    QTableView *DBGrid1;
    QPushButton *BuOk;
    QPushButton *BitBtn1;

protected:
    void FormShow() override;

private:
    platform::ListModel *m_lista;
};
