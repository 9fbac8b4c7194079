#include "sales/UnVendaCLP.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/UnHistoricoVendas.h"
#include "sales/UnVendaExterno.h"
#include "sales/VendaTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrVendaCLP *FrVendaCLP = nullptr;

using platform::Currency;
using namespace vendas;
using namespace vendas::tela;

namespace {

QLineEdit *campo(QWidget *parent, const char *name, bool enabled = true)
{
    QLineEdit *e = platform::namedEdit(parent, name);
    e->setEnabled(enabled);
    return e;
}

QString dataOuVazio(const QVariant &v) { return v.toDate().isValid() ? platform::formatDate(v.toDate()) : QString(); }

} // namespace

TFrVendaCLP::TFrVendaCLP(QWidget *parent) : TFrVendaCLP(parent, false) {}

TFrVendaCLP::TFrVendaCLP(QWidget *parent, bool plano) : QDialog(parent), m_plano(plano)
{
    setObjectName(plano ? QStringLiteral("FrVendaGOLD") : QStringLiteral("FrVendaCLP"));
    setWindowTitle(plano ? QStringLiteral("Venda Cliente GOLD") : QStringLiteral("Venda Cliente Longo Prazo"));
    montar();
    if (!plano)
        TraduzirForm(this);
}

void TFrVendaCLP::montar()
{
    MkData = new platform::DateMaskEdit(this);
    MkData->setObjectName(QStringLiteral("MkData"));
    MkData->setMaximumWidth(110);
    DbCbTipoVenda = new QComboBox(this);
    DbCbTipoVenda->setObjectName(QStringLiteral("DbCbTipoVenda"));
    BuConfVenda = platform::namedButton(this, "BuConfVenda", QStringLiteral("&Confirma a Venda e Incluir Itens"));
    BuExcluirVenda = platform::namedButton(this, "BuExcluirVenda", QStringLiteral("&Excluir Venda"));
    BuHistorico = new QToolButton(this);
    BuHistorico->setObjectName(QStringLiteral("BuHistorico"));
    BuHistorico->setText(QStringLiteral("..."));
    BuHistorico->setToolTip(QStringLiteral("Listar histórico das Vendas"));

    DtPrevisao = new QDateEdit(this);
    DtPrevisao->setObjectName(QStringLiteral("DtPrevisao"));
    DtPrevisao->setCalendarPopup(true);
    DtPrevisao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtPrevisao->setDate(platform::Clock::today());
    CbProduto = new QComboBox(this);
    CbProduto->setObjectName(QStringLiteral("CbProduto"));
    CbProduto->setEditable(false);
    CbProduto->setMinimumWidth(260);
    EdQtd = campo(this, "EdQtd");
    platform::KeyFilter::install(EdQtd, &SoNumeros);
    EDValorCompra = campo(this, "EDValorCompra", false);
    EDValorVenda = campo(this, "EDValorVenda", false);
    EdLucro = campo(this, "EdLucro", false);
    EdValorCobrado = campo(this, "EdValorCobrado");
    platform::KeyFilter::install(EdValorCobrado, &SoValores);
    m_cobrado = std::make_unique<Cobrado>(EdValorCobrado);
    if (!m_plano) {
        MeEntrega = new platform::DateMaskEdit(this);
        MeEntrega->setObjectName(QStringLiteral("MeEntrega"));
        MeEntrega->setMaximumWidth(110);
        LbQuorvaCash = new QLabel(QStringLiteral("Quorvacash"), this);
        LbQuorvaCash->setObjectName(QStringLiteral("LbQuorvaCash"));
        LbQuorvaCash->setCursor(Qt::PointingHandCursor);
        LbQuorvaCash->installEventFilter(this);
        EdQuorvaCash = campo(this, "EdQuorvaCash", false);
    }

    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    if (!m_plano)
        BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BitBtn2 = platform::namedButton(this, "BitBtn2", QStringLiteral("&Fechar"));

    // Neither grid paints alternate rows.
    m_linhas = new platform::ListModel(this);
    m_linhas->setColumns({{QStringLiteral("Qtd"), 40, {}},
                          {QStringLiteral("Produto"), 260, {}},
                          {QStringLiteral("Entregar em"), 90, dataOuVazio},
                          {QStringLiteral("Entrege em"), 90, dataOuVazio}});
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_linhas->setUpView(DBGrid2);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (!m_plano)
        DBGrid2->installEventFilter(this);
    m_grade = new platform::ListModel(this);
    ColunasItens(m_grade, false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setUpView(DBGrid1);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->addTab(DBGrid2, QStringLiteral("Produtos por Data de Entrega"));
    RzPageControl1->addTab(DBGrid1, QStringLiteral("Total de Produtos da Venda"));

    EdTotal = campo(this, "EdTotal");
    EdTPontos = campo(this, "EdTPontos");
    EdTotalVenda = campo(this, "EdTotalVenda");
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        e->setReadOnly(true);
    for (QLineEdit *e : {EdQtd, EDValorCompra, EDValorVenda, EdLucro, EdValorCobrado, EdTotal, EdTPontos, EdTotalVenda})
        e->setAlignment(Qt::AlignRight);
    if (EdQuorvaCash)
        EdQuorvaCash->setAlignment(Qt::AlignRight);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(rotulo(this, QStringLiteral("Data"), MkData), 0, 0);
    auto *data = new QHBoxLayout;
    data->addWidget(MkData);
    data->addWidget(BuHistorico);
    data->addStretch();
    cabecalho->addLayout(data, 1, 0);
    cabecalho->addWidget(rotulo(this, QStringLiteral("Tipo da Venda"), DbCbTipoVenda), 0, 1);
    cabecalho->addWidget(DbCbTipoVenda, 1, 1);
    cabecalho->addWidget(BuConfVenda, 1, 2);
    cabecalho->addWidget(BuExcluirVenda, 1, 3);

    m_linhaLayout = new QGridLayout;
    QList<QPair<QString, QWidget *>> campos{
        {m_plano ? QStringLiteral("Entregar em") : QStringLiteral("Entregar Em"), DtPrevisao},
        {QStringLiteral("Produto"), CbProduto},
        {QStringLiteral("Quantidade"), EdQtd},
        {QStringLiteral("Custo"), EDValorCompra},
        {QStringLiteral("Valor"), EDValorVenda},
        {QStringLiteral("Lucro"), EdLucro},
        {QStringLiteral("Cobrado"), EdValorCobrado}};
    if (MeEntrega)
        campos.append({QStringLiteral("Entregue em"), MeEntrega});
    for (int i = 0; i < campos.size(); ++i) {
        QLabel *l = rotulo(this, campos[i].first, campos[i].second);
        m_linhaLayout->addWidget(l, 0, i);
        m_linhaLayout->addWidget(campos[i].second, 1, i);
        // The line entry opens and closes with its labels; the delivery box has its own rule.
        if (campos[i].second != MeEntrega && campos[i].second != EDValorCompra && campos[i].second != EDValorVenda
            && campos[i].second != EdLucro)
            m_entrada << l << campos[i].second;
    }
    m_linhaLayout->setColumnStretch(1, 4);
    if (LbQuorvaCash) {
        m_linhaLayout->addWidget(LbQuorvaCash, 0, int(campos.size()));
        m_linhaLayout->addWidget(EdQuorvaCash, 1, int(campos.size()));
    }

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCancelar, BitBtn2})
        if (b)
            botoes->addWidget(b);

    auto *totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(rotulo(this, QStringLiteral("Lucro"), EdTotal));
    totais->addWidget(EdTotal);
    totais->addWidget(rotulo(this, QStringLiteral("Pontos"), EdTPontos));
    totais->addWidget(EdTPontos);
    totais->addWidget(rotulo(this, QStringLiteral("Valor Total"), EdTotalVenda));
    totais->addWidget(EdTotalVenda);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addLayout(m_linhaLayout);
    layout->addLayout(botoes);
    layout->addWidget(RzPageControl1, 1);
    layout->addLayout(totais);
    resize(900, 560);

    QList<QWidget *> ordem{MkData, DbCbTipoVenda, BuConfVenda, BuExcluirVenda, DtPrevisao, CbProduto, EdQtd,
                           EdValorCobrado};
    if (MeEntrega)
        ordem << MeEntrega;
    ordem << BuIncluir;
    if (BuExcluir)
        ordem << BuExcluir;
    ordem << BuCancelar << BitBtn2;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(MkData, [this] { MkDataEnter(); });
    m_focus->onExit(MkData, [this] { MkDataExit(); });
    m_focus->onEnter(DtPrevisao, [this] { DtPrevisaoEnter(); });
    m_focus->onEnter(CbProduto, [this] { CbProdutoEnter(); });
    m_focus->onExit(CbProduto, [this] { CbProdutoExit(); });
    m_focus->onExit(EdQtd, [this] { EdQtdExit(); });
    if (MeEntrega) {
        m_focus->onEnter(MeEntrega, [this] { m_entregaAvisada.clear(); });
        m_focus->onExit(MeEntrega, [this] { MeEntregaExit(); });
    }

    connect(BuConfVenda, &QPushButton::clicked, this, m_focus->guarded([this] { BuConfVendaClick(); }));
    connect(BuExcluirVenda, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirVendaClick(); }));
    connect(BuHistorico, &QToolButton::clicked, this, m_focus->guarded([this] { BuHistoricoClick(); }));
    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    if (BuExcluir)
        connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, m_focus->guarded([this] { reject(); }));
}

