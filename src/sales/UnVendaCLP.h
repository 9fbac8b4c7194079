#pragma once

#include "platform/GlobalWindow.h"
#include "sales/VendaTela.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QTabWidget;
class QTableView;

class TFrVendaCLP;
extern TFrVendaCLP *FrVendaCLP;

// The long-term sale: the customer's sale of a day with lines per product and planned date, which
// leave the stock only when they get a delivery date (here or in the deliveries window). Mode 1
// (Origem 1) opens a customer's sale of a day; mode 2 (Origem 2, from the deliveries window) an
// existing sale (the opener sets CodVenda) with its planned date fixed. The plan sale
// (TFrVendaGOLD) is this form with its differences. The handlers call VendaDados, each write one
// transaction.
class TFrVendaCLP : public platform::GlobalWindow<TFrVendaCLP, FrVendaCLP, vendas::tela::TelaVenda> {
    Q_OBJECT
public:
    explicit TFrVendaCLP(QWidget *parent = nullptr);

    int Origem = 1;

    void FormShow() override;
    void MkDataEnter() override;
    void BuConfVendaClick() override;
    void BuHistoricoClick() override;
    void DtPrevisaoEnter();
    void CbProdutoExit() override;
    bool MeEntregaExit();
    void BuIncluirClick() override;
    void BuExcluirClick() override;
    void DBGrid2KeyUp();
    void AtualizaGrid() override;
    void HabitaDesabilitaBotao(bool habilita);

    QComboBox *DbCbTipoVenda;
    QDateEdit *DtPrevisao;
    platform::DateMaskEdit *MeEntrega = nullptr; // none in the plan sale
    QTabWidget *RzPageControl1;
    QTableView *DBGrid2;
    QTableView *DBGrid1;

protected:
    // The plan sale builds the same form without the delivery box, the line "Excluir", the
    // Delete key and the credit; its grid of lines runs oldest first.
    TFrVendaCLP(QWidget *parent, bool plano);

    void limparLinha() override;
    void focarDepoisDaLinha();
    // Reads the product chosen and its price, and the line of the sale, product and planned date.
    bool lerProdutoPrevisto(std::optional<vendas::Linha> &salva);
    // The line's row wants a place in the line-entry grid (the plan adds its months box).
    QGridLayout *m_linhaLayout;
    QList<QWidget *> m_entrada; // HabitaDesabilitaBotao's controls and labels

    const bool m_plano;
    platform::ListModel *m_linhas;
    QList<vendas::LinhaPrevista> m_linhasGrade;

    QDate m_previsaoLinha;    // the planned date the line was started with (the delivery box
                              // shows whether a loaded line was delivered; the data functions
                              // read that again from the stored row)
    QString m_entregaAvisada; // the delivery text the leave step already refused

private:
    void montar();
};
