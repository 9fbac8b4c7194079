#pragma once

#include "platform/Currency.h"
#include "sales/VendaDados.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace vendas::tela {
class Cobrado;
}

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class ListModel;
}

// The ordinary sale: the customer's sale of a day, found or created, and its lines, which leave
// the stock as each is saved. The handlers gather the widgets' values and call the sales' database
// functions (VendaDados), each write one transaction; the form then shows what the database holds.
class TFrVendaExterno : public QDialog {
    Q_OBJECT
public:
    explicit TFrVendaExterno(QWidget *parent = nullptr);
    ~TFrVendaExterno() override;

    // FrVendaExterno, created on first use.
    static TFrVendaExterno *instance();

    // Opens the customer's credit statement; the main window assigns it (the statement belongs to
    // the reports, which this layer cannot reach). LbQuorvaCashClick calls it when set.
    static inline std::function<void(int codCli)> AbrirExtratoQuorvaCash;

    QString Cliente;    // written by the opener
    QString CodVenda;   // id_ven of the loaded sale
    int QtdAnterior = 0;

    void FormShow();
    void MkDataEnter();
    void MkDataExit();
    void BuConfVendaClick();
    void BuExcluirVendaClick();
    void BuHistoricoClick();
    void CbProdutoEnter();
    void CbProdutoExit();
    void EdQtdExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void DBGrid1KeyUp();
    void LbQuorvaCashClick();
    void ListaQuorvacash();
    void DescontarQuorvaCash();
    void AtualizaGrid();
    void ConfereVendas();

    platform::DateMaskEdit *MkData;
    QComboBox *DBLookupComboBox2;
    QPushButton *BuConfVenda;
    QPushButton *BuExcluirVenda;
    QToolButton *BuHistorico;
    QComboBox *CbProduto;
    QLineEdit *EdQtd;
    QLineEdit *EDValorCompra;
    QLineEdit *EDValorVenda;
    QLineEdit *EdLucro;
    QLineEdit *EdValorCobrado;
    QLabel *LbQuorvaCash;
    QLineEdit *EdQuorvaCash;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BitBtn2;
    QTableView *DBGrid1;
    QLineEdit *EdTotal;
    QLineEdit *EdTPontos;
    QLineEdit *EdTotalVenda;

    // For tests and the pickers: the history the last check read, the credit balance, the credit
    // the line being entered uses and the sale confirmed as new since the form was shown.
    const QList<vendas::DiaVendido> &historico() const { return m_historico; }
    platform::Currency saldo() const { return m_saldo; }
    platform::Currency creditoUsado() const { return m_creditoUsado; }
    std::optional<int> novaVenda() const { return m_novaVenda; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Cabecalho { Nenhum, Novo, Existente };
    enum class Linha { Nenhuma, Nova, Existente };

    void limparLinha();
    // "Qtd" and "Cobrado" with their labels: open while a product is chosen for the line, shut
    // (disabled) from entering the product list until then and once the line is written or dropped.
    void linhaEditavel(bool editavel);
    void iniciarLinha(); // the product step of CbProdutoExit
    void limparTotais();
    void mostrarCobrado(platform::Currency valor);
    std::optional<platform::Currency> cobradoDigitado();
    int tipoVendaAtual() const;
    void FormClose();

    platform::FocusHandlers *m_focus;
    platform::ListModel *m_grade;
    QList<vendas::DiaVendido> m_historico;

    platform::Currency m_saldo;
    platform::Currency m_creditoUsado;
    std::optional<int> m_novaVenda;

    Cabecalho m_cabecalho = Cabecalho::Nenhum;
    bool m_cabecalhoConfirmado = false; // an existing header saved again by the confirm button
    QDate m_data;

    Linha m_linha = Linha::Nenhuma;
    int m_codPro = 0;
    vendas::PrecoLinha m_preco;
    platform::Currency m_qcLinha;        // credit a saved line already spent
    std::unique_ptr<vendas::tela::Cobrado> m_cobrado; // exact "Cobrado" as last set by the form
    QList<QWidget *> m_linhaEditavel;
};

extern TFrVendaExterno *FrVendaExterno;
