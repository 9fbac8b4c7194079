/*
 * Edits the rows of HISTORICO, each a code, a description and a group, in a dialog built around a
 * RegisterController. The controller keeps the row's state and does the loading, saving and
 * removing; the form ties widgets to it and decides where the focus goes and when the window
 * closes. Leaving the code box loads the code typed there, and Ok then saves the row. QuemChamou
 * decides whether a save returns to the code box or accepts the dialog, and CodRetorno hands the
 * saved code to the caller.
 */
#include "sales/UnCadastroHistorico.h"

#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "sales/DespesaDados.h"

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

TFrCadHistorico *FrCadHistorico = nullptr;

using platform::RegisterController;

TFrCadHistorico::TFrCadHistorico(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadHistorico"));
    setWindowTitle(QStringLiteral("Cadastro de Histórico"));

    EdCod = platform::namedEdit(this, "EdCod", 9);
    EdCod->setMaximumWidth(90);
    platform::KeyFilter::install(EdCod, &SoNumeros);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("&Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    EdNome = platform::namedEdit(this, "EdNome");
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    BuNovo = new QToolButton(this);
    BuNovo->setObjectName(QStringLiteral("BuNovo"));
    BuNovo->setText(QStringLiteral("+"));
    BuNovo->setToolTip(QStringLiteral("Cadastro de Grupo de Histórico"));
    // Without a focus policy the button takes focus neither by Tab nor by a click, which is why it
    // is also missing from the tab order below.
    BuNovo->setFocusPolicy(Qt::NoFocus);
    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    BitBtn1 = platform::namedButton(this, "BitBtn1", QStringLiteral("&Cancelar"));
    BitBtn2 = platform::namedButton(this, "BitBtn2", QStringLiteral("&Fechar"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));

    auto label = [this](const QString &text, QWidget *buddy) { return platform::buddyLabel(this, text, buddy); };
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Código"), EdCod), 0, 0);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(EdCod);
    codigo->addWidget(BuLocalizar);
    codigo->addStretch();
    grid->addLayout(codigo, 0, 1);
    grid->addWidget(label(QStringLiteral("Nome"), EdNome), 1, 0);
    grid->addWidget(EdNome, 1, 1);
    grid->addWidget(label(QStringLiteral("Grupo"), DBLookupComboBox1), 2, 0);
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(DBLookupComboBox1, 1);
    grupo->addWidget(BuNovo);
    grid->addLayout(grupo, 2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BitBtn1, BitBtn2, BuExcluir})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(460, minimumSizeHint().height());

    // Each widget is linked to its successor, so these seven give six links; the bound i + 1 keeps
    // ordem[i + 1] inside the array.
    QWidget *ordem[] = {EdCod, EdNome, DBLookupComboBox1, BuIncluir, BitBtn1, BitBtn2, BuExcluir};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // Created before the controller, which receives it in setFocusHandlers, and before the
    // connections, which wrap their handlers with it.
    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("HISTORICO"), QStringLiteral("COD_HIS"));
    m_reg->setRequired({QStringLiteral("DESC_HIS")});
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);
    platform::FieldBinder &b = m_reg->binder();
    b.bindText(QStringLiteral("DESC_HIS"), EdNome, true);
    b.bindCombo(QStringLiteral("COD_GRU"), DBLookupComboBox1);

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    platform::KeyboardConvention::install(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, m_focus->guarded([this] { BitBtn1Click(); }));
    // reject() ends in done(), so closing here also closes the open row.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BuNovo, &QToolButton::clicked, this, m_focus->guarded([this] { BuNovoClick(); }));
    connect(BuLocalizar, &QToolButton::clicked, this, m_focus->guarded([this] { BuLocalizarClick(); }));
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));

    TraduzirForm(this);
}

