#pragma once

#include "platform/Currency.h"
#include "sales/VendaDados.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class ListModel;
}

namespace vendas::tela {
class Cobrado;
}

// The long-term sale: the customer's sale of a day with lines per product and planned date, which
// leave the stock only when they get a delivery date (here or in the deliveries window). Mode 1
// (Origem 1) opens a customer's sale of a day; mode 2 (Origem 2, from the deliveries window) an
// existing sale with its planned date fixed. The plan sale (TFrVendaGOLD) is this form with its
// differences. The handlers call VendaDados, each write one transaction.
class TFrVendaCLP : public QDialog {
    Q_OBJECT
public:
    explicit TFrVendaCLP(QWidget *parent = nullptr);
    ~TFrVendaCLP() override;

    // FrVendaCLP, created on first use.
    static TFrVendaCLP *instance();

    QString Cliente;   // written by the opener
    QString CodVenda;  // id_ven of the loaded sale (set by the opener in mode 2)
    int QtdAnterior = 0;
    int Origem = 1;

    virtual void FormShow();
    virtual void MkDataEnter();
    void MkDataExit();
    void BuConfVendaClick();
    void BuExcluirVendaClick();
    void BuHistoricoClick();
    void DtPrevisaoEnter();
    void CbProdutoEnter();
    virtual void CbProdutoExit();
    void EdQtdExit();
    bool MeEntregaExit();
    virtual void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void DBGrid2KeyUp();
    void LbQuorvaCashClick();
    void ListaQuorvacash();
    void DescontarQuorvaCash();
    virtual void AtualizaGrid();
    void ConfereVendas();
    void HabitaDesabilitaBotao(bool habilita);

    platform::DateMaskEdit *MkData;
    QComboBox *DbCbTipoVenda;
    QPushButton *BuConfVenda;
    QPushButton *BuExcluirVenda;
    QToolButton *BuHistorico;
    QDateEdit *DtPrevisao;
    QComboBox *CbProduto;
    QLineEdit *EdQtd;
    QLineEdit *EDValorCompra;
    QLineEdit *EDValorVenda;
    QLineEdit *EdLucro;
    QLineEdit *EdValorCobrado;
    platform::DateMaskEdit *MeEntrega = nullptr; // none in the plan sale
    QLabel *LbQuorvaCash = nullptr;              // none in the plan sale
    QLineEdit *EdQuorvaCash = nullptr;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir = nullptr;            // none in the plan sale
    QPushButton *BuCancelar;
    QPushButton *BitBtn2;
    QTabWidget *RzPageControl1;
    QTableView *DBGrid2;
    QTableView *DBGrid1;
    QLineEdit *EdTotal;
    QLineEdit *EdTPontos;
    QLineEdit *EdTotalVenda;

    // For tests: the credit balance, the credit the line uses, the sale confirmed as new since the
    // form was shown, the history the last check read.
    platform::Currency saldo() const { return m_saldo; }
    platform::Currency creditoUsado() const { return m_creditoUsado; }
    std::optional<int> novaVenda() const { return m_novaVenda; }
    const QList<vendas::DiaVendido> &historico() const { return m_historico; }

    void done(int r) override;

protected:
    enum class Cabecalho { Nenhum, Novo, Existente };
    enum class Linha { Nenhuma, Nova, Existente };

    // The plan sale builds the same form without the delivery box, the line "Excluir", the
    // Delete key and the credit; its grid of lines runs oldest first.
    TFrVendaCLP(QWidget *parent, bool plano);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void limparLinha();
    int tipoVendaAtual() const;
    void mostrarTipo(int tipo);
    void focarDepoisDaLinha();
    // Reads the product chosen and its price, and the line of the sale, product and planned date.
    bool lerProduto(std::optional<vendas::Linha> &salva);
    void mostrarPreco();
    // The line's row wants a place in the line-entry grid (the plan adds its months box).
    QGridLayout *m_linhaLayout;
    QList<QWidget *> m_entrada; // HabitaDesabilitaBotao's controls and labels

    const bool m_plano;
    platform::FocusHandlers *m_focus;
    platform::ListModel *m_linhas;
    platform::ListModel *m_grade;
    QList<vendas::DiaVendido> m_historico;
    QList<vendas::LinhaPrevista> m_linhasGrade;

    platform::Currency m_saldo;
    platform::Currency m_creditoUsado;
    std::optional<int> m_novaVenda;

    Cabecalho m_cabecalho = Cabecalho::Nenhum;
    bool m_cabecalhoConfirmado = false;
    QDate m_data;

    Linha m_linha = Linha::Nenhuma;
    int m_codPro = 0;
    QDate m_previsaoLinha;       // the planned date the line was started with (the delivery box
                                 // shows whether a loaded line was delivered; the data functions
                                 // read that again from the stored row)
    vendas::PrecoLinha m_preco;
    platform::Currency m_qcLinha;
    std::unique_ptr<vendas::tela::Cobrado> m_cobrado;
    QString m_entregaAvisada;    // the delivery text the leave step already refused

private:
    void montar();
    void FormClose();
};

extern TFrVendaCLP *FrVendaCLP;
