/*
 * Runs one modal code-and-description dialog over whichever table the caller names, reusing a
 * single window between openings. Abrir stores the table, its columns, the caller's tag and a
 * starting code in public fields, and FormShow sets up the register controller from them. Leaving
 * the code field loads or starts a row, and the buttons save, delete or abandon it. CodRetorno
 * carries the code both ways: it presets the code field on entry and is what Abrir returns once
 * the dialog closes.
 */
#include "data/UnCadastroGeral.h"

#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFrCadastroGeral *FrCadastroGeral = nullptr;

using platform::RegisterController;

TFrCadastroGeral::TFrCadastroGeral(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadastroGeral"));
    setWindowTitle(QStringLiteral("_"));

    LbCodigo = new QLabel(QStringLiteral("Código"), this);
    LbCodigo->setObjectName(QStringLiteral("LbCodigo"));
    EdCod = new QLineEdit(this);
    EdCod->setObjectName(QStringLiteral("EdCod"));
    EdCod->setMaximumWidth(90);
    LbCodigo->setBuddy(EdCod);

    // The search comes as a menu action and a button; both are wired to Localizar1Click further
    // down.
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("&Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;

    LbNome = new QLabel(QStringLiteral("Nome"), this);
    LbNome->setObjectName(QStringLiteral("LbNome"));
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    LbNome->setBuddy(EdNome);

    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));

    auto *grid = new QGridLayout;
    grid->addWidget(LbCodigo, 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(EdCod);
    code->addWidget(BuLocalizar);
    code->addStretch();
    grid->addLayout(code, 0, 1);
    grid->addWidget(LbNome, 1, 0);
    grid->addWidget(EdNome, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BuOk, BuExcluir, BuCancelar, BuFechar}) {
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, minimumSizeHint().height());

    setTabOrder(EdCod, EdNome);
    setTabOrder(EdNome, BuOk);
    setTabOrder(BuOk, BuExcluir);
    setTabOrder(BuExcluir, BuCancelar);
    setTabOrder(BuCancelar, BuFechar);

    // The focus object has to exist before the register receives it and before the button handlers
    // are wrapped with its guarded().
    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setButtons(BuOk, BuExcluir);
    m_reg->setFocusHandlers(m_focus);

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    // EdCodKeyPress: codes are digits only (typed or pasted).
    platform::KeyFilter::install(EdCod, SoNumeros);
    platform::KeyboardConvention::install(this);

    connect(BuOk, &QPushButton::clicked, this, m_focus->guarded([this] { BuOkClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, m_focus->guarded([this] { BuFecharClick(); }));
    platform::onCodeSearch(*m_focus, {Localizar1, BuLocalizar}, [this] { Localizar1Click(); });

    // Last, because TraduzirForm walks only the children that exist when it is called. Abrir later
    // replaces the window title with the caller's text, which is not translated here.
    TraduzirForm(this);
}

TFrCadastroGeral *TFrCadastroGeral::instance()
{
    return platform::createInGlobal(FrCadastroGeral, platform::outermostWindow());
}

QString TFrCadastroGeral::Abrir(const QString &titulo, const QString &tabela, const QString &colunaCodigo,
                                const QString &colunaDescricao, const QString &quemChamou, const QString &codigo)
{
    // The fields belong to the one shared window, so every opening sets all of them again, and
    // before exec(), since FormShow reads them.
    TFrCadastroGeral *g = instance();
    g->setWindowTitle(titulo);
    g->Tabela = tabela;
    g->Codigo = colunaCodigo;
    g->Descricao = colunaDescricao;
    g->QuemChamou = quemChamou;
    g->CodRetorno = codigo;
    g->exec();
    return g->CodRetorno;
}

// Entering the code: the row is dropped and the preset code, or the next free one, proposed.
void TFrCadastroGeral::EdCodEnter()
{
    // enterCode() is called even when its proposal goes unused, because it also drops the current
    // row. With CodRetorno "12" the field shows "12"; with CodRetorno empty it shows the proposal.
    const QString proposto = m_reg->enterCode();
    EdCod->setText(CodRetorno.isEmpty() ? proposto : CodRetorno);
    EdCod->selectAll();
}

// Leaving the code: the row of that code for change, or a new row with it.
void TFrCadastroGeral::EdCodExit() { m_reg->loadCode(EdCod->text()); }

void TFrCadastroGeral::voltarAoCodigo() { m_focus->moveFocus(EdCod, true); }

void TFrCadastroGeral::BuOkClick()
{
    // Only Saved changes CodRetorno. Declined, Refused and NoRow leave it as it stands and still
    // go on to the closing step below.
    switch (m_reg->save()) {
    case RegisterController::SaveResult::Saved:
        CodRetorno = m_reg->code();
        break;
    case RegisterController::SaveResult::Incomplete:
    case RegisterController::SaveResult::Invalid:
    case RegisterController::SaveResult::Failed:
        return; // the dialog stays open with its row
    case RegisterController::SaveResult::Declined:
    case RegisterController::SaveResult::Refused:
    case RegisterController::SaveResult::NoRow:
        break;
    }
    if (RegisterController::keepsOpen(QuemChamou))
        voltarAoCodigo();
    else
        accept();
}

void TFrCadastroGeral::BuExcluirClick()
{
    // When nothing was removed, the focus and the fields stay as they are.
    if (m_reg->remove())
        voltarAoCodigo();
}

void TFrCadastroGeral::BuCancelarClick()
{
    // Cleared before going back, since EdCodEnter prefers a filled CodRetorno to the next free
    // code. The dialog stays open.
    CodRetorno.clear();
    voltarAoCodigo();
}

void TFrCadastroGeral::BuFecharClick()
{
    // Cleared before reject() so that Abrir returns an empty code.
    CodRetorno.clear();
    reject();
}

void TFrCadastroGeral::Localizar1Click()
{
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Tabela = Tabela;
    p->Chave = Codigo;
    p->Nome = Descricao;
    p->QuemChamou = QStringLiteral("CadastroGeral");
    p->exec();
    // A search that returns no code also empties the field; then no row is loaded and the focus is
    // not moved.
    EdCod->setText(p->CodRetorno);
    if (!p->CodRetorno.isEmpty()) {
        // Loads the found row explicitly, before the description gets the focus.
        EdCodExit();
        m_focus->moveFocus(EdNome);
    }
}

void TFrCadastroGeral::FormShow()
{
    // One window serves many tables, so the description binding of the previous opening must go
    // before the new column is bound to the same EdNome. The caller's tag is handled last, because
    // the enter and exit handlers passed with it work on the table and binding set here.
    m_reg->setTable(Tabela, Codigo);
    m_reg->binder().removeAll();
    m_reg->binder().bindText(Descricao, EdNome, true);
    m_reg->setRequired({Descricao});
    m_reg->closeRow();
    platform::showWithCallerTag(
        *m_focus, QuemChamou, EdCod, EdNome, [this] { EdCodEnter(); }, [this] { EdCodExit(); });
}

void TFrCadastroGeral::done(int r)
{
    // QDialog's accept() and reject() both end in done(), so closing the row here covers the Ok
    // and Fechar paths alike, and no row stays open in the kept window.
    m_reg->closeRow();
    QDialog::done(r);
}