TFrVendaCLP::~TFrVendaCLP()
{
    if (FrVendaCLP == this)
        FrVendaCLP = nullptr;
}

TFrVendaCLP *TFrVendaCLP::instance()
{
    if (!FrVendaCLP)
        FrVendaCLP = new TFrVendaCLP(QApplication::activeWindow());
    return FrVendaCLP;
}

void TFrVendaCLP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrVendaCLP::FormShow()
{
    m_novaVenda.reset();
    ListaQuorvacash();
    tentar([this] {
        const QVariant anterior = DbCbTipoVenda->currentData();
        DbCbTipoVenda->clear();
        for (const TipoVenda &t : TiposVenda())
            DbCbTipoVenda->addItem(t.descricao, t.codigo);
        const int i = DbCbTipoVenda->findData(anterior);
        DbCbTipoVenda->setCurrentIndex(i >= 0 ? i : 0);
    });
    HabitaDesabilitaBotao(false);
    tentar([this] {
        CbProduto->clear();
        for (const Produto &p : ListaProdutos())
            CbProduto->addItem(p.descricao, p.codigo);
        CbProduto->setCurrentIndex(-1);
    });
    BuHistorico->setVisible(false);
    if (Origem == 2 && !m_plano) {
        // An existing sale and planned date from the deliveries window.
        const QDate previsao = DtPrevisao->date();
        MkDataEnter();
        DtPrevisao->setDate(previsao);
        MkDataExit();
        if (m_cabecalho == Cabecalho::Existente) {
            // Saved as it is: nothing of the header changes, and with the planned date fixed
            // neither the deletion of the sale nor its type is offered.
            m_cabecalhoConfirmado = true;
            BuConfVenda->setEnabled(false);
            BuExcluirVenda->setEnabled(false);
            DbCbTipoVenda->setEnabled(false);
            CbProduto->setEnabled(true);
            BuCancelar->setEnabled(true);
            MeEntrega->setEnabled(true);
            m_focus->moveFocus(CbProduto, true);
        }
        return;
    }
    ConfereVendas();
    m_focus->moveFocus(MkData, true);
}

