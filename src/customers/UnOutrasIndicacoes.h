#pragma once

#include "customers/IndicacaoDados.h"
#include "platform/GlobalWindow.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace platform {
class ListModel;
}

class TFrOutrasIndicacoes;
extern TFrOutrasIndicacoes *FrOutrasIndicacoes;

// The entries that already hold a telephone (the referral form's check): other referrals and
// customers, shown for information.
class TFrOutrasIndicacoes : public platform::GlobalWindow<TFrOutrasIndicacoes, FrOutrasIndicacoes, QDialog> {
    Q_OBJECT
public:
    explicit TFrOutrasIndicacoes(QWidget *parent = nullptr);

    // Fills the grid; the caller sets the caption and shows the window.
    void Mostrar(const QList<OutraIndicacao> &achados);

    QTableView *DBGrid1;
    QPushButton *BuFechar;
    platform::ListModel &lista() { return *m_lista; }

private:
    platform::ListModel *m_lista;
};
