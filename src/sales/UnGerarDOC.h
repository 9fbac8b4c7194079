#pragma once

#include "platform/GlobalWindow.h"
#include "sales/DocDados.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace platform {
class DateMaskEdit;
class FieldBinder;
class FocusHandlers;
class ListModel;
}

class TFrGerarDOC;
extern TFrGerarDOC *FrGerarDOC;

// "Gerar DOC": a customer's collection slips. Lists them, generates further monthly instalments,
// and from the list settles, edits, deletes and previews them. Opened by the ribbon and by the
// customer register (which writes the code into EdCod first). Created on first use and kept.
class TFrGerarDOC : public platform::GlobalWindow<TFrGerarDOC, FrGerarDOC, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrGerarDOC(QWidget *parent = nullptr);
    ~TFrGerarDOC() override;

    // The caller's tag, written by the openers, read by nobody.
    QString QuemChamou;

    void FormShow() override;
    void ListaDOC(const QString &codCli);
    void ListarContaCorrente();
    void GerarDOC();
    void EdCodEnter();
    void EdCodExit();
    void Localizar1Click();
    void CalcularTotal();
    void BuGerarDOCClick();
    void BuVisualizarClick();
    void BuImprimirClick();
    void BuPagouClick();
    void BuEditarClick();
    void BuExcluirClick();
    void BuConfigContaClick();
    void RzBitBtn1Click();
    void BuFecharClick();

    // The list as loaded, and the slip that is current in it (0 with none).
    bool listaAberta() const { return m_aberta; }
    const QList<doc::LinhaDOC> &lista() const { return m_lista; }
    qint64 idAtual() const;

    QLineEdit *EdCod = nullptr;
    QAction *Localizar1 = nullptr;
    QToolButton *BuLocalizar = nullptr;
    QLineEdit *EdNomeCli = nullptr;
    QTableView *GridParcelas = nullptr;
    QWidget *PnBotoes = nullptr;
    QPushButton *BuVisualizar = nullptr;
    QPushButton *BuImprimir = nullptr;
    QPushButton *BuPagou = nullptr;
    QPushButton *BuExcluir = nullptr;
    QPushButton *BuEditar = nullptr;
    QGroupBox *GbGerarDOC = nullptr;
    platform::DateMaskEdit *Dt1Parcela = nullptr;
    QLineEdit *EdMensalidade = nullptr;
    QLineEdit *EdAcrescimo = nullptr;
    QLineEdit *EdTotalDOC = nullptr;
    QLineEdit *EdNumeroParcelas = nullptr;
    QLineEdit *EdNN = nullptr;
    QLineEdit *EdBanco = nullptr;
    QLineEdit *EdAgencia = nullptr;
    QLineEdit *EdAgenciaDV = nullptr;
    QLineEdit *EdConta = nullptr;
    QLineEdit *EdContaDV = nullptr;
    QPushButton *BuGerarDOC = nullptr;
    QPushButton *BuConfigConta = nullptr;
    QPushButton *RzBitBtn1 = nullptr;
    QPushButton *BuFechar = nullptr;

    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fecharLista();
    doc::PedidoGeracao pedido() const;
    void abrirDetalhes(int modo);
    void selecionar(int linha);
    platform::Currency dinheiro(QLineEdit *edit) const;
    void mostrarDinheiro(QLineEdit *edit, platform::Currency valor);
    qint64 inteiro(QLineEdit *edit, qint64 padrao) const;

    platform::FocusHandlers *m_focus = nullptr;
    platform::FieldBinder *m_campos = nullptr;
    platform::ListModel *m_modelo = nullptr;
    QList<doc::LinhaDOC> m_lista;
    bool m_aberta = false;
};
