#pragma once

#include "platform/GlobalWindow.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class CurrencyBinding;
class FocusHandlers;
}

class TFrMovimento;
extern TFrMovimento *FrMovimento;

// The income entries: for an account and a day, the month and year the income counts for, its
// value and its points. The form holds the one entry in hand itself (none, new or loaded).
class TFrMovimento : public platform::GlobalWindow<TFrMovimento, FrMovimento, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrMovimento(QWidget *parent = nullptr);
    ~TFrMovimento() override;

    void FormShow() override;
    void ListaContas();
    void ListaMeses();
    void CbContaEnter();
    void CbContaExit();
    void DtMovChange();
    void BuOkClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuNovaContaClick();

    enum class Entrada { Nenhuma, Nova, Carregada };
    Entrada entrada() const { return m_entrada; }

    QDateEdit *DtMov;
    QComboBox *CbConta;
    QToolButton *BuNovaConta;
    QComboBox *CbMes;
    QLineEdit *EdAno;
    QLineEdit *EdValor;
    QLineEdit *EdVolume;
    QPushButton *BuOk;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;

    void done(int r) override;

private:
    void fecharEntrada();
    void voltarAConta();

    void limparValores();

    platform::FocusHandlers *m_focus;
    // Value and points as loaded: an untouched field gives back the stored four decimals.
    std::unique_ptr<platform::CurrencyBinding> m_valor, m_pontos;
    Entrada m_entrada = Entrada::Nenhuma;
    int m_codCon = 0;
    QDate m_data;
};
