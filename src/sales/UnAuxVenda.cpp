#include "sales/UnAuxVenda.h"

#include "customers/ClienteDados.h"
#include "data/Mensagem.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaExterno.h"
#include "sales/UnVendaGOLD.h"
#include "sales/VendaDados.h"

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

// The shared dialog, set by instance() and cleared by the destructor, so it does not dangle after
// its parent window deletes it.
TFrAuxVenda *FrAuxVenda = nullptr;

TFrAuxVenda::TFrAuxVenda(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrAuxVenda"));
    setWindowTitle(QStringLiteral("Venda de Produtos"));

    EdCod = new QLineEdit(this);
    EdCod->setObjectName(QStringLiteral("EdCod"));
    platform::KeyFilter::install(EdCod, &SoNumeros);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    DtAp = new platform::DateMaskEdit(this);
    DtAp->setObjectName(QStringLiteral("DtAp"));
    platform::setShowOnly(DtAp);
    DtAp->setMaximumWidth(110);
    EdIndicacao = new QLineEdit(this);
    EdIndicacao->setObjectName(QStringLiteral("EdIndicacao"));
    platform::setShowOnly(EdIndicacao);
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    platform::setShowOnly(EdNome);

    const auto botao = [this](const char *name, const QString &caption) {
        return platform::namedButton(this, name, caption);
    };
    BuVendaNormal = botao("BuVendaNormal", QStringLiteral("Venda"));
    BuVendaCLP = botao("BuVendaCLP", QStringLiteral("Venda CLP"));
    BuVendaGOLD = botao("BuVendaGOLD", QStringLiteral("Venda GOLD"));
    Bucancelar = botao("Bucancelar", QStringLiteral("Cancelar"));
    BuFechar = botao("BuFechar", QStringLiteral("Fechar"));

    auto *grid = new QGridLayout;
    const auto linha = [&](int row, const QString &text, QWidget *w, QWidget *extra = nullptr) {
        auto *l = new QLabel(text, this);
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        if (extra) {
            auto *h = new QHBoxLayout;
            h->addWidget(w);
            h->addWidget(extra);
            h->addStretch();
            grid->addLayout(h, row, 1);
        } else {
            grid->addWidget(w, row, 1);
        }
    };
    linha(0, QStringLiteral("Código"), EdCod, BuLocalizar);
    linha(1, QStringLiteral("Apresentação"), DtAp);
    linha(2, QStringLiteral("Indicado(a) por"), EdIndicacao);
    linha(3, QStringLiteral("Nome"), EdNome);
    auto *vendas = new QHBoxLayout;
    for (QPushButton *b : {BuVendaNormal, BuVendaCLP, BuVendaGOLD})
        vendas->addWidget(b);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bucancelar);
    botoes->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vendas);
    layout->addLayout(botoes);
    resize(460, 220);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    platform::onCodeSearch(*m_focus, {Localizar1, BuLocalizar}, [this] { Localizar1Click(); });
    connect(BuVendaNormal, &QPushButton::clicked, this, m_focus->guarded([this] { BuVendaNormalClick(); }));
    connect(BuVendaCLP, &QPushButton::clicked, this, m_focus->guarded([this] { BuVendaCLPClick(); }));
    connect(BuVendaGOLD, &QPushButton::clicked, this, m_focus->guarded([this] { BuVendaGOLDClick(); }));
    connect(Bucancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BucancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrAuxVenda::FormShow() { voltarAoCodigo(); }

// The common way back to the start of an entry: on showing, after an unknown customer, after a
// search without a choice, when the code is missing, and on Cancel.
void TFrAuxVenda::voltarAoCodigo() { m_focus->moveFocus(EdCod, true); }

// The details are wiped together with the code, so that one customer's name and date cannot stand
// beside another's code.
void TFrAuxVenda::EdCodEnter()
{
    EdCod->clear();
    DtAp->setDate(QDate());
    EdIndicacao->clear();
    EdNome->clear();
}

void TFrAuxVenda::EdCodExit()
{
    if (platform::trimBlanks(EdCod->text()).isEmpty())
        return;
    std::optional<vendas::ClienteVenda> c;
    if (!platform::runOrShowError([&] { c = vendas::ClienteParaVenda(EdCod->text()); }))
        return;
    if (!c) {
        platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(),
                                    QStringLiteral("Não encontrou Cliente"));
        voltarAoCodigo();
        return;
    }
    DtAp->setDate(c->dataApresentacao);
    EdNome->setText(c->nome);
    EdIndicacao->setText(c->indicadaPor);
}

void TFrAuxVenda::Localizar1Click()
{
    const QString codigo = TFrPesquisa::LocalizarCliente();
    if (codigo.isEmpty()) {
        voltarAoCodigo();
        return;
    }
    EdCod->setText(codigo);
    EdCod->selectAll();
    // Setting the text does not trigger the exit handler, so the lookup is called directly to fill
    // the other fields.
    EdCodExit();
}

namespace {

// The opening every sale form shares: the default date, the customer and the caption, then modal.
template <typename Form>
void abrirVenda(Form *f, const QString &codCli, const QString &titulo, const QString &dataPadrao)
{
    f->MkData->setText(dataPadrao);
    f->Cliente = codCli;
    f->setWindowTitle(titulo);
    f->exec();
}

} // namespace

void TFrAuxVenda::AbrirVendaExterno(const QString &codCli, const QString &titulo, const QString &dataPadrao)
{
    abrirVenda(TFrVendaExterno::instance(), codCli, titulo, dataPadrao);
}

void TFrAuxVenda::AbrirVendaCLP(const QString &codCli, const QString &titulo, const QString &dataPadrao)
{
    TFrVendaCLP *f = TFrVendaCLP::instance();
    // Must be set before abrirVenda, which does not return until the form is closed.
    f->Origem = 1;
    abrirVenda(f, codCli, titulo, dataPadrao);
}

void TFrAuxVenda::AbrirVendaGOLD(const QString &codCli, const QString &titulo, const QString &dataPadrao)
{
    TFrVendaGOLD *f = TFrVendaGOLD::instance();
    f->Origem = 1;
    abrirVenda(f, codCli, titulo, dataPadrao);
}

// Takes the opener as a plain function pointer, which works because the three openers are static
// and have the same signature.
void TFrAuxVenda::abrir(void (*abrirForm)(const QString &, const QString &, const QString &), const QString &legenda)
{
    // The trimmed code is what gets checked and passed on, so blanks around it do not reach the
    // sale form.
    const QString cod = platform::trimBlanks(EdCod->text());
    if (cod.isEmpty()) {
        platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(),
                                    QStringLiteral("Informe o Código do Cliente"));
        voltarAoCodigo();
        return;
    }
    // The legend ends in a space or a dash and a space, so the name is appended directly. The date
    // comes from the presentation date as shown and today's date, combined by DataVendaPadrao.
    abrirForm(cod, legenda + EdNome->text(), DataVendaPadrao(DtAp->maskedText(), platform::Clock::today()));
}

void TFrAuxVenda::BuVendaNormalClick() { abrir(&AbrirVendaExterno, QStringLiteral("Venda para ")); }

void TFrAuxVenda::BuVendaCLPClick() { abrir(&AbrirVendaCLP, QStringLiteral("Venda Cliente Longo Prazo - ")); }

void TFrAuxVenda::BuVendaGOLDClick() { abrir(&AbrirVendaGOLD, QStringLiteral("Venda Cliente GOLD - ")); }

// Cancel abandons the current customer and keeps the dialog open for another code; Close is the
// button that ends it.
void TFrAuxVenda::BucancelarClick() { voltarAoCodigo(); }