// The group list is refilled and any row left open is closed before the caller tag is acted on,
// because that step is handed EdCodEnter and EdCodExit, and both work on the controller's row.
void TFrCadHistorico::FormShow()
{
    CodRetorno.clear();
    ListaGrupos();
    m_reg->closeRow();
    platform::showWithCallerTag(
        *m_focus, QuemChamou, EdCod, EdNome, [this] { EdCodEnter(); }, [this] { EdCodExit(); });
}

// Collects the groups first and fills the combo afterwards. If the read throws, itens is still
// empty and the combo receives that empty list.
void TFrCadHistorico::ListaGrupos()
{
    QList<QPair<QVariant, QString>> itens;
    platform::runOrShowError([&] {
        for (const financeiro::Item &g : financeiro::ListaGrupos())
            itens.append({g.codigo, g.descricao});
    });
    platform::setLookupItems(DBLookupComboBox1, itens);
}

void TFrCadHistorico::EdCodEnter()
{
    // The text comes from the controller, not from what the box held before; selecting it lets the
    // next digit typed replace it.
    EdCod->setText(m_reg->enterCode());
    EdCod->selectAll();
}

void TFrCadHistorico::EdCodExit() { m_reg->loadCode(EdCod->text()); }

// Saved and Declined share the same ending, but only Saved changes CodRetorno. With the tag
// "MENU", saving code 7 and then declining the next save leaves CodRetorno at 7.
void TFrCadHistorico::BuIncluirClick()
{
    switch (m_reg->save()) {
    case RegisterController::SaveResult::Saved:
        CodRetorno = m_reg->code();
        break;
    case RegisterController::SaveResult::Declined:
        break; // nothing saved; the expense form's register closes all the same
    default:
        return; // no name, or a database error: the register stays as it is
    }
    if (RegisterController::keepsOpen(QuemChamou))
        m_focus->moveFocus(EdCod, true);
    else
        accept();
}

void TFrCadHistorico::BuExcluirClick()
{
    // The state is tested first, so remove() is called only for a row open for editing. When it
    // returns false the focus stays put.
    if (m_reg->state() == RegisterController::State::Edit && m_reg->remove())
        m_focus->moveFocus(EdCod, true);
}

void TFrCadHistorico::BitBtn1Click() { m_focus->moveFocus(EdCod, true); }

void TFrCadHistorico::Localizar1Click()
{
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Tabela = QStringLiteral("HISTORICO");
    p->Chave = QStringLiteral("COD_HIS");
    p->Nome = QStringLiteral("DESC_HIS");
    p->QuemChamou = QStringLiteral("CadastroHistorico");
    // Cleared before the search runs, so that a code chosen in an earlier search cannot be taken
    // for this one's result.
    p->CodRetorno.clear();
    p->exec();
    EdCod->setText(p->CodRetorno);
    if (!p->CodRetorno.isEmpty()) {
        // Setting the text does not fire the exit handler, so the row is loaded by hand before the
        // focus moves on to the name.
        EdCodExit();
        m_focus->moveFocus(EdNome);
    }
}

void TFrCadHistorico::BuLocalizarClick() { Localizar1Click(); }

void TFrCadHistorico::BuNovoClick()
{
    const QString retorno = TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Cadastro de Grupo de Histórico")),
                                                    QStringLiteral("GRUPOHIS"), QStringLiteral("COD_GRU"),
                                                    QStringLiteral("DESC_GRU"), QStringLiteral("CadastroGrupoHis"));
    // The list is read again before the value is set, so that a group just added is there to be
    // selected.
    ListaGrupos();
    // Only a new row takes the group returned; a row being edited keeps its own. An empty return
    // sets a null value, meaning no group.
    if (m_reg->state() == RegisterController::State::New)
        m_reg->binder()
            .binding(QStringLiteral("COD_GRU"))
            ->setValue(retorno.isEmpty() ? QVariant() : QVariant(retorno));
    m_focus->moveFocus(DBLookupComboBox1);
}

// Accepting and rejecting both pass through here, so the row is closed whichever way the window
// ends.
void TFrCadHistorico::done(int r)
{
    m_reg->closeRow();
    QDialog::done(r);
}
