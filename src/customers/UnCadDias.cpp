/*
 * Edits one call-day row at a time, keyed by day and product type. Leaving the type box fixes
 * m_tipo, entering the day box closes the current row and proposes the next day, and leaving it
 * looks the pair up and opens the row as new or existing. The Estado value decides which boxes and
 * buttons work, and both saving and deleting depend on it. A caller other than "MENU" has these
 * steps run for it at showing, and after a successful save the dialog closes with the day in
 * CodRetorno.
 */
#include "customers/UnCadDias.h"

#include "customers/DiasLigacao.h"
#include "data/ColumnLengths.h"
#include "data/ListaTipoProduto.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

TFrCadastroDias *FrCadastroDias = nullptr;

namespace {

} // namespace

TFrCadastroDias::TFrCadastroDias(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadastroDias"));
    setWindowTitle(QStringLiteral("Cadastro de Dias"));

    CbTipoPro = new QComboBox(this);
    CbTipoPro->setObjectName(QStringLiteral("CbTipoPro"));
    CbTipoPro->setEditable(false);
    EdCod = new QLineEdit(this);
    EdCod->setObjectName(QStringLiteral("EdCod"));
    platform::KeyFilter::install(EdCod, &SoNumeros);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("&Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    // The input limits are looked up by table and column name, so a renamed column has to be
    // changed here as well.
    EdNome->setMaxLength(columnLength(QStringLiteral("DiaLigacao"), QStringLiteral("desc_dia")));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(columnLength(QStringLiteral("DiaLigacao"), QStringLiteral("NomePostal")));

    const auto botao = [this](const char *name, const QString &caption) {
        return platform::namedButton(this, name, caption);
    };
    BuIncluir = botao("BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = botao("BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = botao("BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = botao("BuFechar", QStringLiteral("&Fechar"));

    auto *grid = new QGridLayout;
    const QList<QPair<QString, QWidget *>> campos{{QStringLiteral("Tipo"), CbTipoPro},
                                                  {QStringLiteral("Dia"), EdCod},
                                                  {QStringLiteral("Descrição"), EdNome},
                                                  {QStringLiteral("Postal"), DBEdit1}};
    for (int i = 0; i < campos.size(); ++i) {
        auto *l = new QLabel(campos[i].first, this);
        l->setBuddy(campos[i].second);
        grid->addWidget(l, i, 0);
        // The day box shares its grid cell with the search button, so this row gets a nested
        // layout instead of the plain widget.
        if (campos[i].second == EdCod) {
            auto *h = new QHBoxLayout;
            h->addWidget(EdCod);
            h->addWidget(BuLocalizar);
            h->addStretch();
            grid->addLayout(h, i, 1);
        } else {
            grid->addWidget(campos[i].second, i, 1);
        }
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCancelar, BuFechar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(480, minimumSizeHint().height());

    // The type comes before the day because EdCodExit needs the m_tipo that CbTipoProExit sets
    // when the type box is left.
    setTabOrder(CbTipoPro, EdCod);
    setTabOrder(EdCod, EdNome);
    setTabOrder(EdNome, DBEdit1);
    setTabOrder(DBEdit1, BuIncluir);
    setTabOrder(BuIncluir, BuExcluir);
    setTabOrder(BuExcluir, BuCancelar);
    setTabOrder(BuCancelar, BuFechar);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onExit(CbTipoPro, [this] { CbTipoProExit(); });
    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));
    // Unlike the menu item, the button also moves the focus on to the description. That has to
    // follow the search, because EdNome is disabled until EdCodExit has opened a row.
    connect(BuLocalizar, &QToolButton::clicked, this, m_focus->guarded([this] {
        Localizar1Click();
        m_focus->moveFocus(EdNome);
    }));
    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);

    EdCod->clear();
    // Needs every box and button to exist already, since abrir clears, enables and disables them.
    abrir(Estado::Fechado);
    TraduzirForm(this);
}

void TFrCadastroDias::FormShow()
{
    // The combo will show its first type after the reload, but m_tipo stays empty until
    // CbTipoProExit runs. Until then EdCodExit opens nothing.
    m_tipo.clear();
    ListaTipoProdutos();
    abrir(Estado::Fechado);
    CodRetorno.clear();
    if (QuemChamou == QLatin1String("MENU")) {
        m_focus->moveFocus(CbTipoPro, true);
    } else {
        // Another caller wants a new row at once: the type shown is taken, the next day proposed.
        m_focus->run([this] {
            // The order matters: the type is fixed first, then the next day is written to the box,
            // then that day is looked up with that type. Only the lookup enables EdNome, so the
            // focus moves there last.
            CbTipoProExit();
            EdCodEnter();
            EdCodExit();
            m_focus->moveFocus(EdNome);
        });
    }
}

// Refills the combo with the description as text and the type's code as item data. If the read
// fails the list stays empty and the index becomes -1, which CbTipoProExit turns into an empty
// m_tipo.
void TFrCadastroDias::ListaTipoProdutos()
{
    CbTipoPro->clear();
    platform::runOrShowError([this] {
        for (const TipoProduto &t : ListaTipoProduto())
            CbTipoPro->addItem(t.descricao, t.codigo);
    });
    CbTipoPro->setCurrentIndex(CbTipoPro->count() > 0 ? 0 : -1);
}

void TFrCadastroDias::CbTipoProExit()
{
    const int i = CbTipoPro->findText(CbTipoPro->currentText(), Qt::MatchExactly);
    m_tipo = i >= 0 ? CbTipoPro->itemData(i).toString() : QString();
}

// Every later change of m_estado goes through here, so the state and the enabled controls stay in
// step. Fechado also wipes the two text boxes, while the other states leave their text alone and
// the caller fills them. Deleting is offered only in Alteracao, where a stored row exists.
void TFrCadastroDias::abrir(Estado e)
{
    m_estado = e;
    const bool aberto = e != Estado::Fechado;
    if (!aberto) {
        EdNome->clear();
        DBEdit1->clear();
    }
    EdNome->setEnabled(aberto);
    DBEdit1->setEnabled(aberto);
    BuIncluir->setEnabled(aberto);
    BuExcluir->setEnabled(e == Estado::Alteracao);
}

// Entering the day box drops whatever row was open, including text not yet saved. If the next day
// can't be read, the proposal stays at 1. The number is selected so that typing replaces it.
void TFrCadastroDias::EdCodEnter()
{
    abrir(Estado::Fechado);
    int proximo = 1;
    platform::runOrShowError([&] { proximo = ProximoDiaLigacao(); });
    EdCod->setText(QString::number(proximo));
    EdCod->selectAll();
}

// Turns the typed day and the chosen type into the key that saving and deleting use later. Day
// "12" with type "3" looks up the pair 12 and 3: a hit opens Alteracao with its texts, a miss
// opens Inclusao. An empty day or type opens nothing.
void TFrCadastroDias::EdCodExit()
{
    const QString dia = platform::trimBlanks(EdCod->text());
    if (dia.isEmpty() || m_tipo.isEmpty())
        return;
    // Digits alone don't guarantee a usable number: 3000000000 is beyond a 32-bit int, so toInt
    // reports failure and no row is opened.
    bool ok = false;
    m_dia = dia.toInt(&ok);
    if (!ok)
        return;
    std::optional<DiaLigacaoRow> row;
    // A failed read and a missing row both leave row empty, so the failure has to be caught first.
    // Otherwise a database error would open the day as a new one.
    if (!platform::runOrShowError([&] { row = LerDiaLigacao(m_dia, m_tipo.toInt()); }))
        return;
    if (!row) {
        abrir(Estado::Inclusao);
        return;
    }
    abrir(Estado::Alteracao);
    EdNome->setText(row->descricao);
    DBEdit1->setText(row->postal);
}

// Moving to the day box relies on its entry handler, EdCodEnter, to close the row and propose the
// next day. Cancelling has no other undo step.
void TFrCadastroDias::voltarAoDia() { m_focus->moveFocus(EdCod, true); }

void TFrCadastroDias::BuIncluirClick()
{
    if (m_estado == Estado::Fechado)
        return;
    // The key comes from m_dia and m_tipo, the pair that was looked up, and not from what the
    // boxes show now.
    const DiaLigacaoRow row{m_dia, m_tipo.toInt(), EdNome->text(), DBEdit1->text()};
    // A changed day needs its description too: the save refuses a blank one.
    if (platform::trimBlanks(row.descricao).isEmpty()) {
        Mensagem(QStringLiteral("Falta preencher alguns campos!"));
        m_focus->moveFocus(EdNome);
        return;
    }
    if (m_estado == Estado::Alteracao) {
        // Overwriting a stored row asks first, while a new row is saved without a question.
        // CodRetorno is set only once the save has gone through.
        if (ConfirmaAlteracao() && platform::runOrShowError([&] { SalvarDiaLigacao(row); }))
            CodRetorno = QString::number(m_dia);
    } else {
        if (!platform::runOrShowError([&] { SalvarDiaLigacao(row); }))
            return;
        CodRetorno = QString::number(m_dia);
    }
    if (QuemChamou == QLatin1String("MENU"))
        voltarAoDia();
    else
        accept();
}

void TFrCadastroDias::BuExcluirClick()
{
    // The state is tested before the question, so no confirmation appears when there is no stored
    // row to delete.
    if (m_estado != Estado::Alteracao || !ConfirmaExclusao())
        return;
    platform::runOrShowError([this] { ExcluirDiaLigacao(m_dia, m_tipo.toInt()); });
    voltarAoDia();
}

void TFrCadastroDias::BuCancelarClick() { voltarAoDia(); }

void TFrCadastroDias::Localizar1Click()
{
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Tabela = QStringLiteral("DiaLigacao");
    p->Chave = QStringLiteral("dia");
    p->Nome = QStringLiteral("desc_dia");
    p->QuemChamou = TFrPesquisa::DiasLigacao;
    p->Condicao = m_tipo;
    // The search dialog is a shared instance, so an earlier result is cleared first. Otherwise
    // leaving the search without a choice could pass for picking the old day again.
    p->CodRetorno.clear();
    p->exec();
    // Setting the text doesn't run the exit handler, so a picked day is loaded by calling
    // EdCodExit directly.
    EdCod->setText(p->CodRetorno);
    if (!p->CodRetorno.isEmpty())
        EdCodExit();
}

void TFrCadastroDias::done(int r)
{
    // QDialog's accept and reject both end in done, so this one place closes the row however the
    // dialog is left.
    abrir(Estado::Fechado);
    QDialog::done(r);
}
