/*
 * Edits one income entry at a time, found by account and day. Leaving the account box reads the
 * entry and keeps its key in m_codCon and m_data and its state in m_entrada; Ok and delete work on
 * that kept key, not on what the pickers show. After a save, a delete or a cancel the focus
 * returns to the account box, whose enter handler drops the entry and blanks the amounts, ready
 * for the next round.
 */
#include "sales/UnMovimento.h"

#include "data/Mensagem.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/FieldBinder.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "sales/MovimentoDados.h"
#include "sales/ValoresDigitados.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFrMovimento *FrMovimento = nullptr;

using namespace financeiro;

TFrMovimento::TFrMovimento(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrMovimento"));
    setWindowTitle(QStringLiteral("Lançamentos"));

    DtMov = new QDateEdit(this);
    DtMov->setObjectName(QStringLiteral("DtMov"));
    DtMov->setCalendarPopup(true);
    DtMov->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    CbConta = new QComboBox(this);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setEditable(false);
    BuNovaConta = new QToolButton(this);
    BuNovaConta->setObjectName(QStringLiteral("BuNovaConta"));
    BuNovaConta->setText(QStringLiteral("+"));
    BuNovaConta->setToolTip(QStringLiteral("Cria uma Nova Conta"));
    // A click on a button without focus leaves the focus where it was, so pressing it from the
    // account box does not first run CbContaExit.
    BuNovaConta->setFocusPolicy(Qt::NoFocus);
    // A month typed by hand would be stored as no month, which no report finds: a list only.
    CbMes = new QComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    CbMes->setEditable(false);
    EdAno = platform::namedEdit(this, "EdAno", 4);
    EdValor = platform::namedEdit(this, "EdValor");
    EdVolume = platform::namedEdit(this, "EdVolume");
    for (QLineEdit *e : {EdValor, EdVolume}) {
        e->setAlignment(Qt::AlignRight);
        platform::KeyFilter::install(e, &SoValores);
    }
    using platform::CurrencyBinding;
    m_valor = std::make_unique<CurrencyBinding>(QStringLiteral("valor"), EdValor, CurrencyBinding::Format::Plain);
    m_pontos = std::make_unique<CurrencyBinding>(QStringLiteral("pontos"), EdVolume, CurrencyBinding::Format::Plain);
    platform::fitNumberBoxes(this);
    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));

    auto label = [this](const QString &text, QWidget *buddy) { return platform::buddyLabel(this, text, buddy); };
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Data"), DtMov), 0, 0);
    grid->addWidget(DtMov, 0, 1);
    grid->addWidget(label(QStringLiteral("Conta"), CbConta), 1, 0);
    auto *conta = new QHBoxLayout;
    conta->addWidget(CbConta, 1);
    conta->addWidget(BuNovaConta);
    grid->addLayout(conta, 1, 1);
    grid->addWidget(label(QStringLiteral("Mês"), CbMes), 2, 0);
    grid->addWidget(CbMes, 2, 1);
    grid->addWidget(label(QStringLiteral("Ano"), EdAno), 3, 0);
    grid->addWidget(EdAno, 3, 1);
    grid->addWidget(label(QStringLiteral("Valor"), EdValor), 4, 0);
    grid->addWidget(EdValor, 4, 1);
    grid->addWidget(label(QStringLiteral("Volume"), EdVolume), 5, 0);
    grid->addWidget(EdVolume, 5, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuOk, BuExcluir, BuCancelar, BuFechar})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(420, minimumSizeHint().height());

    // Neighbours are joined in pairs, so ten widgets need nine calls. BuNovaConta is left out
    // because it takes no focus.
    QWidget *ordem[] = {DtMov, CbConta, CbMes, EdAno, EdValor, EdVolume, BuOk, BuExcluir, BuCancelar, BuFechar};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(CbConta, [this] { CbContaEnter(); });
    m_focus->onExit(CbConta, [this] { CbContaExit(); });
    connect(DtMov, &QDateEdit::dateChanged, this, [this] { DtMovChange(); });
    connect(BuOk, &QPushButton::clicked, this, m_focus->guarded([this] { BuOkClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BuNovaConta, &QToolButton::clicked, this, m_focus->guarded([this] { BuNovaContaClick(); }));

    fecharEntrada();
    TraduzirForm(this);
}

// Defined here, where CurrencyBinding is a complete type, because the unique_ptr members need that
// to delete their objects; the header only declares the class.
TFrMovimento::~TFrMovimento() = default;

// Refills both lists on each show, so they follow the stored data. The entry is closed before the
// date is set, so DtMovChange finds nothing in hand and returns at once. The focus moves last,
// when lists and boxes are ready.
void TFrMovimento::FormShow()
{
    ListaContas();
    ListaMeses();
    fecharEntrada();
    EdAno->setText(QString::number(platform::Clock::today().year()));
    limparValores();
    DtMov->setDate(platform::Clock::today());
    m_focus->moveFocus(DtMov, true);
}

// Shows the description and keeps the code as item data, which CbContaExit reads back. The first
// account is selected; an empty list gives index -1, which CbContaExit takes as no account.
void TFrMovimento::ListaContas()
{
    CbConta->clear();
    platform::runOrShowError([&] {
        // The namespace is needed: a plain ListaContas() in here would mean this method, which
        // returns nothing.
        for (const Conta &c : financeiro::ListaContas())
            CbConta->addItem(c.descricao, c.codigo);
    });
    CbConta->setCurrentIndex(CbConta->count() > 0 ? 0 : -1);
}

void TFrMovimento::ListaMeses()
{
    CbMes->clear();
    platform::runOrShowError([&] { CbMes->addItems(financeiro::ListaMeses()); });
    // Rows count from 0 and months from 1, so March selects row 2. With a shorter list the last
    // row is taken, and with an empty one the result is -1, no selection.
    CbMes->setCurrentIndex(qMin(platform::Clock::today().month() - 1, CbMes->count() - 1));
}

void TFrMovimento::limparValores()
{
    m_valor->clear();
    m_pontos->clear();
}

// Drops the entry in hand and disables Ok and delete together with it. m_codCon and m_data keep
// their old values, which count for nothing while the state is Nenhuma.
void TFrMovimento::fecharEntrada()
{
    m_entrada = Entrada::Nenhuma;
    BuOk->setEnabled(false);
    BuExcluir->setEnabled(false);
}

// Going back to the account ends the entry in hand, since another account may now be chosen. Only
// the amounts are blanked; month and year stay, so they serve for the next entry as well.
void TFrMovimento::CbContaEnter()
{
    fecharEntrada();
    limparValores();
}

// An entry in hand belongs to the day it was found with: another day drops it, so that it is
// never saved under a day the picker no longer shows.
void TFrMovimento::DtMovChange()
{
    if (m_entrada == Entrada::Nenhuma)
        return;
    CbContaEnter();
}

// Looks up the entry for the chosen account and day and sets the state from the result: found
// gives Carregada with delete enabled, not found gives Nova with Ok alone. When the read fails the
// state is left as CbContaEnter set it, with both buttons disabled.
void TFrMovimento::CbContaExit()
{
    if (CbConta->currentIndex() < 0)
        return;
    // The key is copied before the read, so that a later save or delete hits the entry that was
    // looked up, whatever the widgets show by then.
    m_codCon = CbConta->currentData().toInt();
    m_data = DtMov->date();
    std::optional<Movimento> m;
    if (!platform::runOrShowError([&] { m = LerMovimento(m_codCon, m_data); }))
        return;
    BuOk->setEnabled(true);
    if (!m) {
        m_entrada = Entrada::Nova;
        return;
    }
    m_entrada = Entrada::Carregada;
    // Year, value and points may each be missing in the stored entry; a missing one empties its
    // box and does not show as 0.
    EdAno->setText(m->ano ? QString::number(*m->ano) : QString());
    m_valor->setValue(m->valor ? m->valor->toVariant() : QVariant());
    m_pontos->setValue(m->pontos ? m->pontos->toVariant() : QVariant());
    CbMes->setCurrentIndex(PosicaoDoMes(m->mes));
    BuExcluir->setEnabled(true);
}

// Starts the next round: focusing the account box brings on CbContaEnter, which closes the entry
// and clears the amounts.
void TFrMovimento::voltarAConta() { m_focus->moveFocus(CbConta, true); }

// Builds the record from the kept key and the typed fields, then saves it as new or changed
// according to the state. An unreadable field, a refused confirmation or a failed save returns
// early with the entry still in hand, so the user can go on from there.
void TFrMovimento::BuOkClick()
{
    if (m_entrada == Entrada::Nenhuma)
        return;
    Movimento m;
    m.codCon = m_codCon;
    m.data = m_data;
    m.mes = MesDaPosicao(CbMes->currentIndex());
    // campo names the box being read and moves on before each parse, so the catch block knows
    // where to put the focus: an error in the points finds it on EdVolume.
    QLineEdit *campo = EdAno;
    try {
        m.ano = AnoDigitado(EdAno->text());
        campo = EdValor;
        m.valor = ValorDigitado(*m_valor);
        campo = EdVolume;
        m.pontos = ValorDigitado(*m_pontos);
    } catch (const ErroDigitado &e) {
        Mensagem(e.message());
        m_focus->moveFocus(campo);
        return;
    }
    const bool nova = m_entrada == Entrada::Nova;
    // Only a change to a stored entry asks first; a new one overwrites nothing and is saved at
    // once.
    if (!nova && !ConfirmaAlteracao()) {
        m_focus->moveFocus(CbMes);
        return;
    }
    if (!platform::runOrShowError([&] { SalvarMovimento(m, nova); }))
        return;
    voltarAConta();
}

// The state is tested before the question, so the user is asked only about an entry that was
// loaded.
void TFrMovimento::BuExcluirClick()
{
    if (m_entrada != Entrada::Carregada || !ConfirmaExclusao())
        return;
    if (!platform::runOrShowError([&] { ExcluirMovimento(m_codCon, m_data); }))
        return;
    voltarAConta();
}

void TFrMovimento::BuCancelarClick() { voltarAConta(); }

// The account list is read again after the register returns, as accounts may have been added
// there. That selects the first account, so a new one still has to be picked, which is why the
// focus goes to the account box.
void TFrMovimento::BuNovaContaClick()
{
    TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Cadastro de Contas")), QStringLiteral("Conta"),
                            QStringLiteral("COD_con"), QStringLiteral("desc_con"), QStringLiteral("FrMovimento"));
    ListaContas();
    m_focus->moveFocus(CbConta, true);
}

// QDialog sends both accept and reject through done, so either way of closing drops the entry
// before the window goes.
void TFrMovimento::done(int r)
{
    fecharEntrada();
    QDialog::done(r);
}
