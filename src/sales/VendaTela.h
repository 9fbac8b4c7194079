#pragma once

// What the three sale forms show alike: the money formats of their boxes, the "Cobrado" box that
// keeps the exact amount the form set, the credit balance, the per-product grid with its totals,
// the one way a handler reports a refused input or a database error, and the form they share
// (TelaVenda): the day's sale header, the line of one product and the closing credit.

#include "platform/Currency.h"
#include "platform/GlobalWindow.h"
#include "sales/VendaDados.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class ListModel;
}

namespace vendas::tela {

// "0.00", " ,0.00;(,0.00)" and "#,0.00" as the boxes show them.
QString simples(platform::Currency v);
QString valor(platform::Currency v);
QString total(platform::Currency v);

// Runs an action and shows its failure: a refused input (ErroVenda) in the plain box, a database
// error as every window shows it (platform::runOrShowError). False when it failed.
bool executarOuAvisar(const std::function<void()> &f);

// The "Cobrado" box: the form's exact amount while the box still shows it, else what the user
// typed, as typed (a stored four-decimal Venda or a typed amount is never rounded again).
class Cobrado {
public:
    explicit Cobrado(QLineEdit *edit) : m_edit(edit) {}
    void mostrar(platform::Currency v);
    void limpar();
    // Nothing for a text that is no amount or is negative; an empty box is 0.
    std::optional<platform::Currency> lido() const;

private:
    QLineEdit *m_edit;
    platform::Currency m_valor;
    QString m_texto;
};

// The customer's credit balance as the sale forms show it: the box and its label visible only for
// a balance above 0. Gives the balance (0 while the feature is off).
platform::Currency MostrarSaldo(const QString &codCli, QLabel *rotulo, QLineEdit *caixa);

// The per-product grid: "Qtd", "Produto", "Pontos", "Valor" (and the product code when `comCodigo`).
void ColunasItens(platform::ListModel *grade, bool comCodigo);
// Fills it with the sale's lines per product and the three total boxes (an empty key: nothing).
void MostrarItens(const QString &codVenda, platform::ListModel *grade, QLineEdit *lucro, QLineEdit *pontos,
                  QLineEdit *valorTotal);

// What the ordinary and the long-term sale (and the plan sale built on it) do alike: the day's sale
// of the customer found or reserved, confirmed or deleted; the line of one product priced, checked
// and written; the customer's credit; the history check; the closing credit. Each form builds its
// own widgets with the builders below, in its own order, and keeps its differences in its handlers.
class TelaVenda : public platform::ShowStep<QDialog> {
    Q_OBJECT
public:
    // Opens the customer's credit statement; the main window assigns it (the statement belongs to
    // the reports, which this layer cannot reach). LbQuorvaCashClick calls it when set.
    static inline std::function<void(int codCli)> AbrirExtratoQuorvaCash;

    QString Cliente;  // written by the opener
    QString CodVenda; // id_ven of the loaded sale
    int QtdAnterior = 0;

    void FormShow() override = 0;
    virtual void MkDataEnter() = 0;
    void MkDataExit();
    virtual void BuConfVendaClick() = 0;
    void BuExcluirVendaClick();
    virtual void BuHistoricoClick() = 0;
    void CbProdutoEnter();
    virtual void CbProdutoExit() = 0;
    void EdQtdExit();
    virtual void BuIncluirClick() = 0;
    virtual void BuExcluirClick() {}
    void BuCancelarClick();
    void LbQuorvaCashClick();
    void ListaQuorvacash();
    void DescontarQuorvaCash();
    virtual void AtualizaGrid() = 0;
    void ConfereVendas();

    platform::DateMaskEdit *MkData;
    QPushButton *BuConfVenda;
    QPushButton *BuExcluirVenda;
    QToolButton *BuHistorico;
    QComboBox *CbProduto;
    QLineEdit *EdQtd;
    QLineEdit *EDValorCompra;
    QLineEdit *EDValorVenda;
    QLineEdit *EdLucro;
    QLineEdit *EdValorCobrado;
    QLabel *LbQuorvaCash = nullptr; // none in the plan sale
    QLineEdit *EdQuorvaCash = nullptr;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir = nullptr; // none in the plan sale
    QPushButton *BuCancelar;
    QPushButton *BitBtn2;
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
    enum class Cabecalho { Nenhum, Novo, Existente };
    enum class Linha { Nenhuma, Nova, Existente };

