/*
 * Shows the slips of the customer whose code is in EdCod and generates more of them. Entering the
 * code field closes the list and leaving it with a code loads it through ListaDOC; the list
 * buttons then act on the current row through its id, and generation reads the lower fields into
 * one request. m_lista and the model hold the same rows in the same order, and m_aberta tells
 * whether they are loaded, so the three must change together. Money fields are read and written
 * through the bindings in m_campos.
 */
#include "sales/UnGerarDOC.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FieldBinder.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/UnAtualizarDOC.h"
#include "sales/UnContaDOC.h"
#include "sales/UnDOC_Obs.h"
#include "sales/UnImprimeDoc.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrGerarDOC *FrGerarDOC = nullptr;

using platform::Currency;
using platform::CurrencyBinding;

namespace {

// Letters typed in the list are commands (P pays, E edits), not a search that moves the row.
class GradeSemBusca : public QTableView {
public:
    using QTableView::QTableView;
    // The event filter takes P and E, but other letters still reach the view. The base search
    // would move the current row on them, and that row is the one the buttons pay, edit or delete.
    void keyboardSearch(const QString &) override {}
};

QString dataTexto(const QVariant &v) { return platform::formatDate(v.toDate()); }
// The cell holds the raw integer of a Currency, as ListaDOC puts it there, so it must be rebuilt
// with fromRaw and not read as a decimal number.
QString dinheiroTexto(const QVariant &v) { return Currency::fromRaw(v.toLongLong()).toGroupedString(); }

} // namespace

