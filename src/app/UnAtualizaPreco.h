/*
 * Declares the price dialog, whose widgets are created once by the constructor while the reference
 * product and the list are loaded by FormShow. The private helpers present the eight price boxes
 * as two parallel rows that loops pair by index.
 */
#pragma once

#include "app/AtualizaPrecoDados.h"
#include "platform/GlobalWindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform {
class MemTable;
}

class TFrAtualizaPreco;
extern TFrAtualizaPreco *FrAtualizaPreco;

// "Atualiza Preço": every product's four prices raised in the proportion of a reference
// product's new prices, previewed in a grid, then written.
class TFrAtualizaPreco : public platform::GlobalWindow<TFrAtualizaPreco, FrAtualizaPreco, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrAtualizaPreco(QWidget *parent = nullptr);

    void FormShow() override;
    void ListarProdutos();
    void BuVisualizarClick();
    void VisualizarAtualizacao();
    void BuSalvarClick();
    void BuCancelarClick();
    void BuFecharClick();

    QLabel *LbDescProduto = nullptr;
    QLineEdit *CeAntFinal = nullptr, *CeAnt25 = nullptr, *CeAnt42 = nullptr, *CeAnt50 = nullptr;
    QLineEdit *CeNovoFinal = nullptr, *CeNovo25 = nullptr, *CeNovo42 = nullptr, *CeNovo50 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BuVisualizar = nullptr, *BuSalvar = nullptr, *BuCancelar = nullptr, *BuFechar = nullptr;
    // Owned by the dialog as its Qt parent; it holds the listed rows and later the previewed ones
    // that are saved.
    platform::MemTable *CdPro = nullptr;

private:
    // Returns the boxes in the order of the price labels; novos() has to keep the same order.
    QList<QLineEdit *> antigos() const { return {CeAntFinal, CeAnt25, CeAnt42, CeAnt50}; }
    QList<QLineEdit *> novos() const { return {CeNovoFinal, CeNovo25, CeNovo42, CeNovo50}; }
    // Empty when no reference product was found; test it before use.
    std::optional<ProdutoReferencia> m_referencia;
};
