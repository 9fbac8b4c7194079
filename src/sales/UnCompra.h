#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class ListModel;
} // namespace platform

class TFrCompra;
extern TFrCompra *FrCompra;

// "Compra": the distributor's purchases by the supplier's order number, whose lines raise the
// stock. The database work is compras:: (CompraDados).
class TFrCompra : public platform::GlobalWindow<TFrCompra, FrCompra, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCompra(QWidget *parent = nullptr);

    void FormShow() override;
    void EdNpedidoEnter();
    void EdNpedidoExit();
    void BuConfCompraClick();
    void BuExcluirCompraClick();
    void CbProdutoEnter();
    void CbProdutoExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuHistoricoClick();
    void AtualizaGrid();
    void ConfereCompra();

    QString CodCompra;
    int QtdAnterior = 0;

    QLineEdit *EdNpedido = nullptr;
    platform::DateMaskEdit *MkData = nullptr;
    QLineEdit *EdObs = nullptr;
    QPushButton *BuConfCompra = nullptr, *BuExcluirCompra = nullptr;
    QComboBox *CbProduto = nullptr;
    QLineEdit *EdQtd = nullptr, *EDValorCompra = nullptr, *EdTPontos = nullptr, *EdTotalCompra = nullptr;
    QPushButton *BuIncluir = nullptr, *BuExcluir = nullptr, *BuCancelar = nullptr, *BitBtn2 = nullptr;
    QToolButton *BuHistorico = nullptr;
    QTableView *DBGrid1 = nullptr;

protected:
    void done(int r) override;

private:
    enum class Estado { Nenhuma, Nova, Carregada };
    Estado m_compra = Estado::Nenhuma;
    bool m_confirmada = false; // a loaded purchase confirmed again: "Excluir Compra" no longer acts
    int m_codPro = 0;          // the line's product, 0 when none
    bool m_linhaNova = false;
    platform::FocusHandlers *m_focus = nullptr;
    platform::ListModel *m_grade = nullptr;
};