// The order inside matters: the widgets come first, then the money bindings, then the first zero
// amounts, and m_focus must exist before the handlers that are registered or wrapped through it.
TFrGerarDOC::TFrGerarDOC(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrGerarDOC"));
    setWindowTitle(QStringLiteral("Gerar DOC"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    EdCod = platform::namedEdit(this, "EdCod");
    EdCod->setMaximumWidth(90);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    EdNomeCli = platform::namedEdit(this, "EdNomeCli");
    // The name is only shown, filled by EdCodExit, so it takes neither typing nor focus.
    EdNomeCli->setReadOnly(true);
    EdNomeCli->setFocusPolicy(Qt::NoFocus);
    QFont negrito = EdNomeCli->font();
    negrito.setBold(true);
    EdNomeCli->setFont(negrito);

    GridParcelas = new GradeSemBusca(this);
    GridParcelas->setObjectName(QStringLiteral("GridParcelas"));
    m_modelo = new platform::ListModel(this);
    // The column order is a contract with ListaDOC, which appends the values by position. A column
    // added or moved here needs the same change there, and the date and money columns need their
    // formatter because their cells hold unformatted values.
    m_modelo->setColumns({{QStringLiteral("Situação"), 60, {}},
                          {QStringLiteral("Emissão"), 80, dataTexto},
                          {QStringLiteral("Vencimento"), 80, dataTexto},
                          {QStringLiteral("Pagamento"), 80, dataTexto},
                          {QStringLiteral("Val. Cobrado"), 90, dinheiroTexto},
                          {QStringLiteral("Acréscimo"), 80, dinheiroTexto},
                          {QStringLiteral("Val. Pago"), 90, dinheiroTexto},
                          {QStringLiteral("Nosso Número"), 100, {}},
                          {QStringLiteral("Parcela"), 60, {}},
                          {QStringLiteral("Parcelas"), 60, {}}});
    m_modelo->setUpView(GridParcelas); // plain: no even-row colour
    GridParcelas->setMinimumSize(780, 220);
    GridParcelas->installEventFilter(this);

    // The list buttons share one parent so that a single setEnabled switches them all; GbGerarDOC
    // does the same for the generation fields.
    PnBotoes = new QWidget(this);
    PnBotoes->setObjectName(QStringLiteral("PnBotoes"));
    BuVisualizar = platform::namedButton(PnBotoes, "BuVisualizar", QStringLiteral("Visualizar DOC Selecionado"));
    BuImprimir = platform::namedButton(PnBotoes, "BuImprimir", QStringLiteral("Visualizar Todos A Vencer"));
    BuPagou = platform::namedButton(PnBotoes, "BuPagou", QStringLiteral("Pagou"));
    BuExcluir = platform::namedButton(PnBotoes, "BuExcluir", QStringLiteral("Excluir"));
    BuEditar = platform::namedButton(PnBotoes, "BuEditar", QStringLiteral("Editar"));
    auto *botoesLista = new QHBoxLayout(PnBotoes);
    botoesLista->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {BuVisualizar, BuImprimir, BuPagou, BuExcluir, BuEditar})
        botoesLista->addWidget(b);
    botoesLista->addStretch();

    GbGerarDOC = new QGroupBox(QStringLiteral("Gerar Mais DOC"), this);
    GbGerarDOC->setObjectName(QStringLiteral("GbGerarDOC"));
    Dt1Parcela = new platform::DateMaskEdit(GbGerarDOC);
    Dt1Parcela->setObjectName(QStringLiteral("Dt1Parcela"));
    EdMensalidade = platform::namedEdit(GbGerarDOC, "EdMensalidade");
    EdAcrescimo = platform::namedEdit(GbGerarDOC, "EdAcrescimo");
    EdTotalDOC = platform::namedEdit(GbGerarDOC, "EdTotalDOC");
    // Disabled because the total is derived: CalcularTotal writes it from the instalment and the
    // surcharge.
    EdTotalDOC->setEnabled(false);
    EdNumeroParcelas = platform::namedEdit(GbGerarDOC, "EdNumeroParcelas");
    EdNN = platform::namedEdit(GbGerarDOC, "EdNN");
    EdBanco = platform::namedEdit(GbGerarDOC, "EdBanco");
    EdAgencia = platform::namedEdit(GbGerarDOC, "EdAgencia");
    EdAgenciaDV = platform::namedEdit(GbGerarDOC, "EdAgenciaDV");
    EdConta = platform::namedEdit(GbGerarDOC, "EdConta");
    EdContaDV = platform::namedEdit(GbGerarDOC, "EdContaDV");
    // The account fields are not typed here. ListarContaCorrente fills them, and they change
    // through the window behind BuConfigConta.
    for (QLineEdit *e : {EdBanco, EdAgencia, EdAgenciaDV, EdConta, EdContaDV})
        e->setEnabled(false);
    for (QLineEdit *e : {EdMensalidade, EdAcrescimo, EdTotalDOC, EdNumeroParcelas, EdNN, EdBanco, EdAgencia, EdConta})
        e->setAlignment(Qt::AlignRight);
    for (QLineEdit *e : {EdMensalidade, EdAcrescimo, EdTotalDOC, EdNumeroParcelas, EdNN, EdBanco, EdAgencia, EdConta})
        e->setMaximumWidth(120);
    platform::fitNumberBoxes(this);
    Dt1Parcela->setMaximumWidth(120);
    EdAgenciaDV->setMaximumWidth(36);
    EdContaDV->setMaximumWidth(36);
    EdNumeroParcelas->setText(QStringLiteral("1"));
    EdNN->setText(QStringLiteral("1"));
    // This bank stays in the field when no account is stored, since ListarContaCorrente replaces
    // it only when one exists. The field is also read back to number the slips.
    EdBanco->setText(QString::number(doc::BancoBrasil));
    BuGerarDOC = platform::namedButton(GbGerarDOC, "BuGerarDOC", QStringLiteral("Gerar DOCs"));
    BuConfigConta = platform::namedButton(this, "BuConfigConta", QStringLiteral("Configurar Conta"));
    RzBitBtn1 = platform::namedButton(this, "RzBitBtn1", QStringLiteral("Observações DOC"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));

    auto *g = new QGridLayout(GbGerarDOC);
    // Places one labelled entry, which takes two grid columns: with coluna 2 the label goes to
    // column 2 and the field to column 3. The optional second widget sits beside the first, as the
    // check digit does, and the stretch keeps both to the left.
    const auto par = [&](int linha, int coluna, const QString &texto, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new QLabel(texto, GbGerarDOC), linha, coluna);
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(a);
        if (b)
            h->addWidget(b);
        h->addStretch();
        g->addLayout(h, linha, coluna + 1);
    };
    par(0, 0, QStringLiteral("Vencimento 1ª Parcela"), Dt1Parcela);
    par(1, 0, QStringLiteral("Mensalidade"), EdMensalidade);
    par(2, 0, QStringLiteral("Acréscimo"), EdAcrescimo);
    par(3, 0, QStringLiteral("Valor Total DOC"), EdTotalDOC);
    par(0, 2, QStringLiteral("Nº de Parcelas"), EdNumeroParcelas);
    par(1, 2, QStringLiteral("Nº do DOC a Partir"), EdNN);
    par(2, 2, QStringLiteral("Banco"), EdBanco);
    par(3, 2, QStringLiteral("Agência"), EdAgencia, EdAgenciaDV);
    par(4, 2, QStringLiteral("Conta"), EdConta, EdContaDV);
    g->addWidget(BuGerarDOC, 4, 0, 1, 2, Qt::AlignLeft);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    topo->addWidget(EdCod);
    topo->addWidget(BuLocalizar);
    topo->addWidget(EdNomeCli, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(BuConfigConta);
    rodape->addWidget(RzBitBtn1);
    rodape->addStretch();
    rodape->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(GridParcelas, 1);
    layout->addWidget(PnBotoes);
    layout->addWidget(GbGerarDOC);
    layout->addLayout(rodape);

    // Tab order as a chain of neighbouring pairs. The total and the account fields are left out
    // because they are disabled and cannot take focus.
    QWidget *ordem[] = {EdCod,      GridParcelas,  BuVisualizar,  BuImprimir,  BuPagou,          BuExcluir,
                        BuEditar,   Dt1Parcela,    EdMensalidade, EdAcrescimo, EdNumeroParcelas, EdNN,
                        BuGerarDOC, BuConfigConta, RzBitBtn1,     BuFechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // The money and number fields read and show their values through the binder's kinds.
    m_campos = new platform::FieldBinder;
    // These bindings must exist before the mostrarDinheiro calls below, which do nothing for a
    // field without a binding.
    m_campos->bindCurrency(QStringLiteral("Mensalidade"), EdMensalidade, CurrencyBinding::Format::Money);
    m_campos->bindCurrency(QStringLiteral("Acrescimo"), EdAcrescimo, CurrencyBinding::Format::Money);
    m_campos->bindCurrency(QStringLiteral("Total"), EdTotalDOC, CurrencyBinding::Format::Money);
    mostrarDinheiro(EdMensalidade, Currency());
    mostrarDinheiro(EdAcrescimo, Currency());
    mostrarDinheiro(EdTotalDOC, Currency());

    platform::KeyboardConvention::install(this);
    platform::KeyFilter::install(EdCod, &SoNumeros);
    platform::KeyFilter::install(EdNumeroParcelas, &SoNumeros);
    platform::KeyFilter::install(EdNN, &SoNumeros);
    m_focus = new platform::FocusHandlers(this);
    // Focus drives the window: entering the code drops the old customer's list, leaving it loads
    // the new one, and leaving either amount renews the total.
    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    m_focus->onExit(EdMensalidade, [this] { CalcularTotal(); });
    m_focus->onExit(EdAcrescimo, [this] { CalcularTotal(); });
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));
    connect(BuLocalizar, &QToolButton::clicked, this, m_focus->guarded([this] { Localizar1Click(); }));
    // Pairs each button with its member function, so that the loop below connects them all in the
    // same way.
    const QList<QPair<QPushButton *, void (TFrGerarDOC::*)()>> botoes{{BuVisualizar, &TFrGerarDOC::BuVisualizarClick},
                                                                      {BuImprimir, &TFrGerarDOC::BuImprimirClick},
                                                                      {BuPagou, &TFrGerarDOC::BuPagouClick},
                                                                      {BuExcluir, &TFrGerarDOC::BuExcluirClick},
                                                                      {BuEditar, &TFrGerarDOC::BuEditarClick},
                                                                      {BuGerarDOC, &TFrGerarDOC::BuGerarDOCClick},
                                                                      {BuConfigConta, &TFrGerarDOC::BuConfigContaClick},
                                                                      {RzBitBtn1, &TFrGerarDOC::RzBitBtn1Click},
                                                                      {BuFechar, &TFrGerarDOC::BuFecharClick}};
    // The handler is copied into h because a lambda cannot capture a structured binding by name in
    // C++17, and the copy must outlive this loop.
    for (const auto &[b, handler] : botoes)
        connect(b, &QPushButton::clicked, this, m_focus->guarded([this, h = handler] { (this->*h)(); }));

    // Creation: the first due date is today, the code empty.
    Dt1Parcela->setDate(platform::Clock::today());
    EdCod->clear();
    // Both panels stay disabled until EdCodExit finds a code, so nothing can be generated or
    // deleted without a customer.
    PnBotoes->setEnabled(false);
    GbGerarDOC->setEnabled(false);
}

