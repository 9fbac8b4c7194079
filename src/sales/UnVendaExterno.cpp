#include "sales/UnVendaExterno.h"

#include "data/Mensagem.h"
#include "data/TextoMoeda.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/DisplayFormat.h"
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
#include "sales/VendaTela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrVendaExterno *FrVendaExterno = nullptr;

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

QPushButton *botao(QWidget *parent, const char *name, const QString &caption)
{
    return platform::namedButton(parent, name, caption);
}

} // namespace

TFrVendaExterno::TFrVendaExterno(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrVendaExterno"));
    setWindowTitle(QStringLiteral("Venda"));

    MkData = new platform::DateMaskEdit(this);
    MkData->setObjectName(QStringLiteral("MkData"));
    MkData->setMaximumWidth(110);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    BuConfVenda = botao(this, "BuConfVenda", QStringLiteral("&Confirma a Venda e Incluir Itens"));
    BuExcluirVenda = botao(this, "BuExcluirVenda", QStringLiteral("&Excluir Venda"));
    BuHistorico = new QToolButton(this);
    BuHistorico->setObjectName(QStringLiteral("BuHistorico"));
    BuHistorico->setText(QStringLiteral("..."));
    BuHistorico->setToolTip(QStringLiteral("Listar histórico das Vendas"));

    CbProduto = new QComboBox(this);
    CbProduto->setObjectName(QStringLiteral("CbProduto"));
    CbProduto->setEditable(false);
    CbProduto->setMinimumWidth(260);
    // Quantity and charge open with a product (see linhaEditavel).
    EdQtd = campo(this, "EdQtd", false);
    platform::KeyFilter::install(EdQtd, &SoNumeros);
    EDValorCompra = campo(this, "EDValorCompra", false);
    EDValorVenda = campo(this, "EDValorVenda", false);
    EdLucro = campo(this, "EdLucro", false);
    EdValorCobrado = campo(this, "EdValorCobrado", false);
    platform::KeyFilter::install(EdValorCobrado, &SoValores);
    LbQuorvaCash = new QLabel(QStringLiteral("Quorvacash"), this);
    LbQuorvaCash->setObjectName(QStringLiteral("LbQuorvaCash"));
    LbQuorvaCash->setCursor(Qt::PointingHandCursor);
    LbQuorvaCash->installEventFilter(this);
    EdQuorvaCash = campo(this, "EdQuorvaCash", false);
    m_cobrado = std::make_unique<vendas::tela::Cobrado>(EdValorCobrado);

    BuIncluir = botao(this, "BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = botao(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = botao(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("&Fechar"));

    m_grade = new platform::ListModel(this);
    ColunasItens(m_grade, true);
    if (DMQ)
        m_grade->setEvenRowColour(DMQ->clCorGridPar);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setUpView(DBGrid1);
    // Product names are long: the product column takes the width the others leave.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->installEventFilter(this);

    EdTotal = campo(this, "EdTotal");
    EdTPontos = campo(this, "EdTPontos");
    EdTotalVenda = campo(this, "EdTotalVenda");
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        platform::setShowOnly(e);
    // Quantities, points and money line up on the right, as in the other registers.
    for (QLineEdit *e : {EdQtd, EDValorCompra, EDValorVenda, EdLucro, EdValorCobrado, EdQuorvaCash, EdTotal,
                         EdTPontos, EdTotalVenda})
        e->setAlignment(Qt::AlignRight);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(rotulo(this, QStringLiteral("Data"), MkData), 0, 0);
    auto *data = new QHBoxLayout;
    data->addWidget(MkData);
    data->addWidget(BuHistorico);
    data->addStretch();
    cabecalho->addLayout(data, 1, 0);
    cabecalho->addWidget(rotulo(this, QStringLiteral("Tipo da Venda"), DBLookupComboBox2), 0, 1);
    cabecalho->addWidget(DBLookupComboBox2, 1, 1);
    cabecalho->addWidget(BuConfVenda, 1, 2);
    cabecalho->addWidget(BuExcluirVenda, 1, 3);

    auto *linha = new QGridLayout;
    const QList<QPair<QString, QWidget *>> campos{{QStringLiteral("Produto"), CbProduto},
                                                  {QStringLiteral("Qtd"), EdQtd},
                                                  {QStringLiteral("Custo"), EDValorCompra},
                                                  {QStringLiteral("Valor"), EDValorVenda},
                                                  {QStringLiteral("Lucro"), EdLucro},
                                                  {QStringLiteral("Cobrado"), EdValorCobrado}};
    for (int i = 0; i < campos.size(); ++i) {
        QLabel *l = rotulo(this, campos[i].first, campos[i].second);
        if (campos[i].second == EdQtd || campos[i].second == EdValorCobrado) {
            l->setEnabled(false);
            m_linhaEditavel << l;
        }
        linha->addWidget(l, 0, i);
        linha->addWidget(campos[i].second, 1, i);
    }
    m_linhaEditavel << EdQtd << EdValorCobrado;
    linha->setColumnStretch(0, 4);
    linha->addWidget(LbQuorvaCash, 0, campos.size());
    linha->addWidget(EdQuorvaCash, 1, campos.size());
    // The credit box keeps its room when it hides, so the line's fields do not jump sideways.
    for (QWidget *w : {static_cast<QWidget *>(LbQuorvaCash), static_cast<QWidget *>(EdQuorvaCash)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCancelar, BitBtn2})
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
    layout->addLayout(linha);
    layout->addLayout(botoes);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totais);
    resize(820, 520);

    setTabOrder(MkData, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, BuConfVenda);
    setTabOrder(BuConfVenda, BuExcluirVenda);
    setTabOrder(BuExcluirVenda, CbProduto);
    setTabOrder(CbProduto, EdQtd);
    setTabOrder(EdQtd, EdValorCobrado);
    setTabOrder(EdValorCobrado, BuIncluir);
    setTabOrder(BuIncluir, BuExcluir);
    setTabOrder(BuExcluir, BuCancelar);
    setTabOrder(BuCancelar, BitBtn2);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onEnter(MkData, [this] { MkDataEnter(); });
    m_focus->onExit(MkData, [this] { MkDataExit(); });
    m_focus->onEnter(CbProduto, [this] { CbProdutoEnter(); });
    m_focus->onExit(CbProduto, [this] { CbProdutoExit(); });
    m_focus->onExit(EdQtd, [this] { EdQtdExit(); });

    connect(BuConfVenda, &QPushButton::clicked, this, m_focus->guarded([this] { BuConfVendaClick(); }));
    connect(BuExcluirVenda, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirVendaClick(); }));
    connect(BuHistorico, &QToolButton::clicked, this, m_focus->guarded([this] { BuHistoricoClick(); }));
    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, m_focus->guarded([this] { reject(); }));
    // A product picked with the mouse or the keys opens the quantity at once, so that a click can
    // reach it; leaving the list then prices the line.
    connect(CbProduto, &QComboBox::activated, this, [this] {
        if (m_cabecalho == Cabecalho::Existente)
            linhaEditavel(true);
    });

    TraduzirForm(this);
}