void TFrVendaCLP::HabitaDesabilitaBotao(bool habilita)
{
    for (QWidget *w : std::as_const(m_entrada))
        w->setEnabled(habilita);
}

void TFrVendaCLP::MkDataEnter()
{
    limparLinha();
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        e->clear();
    m_linhas->clear();
    m_linhasGrade.clear();
    m_grade->clear();
    for (QWidget *w : {static_cast<QWidget *>(BuExcluirVenda), static_cast<QWidget *>(BuCancelar),
                       static_cast<QWidget *>(BuIncluir), static_cast<QWidget *>(BuConfVenda)})
        w->setEnabled(false);
    if (BuExcluir)
        BuExcluir->setEnabled(false);
    DbCbTipoVenda->setEnabled(true);
    if (MeEntrega)
        MeEntrega->setEnabled(false);
    HabitaDesabilitaBotao(false);
    m_cabecalho = Cabecalho::Nenhum;
    m_cabecalhoConfirmado = false;
    m_linha = Linha::Nenhuma;
    m_data = QDate();
    CodVenda.clear();
}

void TFrVendaCLP::MkDataExit()
{
    if (MkData->isBlank())
        return;
    QDate data;
    if (!tentar([&] { data = DataDaVenda(MkData->maskedText()); }))
        return;
    std::optional<int> existente;
    std::optional<int> tipo;
    if (!tentar([&] {
            existente = VendaDoDia(Cliente.toInt(), data);
            if (existente)
                tipo = TipoDaVenda(*existente);
        }))
        return;
    BuConfVenda->setEnabled(true);
    m_data = data;
    if (!existente) {
        m_cabecalho = Cabecalho::Novo;
        tentar([this] { CodVenda = QString::number(NovoCodigoVenda()); });
        return;
    }
    m_cabecalho = Cabecalho::Existente;
    CodVenda = QString::number(*existente);
    if (tipo)
        mostrarTipo(*tipo);
    BuExcluirVenda->setEnabled(true);
    AtualizaGrid();
}

