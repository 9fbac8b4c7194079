#pragma once

#include "platform/GlobalWindow.h"
#include "sales/ChequeDados.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace platform {
class CurrencyBinding;
class DateMaskEdit;
class FocusHandlers;
class ListModel;
}

class TFrCheque;
extern TFrCheque *FrCheque;

// The customers' cheques: for a customer (or for nobody, "00"), each cheque's bank, agency,
// account and number, value, holder, issue and due dates; the customer's cheques with their
// total. The form holds the one cheque in hand itself (none, new or found).
class TFrCheque : public platform::GlobalWindow<TFrCheque, FrCheque, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCheque(QWidget *parent = nullptr);
    ~TFrCheque() override;

    // "Menu" (the ribbon) or "Cliente" (the customer register, which also sets Cliente and
    // EdCodCli), compared exactly.
    QString QuemChamou;
    // The customer code; becomes Cod_CLI of new cheques (empty: nobody's).
    QString Cliente;

    void FormShow() override;
    // The list and its total; gives the account of the customer's newest cheque, read with them.
    std::optional<financeiro::ContaCheque> AtualizaGrid();
    void EdCodCliEnter();
    bool EdCodCliExit();
    void Localizar1Click();
    void EdBanEnter();
    void EdBanExit();
    void EdnumChqEnter();
    bool EdnumChqExit();
    bool MeDtEmiExit();
    bool MeDtVenctoExit();
    void BuOKClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void DBGrid1DblClick();

    enum class Estado { Nenhum, Novo, Achado };
    Estado estado() const;
    platform::ListModel *lista() const { return m_lista; }

    QLineEdit *EdCodCli;
    QAction *Localizar1;
    QToolButton *BuLocalizar;
    QLineEdit *EdNomeCli;
    QGroupBox *GbCheque;
    QLineEdit *EdBan;
    QLineEdit *EdDescBan;
    QLineEdit *EdAgencia;
    QLineEdit *EdConta;
    QLineEdit *EdnumChq;
    QLineEdit *DBEdit4;
    QLineEdit *EdCorrentista;
    platform::DateMaskEdit *MeDtEmi;
    platform::DateMaskEdit *MeDtVencto;
    QPushButton *BuOK;
    QPushButton *BuCancelar;
    QPushButton *BuExcluir;
    QPushButton *BuFechar;
    QTableView *DBGrid1;
    QLabel *LbTotal;
    QLineEdit *EdTotal;

    void done(int r) override;

private:
    void fecharCheque();
    bool vencimentoValido(QDate &vencimento);

    platform::FocusHandlers *m_focus;
    platform::ListModel *m_lista;
    // The value as loaded: untouched, it gives back the stored four decimals.
    std::unique_ptr<platform::CurrencyBinding> m_valor;
    std::optional<financeiro::Cheque> m_cheque;
    bool m_temCheques = false;
    bool m_vencimentoDeixado = false; // the due date's field was left with this cheque in hand
};
