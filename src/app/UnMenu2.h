#pragma once

#include "platform/GlobalWindow.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace platform {
class Ribbon;
class RibbonButton;
class RibbonPage;
}

class TFrMenu2;

// One button of the ribbon. A row without `action` is the colour-style drop-down. An action that
// stands on several pages ("Sair") has one row per page and is one QAction.
struct MenuAction {
    const char *action; // QAction object name
    const char *page;
    const char *group; // empty: a group without caption
    const char *caption;
    const char *hint;            // empty: the caption
    const char *icon;            // resource name under :/icons/
    const char *button;          // button object name; empty: "Bu" + action
    void (TFrMenu2::*execute)(); // null while its window is not part of the program yet
};

// The ribbon's buttons in page, group and button order.
const QList<MenuAction> &menuActions();

// Names and ribbon colours of the colour styles, by index.
QStringList nomesEstilos();

// The question of the price download, after the date of the last one (1 January 2000 = never).
QString perguntaBaixarPrecos(const QDateTime &ultimaAtualizacao);

class TFrMenu2;
extern TFrMenu2 *FrMenu2;

// The main window: ribbon of actions, reminder bar on the left, the background picture, the
// status bar. Closing it ends the program.
class TFrMenu2 : public platform::GlobalWindow<TFrMenu2, FrMenu2, QMainWindow> {
    Q_OBJECT
public:
    explicit TFrMenu2(QWidget *parent = nullptr);
    ~TFrMenu2() override;

    // Creation: first page, reminder date, language, translation, reminders.
    void FormCreate();
    // Show: colour style, download actions off, background picture; then, once the window is up,
    // the start counter.
    void FormShow();

    void MudarCor(int estilo);
    void CarregarFigura();
    void PrimeiraExecucao();

    QAction *action(const QString &name) const;
    platform::Ribbon *ribbon() const { return m_ribbon; }
    QToolButton *botaoCor() const;
    QMenu *PmEstilo = nullptr;
    QDateEdit *DtLembretes = nullptr;
    QLabel *ImagemPrincipal = nullptr;
    QWidget *RzGpLembretes = nullptr;

    // Handlers of the actions whose windows are part of the program.
    void AcSairExecute();
    void AcSobreExecute();
    void AcOpcoesExecute();
    void AcConfiguracaoExecute();
    void AcCadClientesExecute();
    void AcCadProdutosExecute();
    void AcRelClientesExecute();
    void AcRelAniverContratoExecute();
    void AcRelOrganizacaoExecute();
    void AcRelVendasExecute();
    void AcRelVendasProExecute();
    void AcRelVendasCliExecute();
    void AcRelProEntregarExecute();
    void AcRelReceitaMesExecute();
    void AcRelReceitaAnoExecute();
    void AcRelEstoqueExecute();
    void AcRelEmailCadastradosExecute();
    void AcRelIndicacaoExecute();
    void AcRelIndicacaoCidadesExecute();
    void AcRelEmailExcelExecute();
    void AcRelEtiquetasExecute();
    void AcRelEstoqueMinimoExecute();
    void AcRelDespesasExecute();
    void AcRelChequesExecute();
    void AcRelBoletosExecute();
    void AcRelQuorvacashExecute();
    // The credit statement of the customer, as the sale forms' credit label opens it.
    void AbrirExtratoQuorvaCash(int codCli);

    // Reminders of the day in DtLembretes: every item hidden, then the six counters (postcards
    // last), each
    // showing its item with its count and enabling it when there is something due. A counter
    // whose query fails leaves its item hidden and the others still count; the failures are
    // shown once, in one error box, after all have run.
    void AtualizaLembretes();
    bool LembreteAniversarios();
    bool LembreteCheques();
    bool LembreteLigacoes();
    bool LembreteEntrega();
    bool LembreteAniverContrato();
    bool LembretePostais();
    void DtLembretesChange();
    // The items' clicks: each opens the list of its cases on the reminder date.
    void RzGpLembretesItems0Click();
    void RzGpLembretesItems1Click();
    void RzGpLembretesItems3Click();
    void RzGpLembretesItems4Click();
    void RzGpLembretesItems6Click();
    void RzGpLembretesItems8Click();
    QToolButton *itemLembrete(int index) const;
    void AcVendaExecute();
    void AcGerarDOCExecute();
    void AcCadDiasLigacaoExecute();
    void AcReceitaExecute();
    void AcDespesaExecute();
    void AcCadChequeExecute();
    void AcCadEquipeExecute();
    void AcRelOrganizacaoNavegacaoExecute();
    void AcCadKVZExecute();
    void AcCompraExecute();
    void AcMontarPedidoExecute();
    // System functions (UnMenu2Sistema.cpp).
    void AcBackupExecute();
    void AcRestaurarBackupExecute();
    void AcBaixarPrecosExecute();
    void AcBaixarSistemaExecute();
    void AcAtualizarPrecosExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Office2003Blue1Click();
    void criarRibbon();
    void criarPagina(platform::RibbonPage *page);
    void esconderDownloads(QWidget *root);
    void legendaCor(const QString &caption);
    QWidget *criarLembretes();
    bool lembrete(int index, const QString &texto, int (*contar)(const QDate &));

    platform::Ribbon *m_ribbon = nullptr;
    // The colour-style button, on a page built on first use; its caption is kept until then.
    platform::RibbonButton *m_botaoCor = nullptr;
    platform::RibbonPage *m_paginaCor = nullptr;
    QString m_legendaCor;
    QList<QAction *> m_actions;
    // Once shown, the download buttons are hidden: a page built later hides its own.
    bool m_mostrada = false;
    // Set once the window's texts were translated: a page built later translates its own.
    bool m_traduzida = false;
    QStringList m_errosLembretes;
};