    explicit TelaVenda(QWidget *parent);
    ~TelaVenda() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Builders, in the order the forms create their widgets: the header (date, the type combo
    // named `nomeTipo`, the two buttons, the history button), the line (quantity and charge
    // enabled or not), the credit, the buttons (the line "Excluir" or not), the totals.
    void criarCabecalho(const char *nomeTipo);
    void criarLinha(bool editaveis);
    void criarQuorvaCash();
    void criarBotoes(bool comExcluir);
    void criarTotais();
    // Quantities, points and money line up on the right.
    void alinharValores();
    // The layouts of the header, the buttons and the totals, and the window from them (made in
    // that order so that the header's labels come first).
    QGridLayout *cabecalhoLayout();
    QHBoxLayout *botoesLayout();
    void montarJanela(QGridLayout *cabecalho, QGridLayout *linha, QWidget *grade);
    // The keyboard, the focus handlers of the shared fields and the buttons' clicks.
    void ligarHandlers();
    // The Delete key on `grade` deletes its current row through `excluirDaGrade`.
    void excluirComDelete(QTableView *grade, std::function<void()> excluir);
    // Deletes the grid's current row (of `linhas` rows) by `excluir(row, id_ven)` once confirmed.
    void excluirDaGrade(QTableView *grade, int linhas, const std::function<void(int row, int id)> &excluir);

    // The type list, keeping the type picked last while it exists, and the product list (they
    // throw; each form reports them its way).
    void carregarTipos();
    void carregarProdutos();
    int tipoVendaAtual() const;
    void mostrarTipo(int tipo);

    // No sale loaded: the header's state and the buttons that need a sale.
    void soltarVenda();
    void limparTotais();
    // Writes the new header with `tipo`; the form is on the sale from then on. Nothing on a failure.
    std::optional<vendas::Cabecalho> confirmarNova(int tipo);
    void abrirHistorico(int origem);

    // The line: its fields cleared (each form adds its own), no line started.
    virtual void limparLinha();
    void soltarLinha();
    // Reads the product chosen, its price and the line saved for it on `previsao` (the user is told
    // when the product has several lines on that day).
    bool lerProduto(QDate previsao, std::optional<vendas::Linha> &salva);
    void mostrarPreco();
    // The line read as saved, or a new one of 1 at the price.
    void mostrarLinha(const std::optional<vendas::Linha> &salva);
    // The quantity and the charge the line will write; false (focus moved) when refused.
    bool lerLinha(int &qtd, platform::Currency &cobrado, QWidget *focoQtd);
    // Writes the line, new (with the credit it uses) or changed once confirmed, and shows the grid.
    void gravarLinha(const std::function<void(platform::Currency usado)> &nova, const std::function<void()> &alterar);
    // Deletes the line started, once confirmed; false when nothing was asked or refused.
    bool excluirLinha(QDate previsao);
    // After a deletion: tells the user when the product had more lines on that planned day.
    void avisarExcluida(int linhasNoDia, const QDate &previsao);

    platform::FocusHandlers *m_focus = nullptr;
    QComboBox *m_tipo = nullptr;
    platform::ListModel *m_grade = nullptr; // the per-product grid
    QList<vendas::DiaVendido> m_historico;

    platform::Currency m_saldo;
    platform::Currency m_creditoUsado;
    std::optional<int> m_novaVenda;

    Cabecalho m_cabecalho = Cabecalho::Nenhum;
    bool m_cabecalhoConfirmado = false; // an existing header saved again by the confirm button
    bool m_mostraTipoGravado = false;   // an existing sale shows its stored type
    QDate m_data;

    Linha m_linha = Linha::Nenhuma;
    int m_codPro = 0;
    vendas::PrecoLinha m_preco;
    platform::Currency m_qcLinha;       // credit a saved line already spent
    std::unique_ptr<Cobrado> m_cobrado; // exact "Cobrado" as last set by the form

private:
    void FormClose();

    QTableView *m_gradeDelete = nullptr;
    std::function<void()> m_excluirDelete;
};

} // namespace vendas::tela