// m_campos is created without a parent, so it has to be deleted here.
TFrGerarDOC::~TFrGerarDOC() { delete m_campos; }

// Runs at each showing. The account is read again because the window is kept between openings and
// the stored data or the highest slip number may have changed meanwhile.
void TFrGerarDOC::FormShow()
{
    ListarContaCorrente();
    m_focus->moveFocus(EdCod, true);
}

// Amount of a bound field; a field without a binding counts as zero.
Currency TFrGerarDOC::dinheiro(QLineEdit *edit) const
{
    const platform::FieldBinding *b = m_campos->bindingOf(edit);
    return b ? Currency::fromVariantOrZero(b->value()) : Currency();
}

void TFrGerarDOC::mostrarDinheiro(QLineEdit *edit, Currency valor)
{
    if (platform::FieldBinding *b = m_campos->bindingOf(edit))
        b->setValue(valor.toVariant());
}

// Number typed in the field, or padrao when the text gives none, so callers choose what a blank
// field means.
qint64 TFrGerarDOC::inteiro(QLineEdit *edit, qint64 padrao) const
{
    return platform::codeNumber(edit->text()).value_or(padrao);
}

// Fills the account fields and proposes the next slip number. It runs at showing and again after
// the account window closes, so it must not overwrite what the user has typed as surcharge.
void TFrGerarDOC::ListarContaCorrente()
{
    platform::runOrShowError([&] {
        const doc::ContaCorrente c = doc::LerContaCorrente();
        EdAgencia->setText(QString::number(c.agencia));
        EdAgenciaDV->setText(c.agenciaDV);
        EdConta->setText(QString::number(c.conta));
        EdContaDV->setText(c.contaDV);
        if (c.existe) {
            EdBanco->setText(QString::number(c.banco));
            // The stored surcharge is only a default: with 3,00 stored, an empty field becomes
            // 3,00, while a typed 2,50 stays.
            if (dinheiro(EdAcrescimo).isZero())
                mostrarDinheiro(EdAcrescimo, c.acrescimo);
        }
        // Must follow the bank assignment above, because the bank is read back from its field. If
        // the highest number for that bank is 41, the field shows 42.
        EdNN->setText(QString::number(doc::MaxNN(static_cast<int>(inteiro(EdBanco, 0))) + 1));
    });
    // The surcharge may just have changed without a focus exit, so the total is renewed here.
    CalcularTotal();
}

