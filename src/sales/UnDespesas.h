#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace platform {
class CurrencyBinding;
class FocusHandlers;
class ListModel;
}

class TFrDespesas;
extern TFrDespesas *FrDespesas;

// The day's expenses: each with a description, an origin and a value; the form lists the day's
// expenses newest first and holds the one expense in hand itself (none, new or loaded).
class TFrDespesas : public platform::GlobalWindow<TFrDespesas, FrDespesas, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrDespesas(QWidget *parent = nullptr);
    ~TFrDespesas() override;

    void FormShow() override;
    void ListaContas();
    void ListaOrigem();
    void ListaDespesas();
    void DtMovExit();
    void BuNovaDespesaClick();
    void DBGrid1DblClick();
    void BuOkClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuNovaContaClick();
    void BuNovaOrigemClick();

    enum class Despesa { Nenhuma, Nova, Carregada };
    Despesa despesa() const { return m_despesa; }
    platform::ListModel *lista() const { return m_lista; }

    QDateEdit *DtMov;
    QComboBox *DBLookupComboBox1; // cod_his
    QToolButton *BuNovaConta;
    QLineEdit *DBEdit1;           // Valor
    QComboBox *DBLookupComboBox2; // COD_ORI
    QToolButton *BuNovaOrigem;
    QPushButton *BuOk;
    QPushButton *BuNovaDespesa;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;
    QTableView *DBGrid1;

    void done(int r) override;

private:
    void abrir(Despesa d);
    void depoisDeGravar();

    platform::FocusHandlers *m_focus;
    platform::ListModel *m_lista;
    // The value as loaded: untouched, it gives back the stored four decimals.
    std::unique_ptr<platform::CurrencyBinding> m_valor;
    Despesa m_despesa = Despesa::Nenhuma;
    qint64 m_id = 0;
};