void TFrVendaCLP::BuConfVendaClick()
{
    if (m_cabecalho == Cabecalho::Nenhum)
        return;
    if (m_cabecalho == Cabecalho::Novo) {
        std::optional<vendas::Cabecalho> c;
        if (!tentar([&] { c = ConfirmarVenda(Cliente.toInt(), m_data, tipoVendaAtual()); }))
            return;
        CodVenda = QString::number(c->idVen);
        // Another sale form may have written the day's sale meanwhile: then it is not new here,
        // and its own type stays.
        m_novaVenda = c->criada ? std::optional<int>(c->idVen) : std::nullopt;
        mostrarTipo(c->tipo);
        m_cabecalho = Cabecalho::Existente;
        BuConfVenda->setEnabled(false);
        DbCbTipoVenda->setEnabled(false);
        ConfereVendas();
        AtualizaGrid();
    } else {
        m_novaVenda.reset();
        if (ConfirmaAlteracao()) {
            const int id = CodVenda.toInt();
            const int tipo = tipoVendaAtual();
            if (tentar([&] { AlterarTipoVenda(id, tipo); })) {
                m_cabecalhoConfirmado = true;
                BuConfVenda->setEnabled(false);
                BuExcluirVenda->setEnabled(false);
                DbCbTipoVenda->setEnabled(false);
                AtualizaGrid();
            }
        }
    }
    CbProduto->setEnabled(true);
    BuCancelar->setEnabled(true);
    HabitaDesabilitaBotao(true);
    if (MeEntrega)
        MeEntrega->setEnabled(true);
    DtPrevisao->setDate(m_data);
    m_focus->moveFocus(DtPrevisao, true);
}

void TFrVendaCLP::BuExcluirVendaClick()
{
    if (m_cabecalho != Cabecalho::Existente || m_cabecalhoConfirmado || !ConfirmaExclusao())
        return;
    const int id = CodVenda.toInt();
    tentar([id] { ExcluirVenda(id); });
    if (m_novaVenda == id)
        m_novaVenda.reset();
    ConfereVendas();
    m_focus->moveFocus(MkData, true);
}

void TFrVendaCLP::BuHistoricoClick()
{
    TFrHistoricoVenda *h = TFrHistoricoVenda::instance();
    // The chosen date goes into this form's own date field (the plan sale's too).
    h->Origem = m_plano ? 1 : 2;
    h->CampoData = MkData;
    h->mostrar(m_historico);
    h->exec();
    m_focus->moveFocus(MkData, true);
}

void TFrVendaCLP::DtPrevisaoEnter()
{
    limparLinha();
    BuIncluir->setEnabled(false);
    if (BuExcluir)
        BuExcluir->setEnabled(false);
    m_linha = Linha::Nenhuma;
}

void TFrVendaCLP::CbProdutoEnter()
{
    DtPrevisaoEnter();
    m_creditoUsado = Currency();
}

bool TFrVendaCLP::lerProduto(std::optional<vendas::Linha> &salva)
{
    if (CbProduto->currentIndex() < 0 || CbProduto->currentText().isEmpty() || m_cabecalho != Cabecalho::Existente)
        return false;
    std::optional<Produto> produto;
    PrecoLinha preco;
    const QDate previsao = DtPrevisao->date();
    const bool ok = tentar([&] {
        produto = ProdutoPorDescricao(CbProduto->currentText());
        if (!produto)
            return;
        preco = PrecoDoProduto(produto->codigo, tipoVendaAtual());
        salva = LinhaDaVenda(CodVenda.toInt(), produto->codigo, previsao);
    });
    if (!ok || !produto)
        return false;
    m_codPro = produto->codigo;
    m_preco = preco;
    m_previsaoLinha = previsao;
    return true;
}