// Clears rows, model and flag together; afterwards idAtual gives 0 and the list actions find
// nothing to work on.
void TFrGerarDOC::fecharLista()
{
    m_lista.clear();
    m_modelo->clear();
    m_aberta = false;
}

// The code text itself is kept and only selected, so a code written by an opener before showing
// survives and is loaded when the field is left.
void TFrGerarDOC::EdCodEnter()
{
    EdNomeCli->clear();
    fecharLista();
    EdCod->selectAll();
    PnBotoes->setEnabled(false);
    GbGerarDOC->setEnabled(false);
}

void TFrGerarDOC::EdCodExit()
{
    const QString cod = platform::trimBlanks(EdCod->text());
    // With a blank code the panels stay disabled and the list closed, as EdCodEnter left them.
    if (cod.isEmpty())
        return;
    PnBotoes->setEnabled(true);
    GbGerarDOC->setEnabled(true);
    EdNomeCli->setText(DMQ->getNomeCliente(cod));
    ListaDOC(cod);
}

void TFrGerarDOC::Localizar1Click()
{
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Chave = QStringLiteral("COD_CLI");
    p->Nome = QStringLiteral("nome");
    p->Tabela = QStringLiteral("CLIENTE");
    // The search window is a shared instance. Without this, a code picked earlier would still be
    // there after a cancelled search and would be taken as the new choice.
    p->CodRetorno.clear();
    p->exec();
    if (p->CodRetorno.isEmpty()) {
        m_focus->moveFocus(EdCod);
        return;
    }
    EdCod->setText(p->CodRetorno);
    EdCod->selectAll();
    // Setting the text is not a focus exit, so the load is started by hand before focus goes to
    // the list.
    EdCodExit();
    m_focus->moveFocus(GridParcelas);
}

