#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class DateMaskEdit;
class FieldBinder;
class FocusHandlers;
}

class TFrAtualizarDOC;
extern TFrAtualizarDOC *FrAtualizarDOC;

// "Detalhes do DOC": edits or settles the slip that is current in the slip window's list, on a
// copy of its row. The amount is shown without the addition and stored with the addition as it
// stands on "OK"; any other way out stores nothing.
class TFrAtualizarDOC : public platform::GlobalWindow<TFrAtualizarDOC, FrAtualizarDOC, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrAtualizarDOC(QWidget *parent = nullptr);
    ~TFrAtualizarDOC() override;

    // In: 3 to pay ("Pagou"), 2 to edit ("Editar"). Out: 1 saved, 0 closed without saving.
    int Tag = 0;
    // The slip to open, set by the opener.
    qint64 IdDOC = 0;

    void FormShow() override;
    void CalcularTotal();
    void BuOkClick();
    void BuCancelarClick();
    void BuFecharClick();

    QComboBox *CbSituacao = nullptr;
    QLineEdit *RzDBEdNossoNumero = nullptr;
    platform::DateMaskEdit *DtVencimento = nullptr;
    QLineEdit *EdValorCobrado = nullptr;
    QLineEdit *EdAcrescimo = nullptr;
    QLineEdit *EdTotalDOC = nullptr;
    platform::DateMaskEdit *DtPagamento = nullptr;
    QLineEdit *EdValorPago = nullptr;
    QLineEdit *EdParcela = nullptr;
    QLineEdit *EdTotalParcelas = nullptr;
    QLineEdit *RzDBEdit1 = nullptr;
    QPushButton *BuOk = nullptr;
    QPushButton *BuCancelar = nullptr;
    QPushButton *BuFechar = nullptr;

private:
    platform::FieldBinder *m_binder = nullptr;
    platform::FocusHandlers *m_focus = nullptr;
    std::optional<qint64> m_nossoNumeroAnterior;
};