void TFrVendaCLP::mostrarPreco()
{
    EDValorCompra->setText(simples(m_preco.custo));
    EDValorVenda->setText(valor(m_preco.valor()));
    EdLucro->setText(simples(m_preco.lucro()));
}

void TFrVendaCLP::CbProdutoExit()
{
    std::optional<vendas::Linha> salva;
    if (!lerProduto(salva))
        return;
    BuIncluir->setEnabled(true);
    mostrarPreco();
    if (salva) {
        m_linha = Linha::Existente;
        EdQtd->setText(QString::number(salva->qtd));
        QtdAnterior = salva->qtd;
        m_qcLinha = salva->qcVen;
        m_cobrado->mostrar(salva->venda);
        MeEntrega->setDate(salva->dtEntrega);
        BuExcluir->setEnabled(true);
    } else {
        m_linha = Linha::Nova;
        m_qcLinha = Currency();
        EdQtd->setText(QStringLiteral("1"));
        m_cobrado->mostrar(m_preco.valor());
        // Planned for the sale date: delivered with the sale unless the user clears it.
        MeEntrega->setDate(m_previsaoLinha == m_data ? m_previsaoLinha : QDate());
    }
}

bool TFrVendaCLP::MeEntregaExit()
{
    if (m_linha == Linha::Nenhuma || MeEntrega->isBlank())
        return true;
    const QString texto = MeEntrega->maskedText();
    if (!ValidaData(texto))
        m_entregaAvisada = texto;
    return true;
}

void TFrVendaCLP::EdQtdExit()
{
    if (m_linha == Linha::Nenhuma)
        return;
    const QString texto = platform::trimBlanks(EdQtd->text());
    if (texto.isEmpty()) {
        m_cobrado->mostrar(Currency());
        if (m_linha == Linha::Nova)
            m_creditoUsado = Currency();
        return;
    }
    const int q = texto.toInt();
    if (m_linha == Linha::Nova) {
        m_creditoUsado = Currency();
        m_cobrado->mostrar(CobradoDaLinha(q, m_preco.valor()));
        if (!m_plano)
            DescontarQuorvaCash();
    } else if (q != QtdAnterior) {
        m_cobrado->mostrar(CobradoDaLinha(q, m_preco.valor(), m_qcLinha));
    }
}

void TFrVendaCLP::DescontarQuorvaCash()
{
    if (m_saldo <= Currency())
        return;
    const std::optional<Currency> cobrado = m_cobrado->lido();
    if (!cobrado || !ConfirmaUsarQuorvaCash())
        return;
    const UsoCredito u = UsarCredito(m_saldo, *cobrado);
    m_creditoUsado = u.usado;
    m_cobrado->mostrar(u.cobrado);
}

void TFrVendaCLP::BuIncluirClick()
{
    if (m_linha == Linha::Nenhuma)
        return;
    // The delivery date first: a refused one saves nothing (the leave step may have said so).
    QDate entrega;
    if (!MeEntrega->isBlank()) {
        const QString texto = MeEntrega->maskedText();
        entrega = platform::parseDate(texto);
        if (!entrega.isValid()) {
            if (texto != m_entregaAvisada)
                ValidaData(texto);
            m_focus->moveFocus(MeEntrega);
            return;
        }
    }
    int qtd = 0;
    if (!tentar([&] { qtd = QuantidadeDaLinha(EdQtd->text()); })) {
        m_focus->moveFocus(EdQtd->isEnabled() ? static_cast<QWidget *>(EdQtd) : CbProduto);
        return;
    }
    const std::optional<Currency> cobrado = m_cobrado->lido();
    if (!cobrado) {
        Mensagem(QStringLiteral("Valor cobrado inválido."));
        m_focus->moveFocus(EdValorCobrado);
        return;
    }
    const int id = CodVenda.toInt();
    if (m_linha == Linha::Nova) {
        const Currency usado = m_creditoUsado;
        tentar([&] {
            SalvarLinhaPrevista(Cliente, id, m_data, MkData->maskedText(), m_codPro, m_previsaoLinha, entrega, qtd,
                                m_preco.custo, *cobrado, usado);
        });
        m_creditoUsado = Currency();
        if (usado > Currency())
            ListaQuorvacash();
    } else if (ConfirmaAlteracao()) {
        tentar([&] { AlterarLinhaPrevista(id, m_codPro, m_previsaoLinha, qtd, m_preco.custo, *cobrado, entrega); });
    }
    AtualizaGrid();
    focarDepoisDaLinha();
}