// Relies on view rows and m_lista having the same order. Without a current row the index gives -1,
// and the result is 0, which callers treat as no slip.
qint64 TFrGerarDOC::idAtual() const
{
    const int linha = GridParcelas->currentIndex().row();
    return m_aberta && linha >= 0 && linha < m_lista.size() ? m_lista.at(linha).id : 0;
}

// A row outside the model is ignored, so asking for row 0 of an empty list is harmless. The
// current index is what idAtual reads; selectRow highlights the line.
void TFrGerarDOC::selecionar(int linha)
{
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    GridParcelas->setCurrentIndex(m_modelo->index(linha, 0));
    GridParcelas->selectRow(linha);
}

void TFrGerarDOC::ListaDOC(const QString &codCli)
{
    // Must be read before m_lista is replaced, since it looks the id up through the old rows.
    const qint64 lembrado = idAtual();
    if (!platform::runOrShowError([&] { m_lista = doc::ListaDOC(codCli); })) {
        // After a failed load the list is closed, so that the buttons cannot act on rows that may
        // belong to another customer.
        fecharLista();
        return;
    }
    QList<QVariantList> linhas;
    linhas.reserve(m_lista.size());
    // An invalid date, such as the payment date of an unpaid slip, goes into the cell as a null
    // value.
    const auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    for (const doc::LinhaDOC &l : std::as_const(m_lista))
        linhas.append({l.situacao, data(l.emissao), data(l.vencimento), data(l.pagamento),
                       QVariant::fromValue<qlonglong>(l.valorCobrado.raw()),
                       QVariant::fromValue<qlonglong>(l.acrescimo.raw()),
                       QVariant::fromValue<qlonglong>(l.valorPago.raw()), doc::NumeroOuNulo(l.nossoNumero),
                       doc::NumeroOuNulo(l.parcela), doc::NumeroOuNulo(l.parcelas)});
    m_modelo->setRows(linhas);
    // Open means loaded, not filled: a customer without slips also has an open list, with no
    // current id.
    m_aberta = true;
    // Finds the remembered slip by id, not by position. If slip 57 was in row 3 and one above it
    // was deleted, row 2 is selected; if 57 itself is gone, the first row is.
    int atual = 0;
    if (lembrado > 0)
        for (int i = 0; i < m_lista.size(); ++i)
            if (m_lista.at(i).id == lembrado)
                atual = i;
    selecionar(atual);
}

// Total per slip: an instalment of 100,00 with a surcharge of 3,50 shows 103,50, and pedido takes
// the total from that field.
void TFrGerarDOC::CalcularTotal() { mostrarDinheiro(EdTotalDOC, dinheiro(EdMensalidade) + dinheiro(EdAcrescimo)); }

// Snapshot of the fields as one request, used both for the check and for the generation, so that
// the two read the form in the same way.
doc::PedidoGeracao TFrGerarDOC::pedido() const
{
    doc::PedidoGeracao p;
    p.codCli = platform::trimBlanks(EdCod->text());
    p.primeiroVencimento = Dt1Parcela->date();
    p.total = dinheiro(EdTotalDOC);
    p.acrescimo = dinheiro(EdAcrescimo);
    // The limit is applied to the 64-bit value before the cast, so a long typed number cannot
    // overflow int: 5000 becomes 1000, and a blank field becomes 0.
    p.parcelas = static_cast<int>(std::clamp<qint64>(inteiro(EdNumeroParcelas, 0), 0, 1000));
    p.nossoNumeroInicial = inteiro(EdNN, 1);
    p.banco = static_cast<int>(inteiro(EdBanco, 0));
    return p;
}

// Checks before asking, so the user confirms only a request that can go ahead. The check runs
// guarded too, and if it fails nothing is generated.
void TFrGerarDOC::BuGerarDOCClick()
{
    const doc::PedidoGeracao p = pedido();
    QString problema;
    if (!platform::runOrShowError([&] { problema = doc::ProblemaGeracao(p); }))
        return;
    if (!problema.isEmpty()) {
        doc::Aviso(problema);
        // Focus moves only when the due date is invalid; for other problems it is left alone.
        if (!p.primeiroVencimento.isValid())
            m_focus->moveFocus(Dt1Parcela);
        return;
    }
    if (!ConfirmaGerarDOC())
        return;
    GerarDOC();
}