TFrVendaExterno::~TFrVendaExterno()
{
    if (FrVendaExterno == this)
        FrVendaExterno = nullptr;
}

TFrVendaExterno *TFrVendaExterno::instance()
{
    if (!FrVendaExterno)
        FrVendaExterno = new TFrVendaExterno(QApplication::activeWindow());
    return FrVendaExterno;
}

void TFrVendaExterno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrVendaExterno::FormShow()
{
    m_novaVenda.reset();
    ListaQuorvacash();
    tentar([this] {
        // The type picked last time stays picked while it exists; else the first prices the lines.
        const QVariant anterior = DBLookupComboBox2->currentData();
        DBLookupComboBox2->clear();
        for (const TipoVenda &t : TiposVenda())
            DBLookupComboBox2->addItem(t.descricao, t.codigo);
        const int i = DBLookupComboBox2->findData(anterior);
        DBLookupComboBox2->setCurrentIndex(i >= 0 ? i : 0);
        CbProduto->clear();
        for (const Produto &p : ListaProdutos())
            CbProduto->addItem(p.descricao, p.codigo);
        CbProduto->setCurrentIndex(-1);
    });
    ConfereVendas();
    m_focus->moveFocus(MkData, true);
}

void TFrVendaExterno::MkDataEnter()
{
    limparLinha();
    limparTotais();
    m_grade->clear();
    for (QWidget *w : {static_cast<QWidget *>(BuExcluirVenda), static_cast<QWidget *>(CbProduto),
                       static_cast<QWidget *>(BuCancelar), static_cast<QWidget *>(BuIncluir),
                       static_cast<QWidget *>(BuExcluir), static_cast<QWidget *>(BuConfVenda)})
        w->setEnabled(false);
    m_cabecalho = Cabecalho::Nenhum;
    m_cabecalhoConfirmado = false;
    m_linha = Linha::Nenhuma;
    m_data = QDate();
    CodVenda.clear();
}

void TFrVendaExterno::MkDataExit()
{
    if (MkData->isBlank())
        return;
    QDate data;
    if (!tentar([&] { data = DataDaVenda(MkData->maskedText()); }))
        return;
    std::optional<int> existente;
    if (!tentar([&] { existente = VendaDoDia(Cliente.toInt(), data); }))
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
    BuExcluirVenda->setEnabled(true);
    AtualizaGrid();
}

