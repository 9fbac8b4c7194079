#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace platform {
class FocusHandlers;
class ListModel;
class RegisterController;
}

class TFrIndicacao;
extern TFrIndicacao *FrIndicacao;

// The referrals one customer gave, numbered within that customer, with the telephone check
// against other referrals and customers; a saved referral can be turned into a customer.
class TFrIndicacao : public platform::GlobalWindow<TFrIndicacao, FrIndicacao, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrIndicacao(QWidget *parent = nullptr);

    // The referring customer's code, set by the opener.
    QString CodigoCli;
    // Set at every showing ("COD_CLI", "nome", "INDICACAO").
    QString Codigo, Descricao, Tabela;
    // The result: 0, or the number of the referral to turn into a customer.
    int Tag = 0;

    void FormShow() override;
    void ListaIndicacoes();
    void ListaSituacao();
    void ListaCidades();
    void EdOrdemEnter();
    void EdOrdemExit();
    void DBLookupComboBoxCidadesExit();
    void DBEdit2Exit();
    void BuIncluirClick();
    void BuExcluirClick();
    void DBGrid1DblClick();
    void BuClienteClick();
    void BuNovoClick();
    void BuCadSituacoesClick();
    void BuCancelarClick();

    QLineEdit *EdOrdem;
    QLineEdit *EdNome;
    QLineEdit *DBEdit2; // TELEFONE
    QLineEdit *DBEdit1; // OBS
    QLineEdit *DBEdit3; // Celular
    QLineEdit *DBEdit4; // Endereco
    QComboBox *DBLookupComboBoxCidades;
    QToolButton *BuNovo;
    QComboBox *DBLookupComboBoxSituacao;
    QToolButton *BuCadSituacoes;
    QTableView *DBGrid1;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir;
    QPushButton *BuCliente;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;

    platform::RegisterController &registro() { return *m_reg; }
    platform::ListModel &lista() { return *m_lista; }
    // The city a new referral starts with: the one chosen last in this run (0 at first).
    int ultimaCidade() const { return m_ultimaCidade; }

    void done(int r) override;

private:
    void voltarAoNumero();

    platform::FocusHandlers *m_focus;
    platform::RegisterController *m_reg;
    platform::ListModel *m_lista;
    int m_ultimaCidade = 0;
};