void TFrVendaCLP::focarDepoisDaLinha()
{
    m_focus->moveFocus(DtPrevisao->isEnabled() ? static_cast<QWidget *>(DtPrevisao) : CbProduto, true);
}

void TFrVendaCLP::BuExcluirClick()
{
    if (m_linha != Linha::Existente || !ConfirmaExclusao())
        return;
    const int id = CodVenda.toInt();
    tentar([&] { ExcluirLinha(id, m_codPro, m_previsaoLinha); });
    AtualizaGrid();
    focarDepoisDaLinha();
}

void TFrVendaCLP::BuCancelarClick() { m_focus->moveFocus(CbProduto, true); }

void TFrVendaCLP::DBGrid2KeyUp()
{
    const int row = DBGrid2->currentIndex().row();
    if (row < 0 || row >= m_linhasGrade.size() || !ConfirmaExclusao())
        return;
    const LinhaPrevista l = m_linhasGrade.at(row);
    const int id = CodVenda.toInt();
    tentar([&] { ExcluirLinha(id, l.codPro, l.dtPrevisao); });
    AtualizaGrid();
    m_linha = Linha::Nenhuma;
    if (CbProduto->isEnabled())
        m_focus->moveFocus(CbProduto, true);
}

void TFrVendaCLP::LbQuorvaCashClick()
{
    const std::optional<qint64> codigo = platform::codeNumber(Cliente);
    if (TFrVendaExterno::AbrirExtratoQuorvaCash && codigo)
        TFrVendaExterno::AbrirExtratoQuorvaCash(static_cast<int>(*codigo));
}

void TFrVendaCLP::ListaQuorvacash()
{
    m_saldo = Currency();
    if (LbQuorvaCash)
        m_saldo = MostrarSaldo(Cliente, LbQuorvaCash, EdQuorvaCash);
}

void TFrVendaCLP::AtualizaGrid()
{
    m_linhasGrade.clear();
    if (!CodVenda.isEmpty())
        tentar([this] { m_linhasGrade = LinhasPrevistas(CodVenda.toInt(), !m_plano); });
    QList<QVariantList> rows;
    for (const LinhaPrevista &l : std::as_const(m_linhasGrade))
        rows.append({l.qtd, l.produto, l.dtPrevisao, l.dtEntrega});
    m_linhas->setRows(rows);
    MostrarItens(CodVenda, m_grade, EdTotal, EdTPontos, EdTotalVenda);
}

void TFrVendaCLP::ConfereVendas()
{
    tentar([this] { m_historico = HistoricoVendas(Cliente.toInt()); });
    if (const std::optional<bool> mostra = MostrarHistorico(m_historico, MkData->date()))
        BuHistorico->setVisible(*mostra);
}

void TFrVendaCLP::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TFrVendaCLP::FormClose()
{
    if (m_cabecalho == Cabecalho::Existente && !CodVenda.isEmpty()) {
        const int id = CodVenda.toInt();
        std::optional<PropostaQuorvaCash> proposta;
        if (tentar([&] { proposta = PropostaCreditoFechamento(id, m_novaVenda, EdTotalVenda->text(), MkData->maskedText()); }))
            tentar([&] { CriarCreditoFechamento(proposta); });
    }
    m_novaVenda.reset();
    for (QLineEdit *e : {EDValorCompra, EDValorVenda, EdValorCobrado, EdLucro})
        e->clear();
}

bool TFrVendaCLP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid2 && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_focus->run([this] { DBGrid2KeyUp(); });
        return true;
    }
    if (watched == LbQuorvaCash && event->type() == QEvent::MouseButtonRelease) {
        LbQuorvaCashClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrVendaCLP::limparLinha()
{
    for (QLineEdit *e : {EDValorCompra, EDValorVenda, EdLucro, EdQtd})
        e->clear();
    m_cobrado->limpar();
    if (MeEntrega)
        MeEntrega->setDate(QDate());
    m_qcLinha = Currency();
}

int TFrVendaCLP::tipoVendaAtual() const
{
    const QVariant cod = DbCbTipoVenda->currentData();
    return cod.isValid() ? cod.toInt() : 1;
}

void TFrVendaCLP::mostrarTipo(int tipo)
{
    const int i = DbCbTipoVenda->findData(tipo);
    if (i >= 0)
        DbCbTipoVenda->setCurrentIndex(i);
}