void TFrVendaExterno::BuConfVendaClick()
{
    if (m_cabecalho == Cabecalho::Nenhum)
        return;
    if (m_cabecalho == Cabecalho::Novo) {
        Cabecalho estado = m_cabecalho;
        const bool ok = tentar([&] {
            const vendas::Cabecalho c = ConfirmarVenda(Cliente.toInt(), m_data, 1);
            CodVenda = QString::number(c.idVen);
            // Another sale form may have written the day's sale meanwhile: then it is not new here.
            m_novaVenda = c.criada ? std::optional<int>(c.idVen) : std::nullopt;
            estado = Cabecalho::Existente;
        });
        if (!ok)
            return;
        m_cabecalho = estado;
        BuConfVenda->setEnabled(false);
        ConfereVendas();
        AtualizaGrid();
    } else {
        m_novaVenda.reset();
        if (ConfirmaAlteracao()) {
            // The ordinary form changes nothing of the header; once confirmed, the sale is no
            // longer offered for deletion.
            BuConfVenda->setEnabled(false);
            m_cabecalhoConfirmado = true;
            BuExcluirVenda->setEnabled(false);
        }
    }
    CbProduto->setEnabled(true);
    BuCancelar->setEnabled(true);
    m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::BuExcluirVendaClick()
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

void TFrVendaExterno::BuHistoricoClick()
{
    TFrHistoricoVenda *h = TFrHistoricoVenda::instance();
    h->Origem = 1;
    h->CampoData = MkData;
    h->mostrar(m_historico);
    h->exec();
    m_focus->moveFocus(MkData, true);
}

void TFrVendaExterno::CbProdutoEnter()
{
    limparLinha();
    BuIncluir->setEnabled(false);
    BuExcluir->setEnabled(false);
    m_linha = Linha::Nenhuma;
    m_creditoUsado = Currency();
}

void TFrVendaExterno::CbProdutoExit()
{
    iniciarLinha();
    linhaEditavel(m_linha != Linha::Nenhuma);
}

void TFrVendaExterno::iniciarLinha()
{
    if (CbProduto->currentIndex() < 0 || CbProduto->currentText().isEmpty() || m_cabecalho != Cabecalho::Existente)
        return;
    std::optional<Produto> produto;
    PrecoLinha preco;
    std::optional<vendas::Linha> salva;
    const bool ok = tentar([&] {
        produto = ProdutoPorDescricao(CbProduto->currentText());
        if (!produto)
            return;
        preco = PrecoDoProduto(produto->codigo, tipoVendaAtual());
        salva = LinhaDaVenda(CodVenda.toInt(), produto->codigo, m_data);
    });
    if (!ok || !produto)
        return;
    m_codPro = produto->codigo;
    m_preco = preco;
    BuIncluir->setEnabled(true);
    EDValorCompra->setText(simples(preco.custo));
    EDValorVenda->setText(valor(preco.valor()));
    EdLucro->setText(simples(preco.lucro()));
    if (salva) {
        m_linha = Linha::Existente;
        EdQtd->setText(QString::number(salva->qtd));
        QtdAnterior = salva->qtd;
        m_qcLinha = salva->qcVen;
        mostrarCobrado(salva->venda);
        BuExcluir->setEnabled(true);
    } else {
        m_linha = Linha::Nova;
        m_qcLinha = Currency();
        EdQtd->setText(QStringLiteral("1"));
        mostrarCobrado(preco.valor());
    }
}

void TFrVendaExterno::EdQtdExit()
{
    if (m_linha == Linha::Nenhuma)
        return;
    const QString texto = platform::trimBlanks(EdQtd->text());
    if (texto.isEmpty()) {
        mostrarCobrado(Currency());
        if (m_linha == Linha::Nova)
            m_creditoUsado = Currency();
        return;
    }
    const int q = texto.toInt();
    if (m_linha == Linha::Nova) {
        m_creditoUsado = Currency();
        mostrarCobrado(CobradoDaLinha(q, m_preco.valor()));
        DescontarQuorvaCash();
    } else if (q != QtdAnterior) {
        mostrarCobrado(CobradoDaLinha(q, m_preco.valor(), m_qcLinha));
    }
}

void TFrVendaExterno::DescontarQuorvaCash()
{
    if (m_saldo <= Currency())
        return;
    const std::optional<Currency> cobrado = cobradoDigitado();
    if (!cobrado || !ConfirmaUsarQuorvaCash())
        return;
    const UsoCredito u = UsarCredito(m_saldo, *cobrado);
    m_creditoUsado = u.usado;
    mostrarCobrado(u.cobrado);
}

void TFrVendaExterno::BuIncluirClick()
{
    if (m_linha == Linha::Nenhuma)
        return;
    int qtd = 0;
    std::optional<Currency> cobrado;
    if (!tentar([&] { qtd = QuantidadeDaLinha(EdQtd->text()); })) {
        m_focus->moveFocus(EdQtd);
        return;
    }
    cobrado = cobradoDigitado();
    if (!cobrado) {
        Mensagem(QStringLiteral("Valor cobrado inválido."));
        m_focus->moveFocus(EdValorCobrado);
        return;
    }
    const int id = CodVenda.toInt();
    if (m_linha == Linha::Nova) {
        const Currency usado = m_creditoUsado;
        tentar([&] {
            SalvarLinhaNova(Cliente, id, m_data, MkData->maskedText(), m_codPro, qtd, m_preco.custo, *cobrado, usado);
        });
        m_creditoUsado = Currency();
        if (usado > Currency())
            ListaQuorvacash();
    } else if (ConfirmaAlteracao()) {
        tentar([&] { AlterarLinha(id, m_codPro, m_data, qtd, m_preco.custo, *cobrado); });
    }
    AtualizaGrid();
    m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::BuExcluirClick()
{
    if (m_linha != Linha::Existente || !ConfirmaExclusao())
        return;
    const int id = CodVenda.toInt();
    tentar([&] { ExcluirLinha(id, m_codPro, m_data); });
    AtualizaGrid();
    m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::BuCancelarClick() { m_focus->moveFocus(CbProduto, true); }

void TFrVendaExterno::DBGrid1KeyUp()
{
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= m_grade->rowCount() || !ConfirmaExclusao())
        return;
    const int codPro = m_grade->value(row, 4).toInt();
    const int id = CodVenda.toInt();
    tentar([&] { ExcluirProdutoDaVenda(id, codPro); });
    AtualizaGrid();
    m_linha = Linha::Nenhuma;
    if (CbProduto->isEnabled())
        m_focus->moveFocus(CbProduto, true);
}

void TFrVendaExterno::LbQuorvaCashClick()
{
    const std::optional<qint64> codigo = platform::codeNumber(Cliente);
    if (AbrirExtratoQuorvaCash && codigo)
        AbrirExtratoQuorvaCash(static_cast<int>(*codigo));
}

void TFrVendaExterno::ListaQuorvacash() { m_saldo = MostrarSaldo(Cliente, LbQuorvaCash, EdQuorvaCash); }

void TFrVendaExterno::AtualizaGrid() { MostrarItens(CodVenda, m_grade, EdTotal, EdTPontos, EdTotalVenda); }

void TFrVendaExterno::ConfereVendas()
{
    tentar([this] { m_historico = HistoricoVendas(Cliente.toInt()); });
    if (const std::optional<bool> mostra = MostrarHistorico(m_historico, MkData->date()))
        BuHistorico->setVisible(*mostra);
}

void TFrVendaExterno::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TFrVendaExterno::FormClose()
{
    if (m_cabecalho == Cabecalho::Existente && !CodVenda.isEmpty()) {
        const int id = CodVenda.toInt();
        std::optional<PropostaQuorvaCash> proposta;
        if (tentar([&] { proposta = PropostaCreditoFechamento(id, m_novaVenda, EdTotalVenda->text(), MkData->maskedText()); }))
            tentar([&] { CriarCreditoFechamento(proposta); });
    }
    // Proposed once: showing the form again and closing creates nothing more.
    m_novaVenda.reset();
    for (QLineEdit *e : {EDValorCompra, EDValorVenda, EdValorCobrado, EdLucro})
        e->clear();
}

bool TFrVendaExterno::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_focus->run([this] { DBGrid1KeyUp(); });
        return true;
    }
    if (watched == LbQuorvaCash && event->type() == QEvent::MouseButtonRelease) {
        LbQuorvaCashClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrVendaExterno::limparLinha()
{
    for (QLineEdit *e : {EDValorCompra, EDValorVenda, EdLucro, EdQtd})
        e->clear();
    m_cobrado->limpar();
    m_qcLinha = Currency();
    linhaEditavel(false);
}

void TFrVendaExterno::linhaEditavel(bool editavel)
{
    for (QWidget *w : std::as_const(m_linhaEditavel))
        w->setEnabled(editavel);
}

void TFrVendaExterno::limparTotais()
{
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        e->clear();
}

void TFrVendaExterno::mostrarCobrado(Currency v) { m_cobrado->mostrar(v); }

std::optional<Currency> TFrVendaExterno::cobradoDigitado() { return m_cobrado->lido(); }

int TFrVendaExterno::tipoVendaAtual() const
{
    const QVariant cod = DBLookupComboBox2->currentData();
    return cod.isValid() ? cod.toInt() : 1;
}