// Does not check or ask by itself; BuGerarDOCClick does both first. An ErroDOC that reaches the
// catch is shown as a notice and leaves the list as it was.
void TFrGerarDOC::GerarDOC()
{
    const doc::PedidoGeracao p = pedido();
    try {
        platform::runOrShowError([&] {
            const doc::ResultadoGeracao r = doc::GerarDOC(p);
            // Taking the next number from the result lets a second generation continue where this
            // one ended.
            EdNN->setText(QString::number(r.proximoNossoNumero));
        });
    } catch (const doc::ErroDOC &e) {
        doc::Aviso(e.message());
        return;
    }
    ListaDOC(EdCod->text());
}

// A closed list gives the not-found message, while an open list without a current row does
// nothing.
void TFrGerarDOC::BuVisualizarClick()
{
    if (!m_aberta) {
        NaoEncontrou();
        return;
    }
    const qint64 id = idAtual();
    if (id > 0)
        TFrImprimeDoc::instance(this)->VisualizarDOC(QString::number(id));
}

// Works on the rows already loaded, without reading them again. The ids are joined into one text
// because VisualizarDOC takes one or several in the same argument.
void TFrGerarDOC::BuImprimirClick()
{
    if (!m_aberta) {
        NaoEncontrou();
        return;
    }
    // From the first row, so "todos" is all of them; the current row stays where it is.
    const QList<qint64> ids = doc::IdsAVencer(m_lista, 0, platform::Clock::today());
    if (ids.isEmpty()) {
        NaoEncontrou();
        return;
    }
    TFrImprimeDoc::instance(this)->VisualizarDOC(doc::JuntarIds(ids));
}

// Tag carries the mode in, 3 for Pagou and 2 for Editar, and the outcome back: 1 means the list
// must be reloaded. Since neither mode is 1, a window closed without setting it causes no reload.
// Both fields must be set before exec.
void TFrGerarDOC::abrirDetalhes(int modo)
{
    const qint64 id = idAtual();
    if (!m_aberta || id <= 0)
        return;
    TFrAtualizarDOC *f = TFrAtualizarDOC::instance(this);
    f->Tag = modo;
    f->IdDOC = id;
    f->exec();
    if (f->Tag == 1)
        ListaDOC(EdCod->text());
    m_focus->moveFocus(GridParcelas);
}

void TFrGerarDOC::BuPagouClick() { abrirDetalhes(3); }

void TFrGerarDOC::BuEditarClick() { abrirDetalhes(2); }

void TFrGerarDOC::BuExcluirClick()
{
    const qint64 id = idAtual();
    if (id <= 0)
        return; // nothing to delete: no question
    if (!ConfirmaExclusao())
        return;
    platform::runOrShowError([&] { doc::ExcluirDOC(id); });
    // Reloads even when the deletion failed and was reported, so the list shows what is stored.
    // After a successful one the id is gone and the first row becomes current.
    ListaDOC(EdCod->text());
}

// Reads the account again however the window was closed; this also renews the proposed slip
// number, because the bank may be another one.
void TFrGerarDOC::BuConfigContaClick()
{
    TFrContaDOC::instance(this)->exec();
    ListarContaCorrente();
}

void TFrGerarDOC::RzBitBtn1Click()
{
    // Created at each opening; it deletes itself when it closes.
    FrDOC_Obs = new TFrDOC_Obs(this);
    FrDOC_Obs->exec();
}

void TFrGerarDOC::BuFecharClick() { reject(); }

// Gives the list its letter commands. Returning true consumes the key, so the view does not handle
// it as well.
bool TFrGerarDOC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridParcelas && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Ctrl and Alt combinations are left to their usual handling. Shift is not tested, so
        // capital and small letters both work.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(watched, event);
        if (k->key() == Qt::Key_P) {
            m_focus->run([this] { BuPagouClick(); });
            return true;
        }
        if (k->key() == Qt::Key_E) {
            m_focus->run([this] { BuEditarClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept and reject both end here. The window object outlives its closing, so the list is dropped
// to keep the next opening from starting with the former customer's rows.
void TFrGerarDOC::done(int r)
{
    fecharLista();
    QDialog::done(r);
}
