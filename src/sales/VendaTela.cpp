/*
 * Carries the common behaviour of the sale dialogs: a derived form builds its widgets with the
 * criar methods, and ligarHandlers then ties focus changes and clicks to the handlers. Leaving the
 * date box finds the customer's sale of that day or reserves a code for a new one; a product is
 * then read, priced and written through callbacks the form supplies. CodVenda, m_cabecalho and
 * m_linha record how far the user has got, and the handlers test them before acting. Database work
 * runs inside executarOuAvisar, which shows a failure and reports it as false. The carregar
 * methods instead let exceptions reach the form.
 */
#include "sales/VendaTela.h"

#include "data/Mensagem.h"
#include "data/TextoMoeda.h"
#include "platform/ComboKeys.h"
#include "platform/Database.h"
#include "platform/DisplayFormat.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/UnHistoricoVendas.h"
#include "sales/VendaDados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using platform::Currency;

namespace vendas::tela {

namespace {

QLineEdit *campo(QWidget *parent, const char *name, bool enabled = true)
{
    QLineEdit *e = platform::namedEdit(parent, name);
    e->setEnabled(enabled);
    return e;
}

} // namespace

QString simples(Currency v) { return platform::formatNumber(QStringLiteral("0.00"), v); }
// The part after the semicolon formats negative amounts, so they appear in parentheses instead of
// with a minus sign.
QString valor(Currency v) { return platform::formatNumber(QStringLiteral("#,0.00;(#,0.00)"), v); }
QString total(Currency v) { return platform::formatNumber(QStringLiteral("#,0.00"), v); }

// When `f` throws, whatever it had not yet assigned through its captures keeps its earlier value.
// Callers rely on this: they start results at zero, empty or nullopt and can go on without testing
// the return value.
bool executarOuAvisar(const std::function<void()> &f)
{
    try {
        return platform::runOrShowError(f);
    } catch (const ErroVenda &e) {
        Mensagem(e.message());
    }
    return false;
}

// Value and shown text are stored together because the text loses decimals: 10.1234 shows as
// 10.12, and lido can give back 10.1234 only by recognising that the text is still the one written
// here.
void Cobrado::mostrar(Currency v)
{
    m_valor = v;
    m_texto = valor(v);
    m_edit->setText(m_texto);
}

void Cobrado::limpar()
{
    m_edit->clear();
    m_valor = Currency();
    // With both texts empty, lido matches on its first comparison and returns the zero just
    // stored.
    m_texto.clear();
}

std::optional<Currency> Cobrado::lido() const
{
    const QString texto = m_edit->text();
    // The comparison is on text, not on number. If the form set 10.1234 and the box still reads
    // 10.12, the result is 10.1234; if the user changes it to 10.13, that text is parsed instead.
    if (texto == m_texto)
        return m_valor;
    const QString limpo = platform::trimBlanks(texto);
    // A box the user emptied counts as a charge of 0; it does not fall back to the amount the form
    // had set.
    if (limpo.isEmpty())
        return Currency();
    const std::optional<Currency> v = Currency::parse(limpo);
    if (!v || *v < Currency())
        return std::nullopt;
    return v;
}

// A failed read leaves `saldo` at zero, so the box and its label are hidden just as for a customer
// without credit.
Currency MostrarSaldo(const QString &codCli, QLabel *rotulo, QLineEdit *caixa)
{
    Currency saldo;
    executarOuAvisar([&] { saldo = SaldoCredito(codCli); });
    const bool mostra = saldo > Currency();
    caixa->setText(mostra ? textoMoeda(saldo) : QString());
    caixa->setVisible(mostra);
    rotulo->setVisible(mostra);
    return saldo;
}

// The column order must match the order of the values MostrarItens puts in each row: quantity,
// product, points, value, code.
void ColunasItens(platform::ListModel *grade, bool comCodigo)
{
    const auto money = [](const QVariant &v) { return valor(Currency::fromVariantOrZero(v)); };
    const auto pontos = [](const QVariant &v) {
        return platform::formatNumber(QStringLiteral("#,0.00"), v.toDouble());
    };
    QList<platform::ListModel::Column> colunas{{QStringLiteral("Qtd"), 40, {}},
                                               {QStringLiteral("Produto"), 260, {}},
                                               {QStringLiteral("Pontos"), 60, pontos},
                                               {QStringLiteral("Valor"), 80, money}};
    if (comCodigo)
        colunas.append({QStringLiteral("Código"), 50, {}});
    grade->setColumns(colunas);
}

// With an empty key or a failed read the list stays empty, so the grid loses its old rows and the
// boxes show the totals of an empty list instead of those of the previous sale.
void MostrarItens(const QString &codVenda, platform::ListModel *grade, QLineEdit *lucro, QLineEdit *pontos,
                  QLineEdit *valorTotal)
{
    QList<ItemGrade> itens;
    if (!codVenda.isEmpty())
        executarOuAvisar([&] { itens = ItensDaVenda(codVenda.toInt()); });
    QList<QVariantList> rows;
    // The product code is always the fifth value, even when ColunasItens made no column for it.
    // std::as_const keeps the loop from detaching the shared Qt list.
    for (const ItemGrade &i : std::as_const(itens))
        rows.append({i.qtd, i.produto, i.pontos, i.totVenda.toVariant(), i.codPro});
    grade->setRows(rows);
    const Totais t = TotaisDaVenda(itens);
    lucro->setText(total(t.lucro));
    pontos->setText(platform::formatNumber(QStringLiteral("#,0.00"), t.pontos));
    valorTotal->setText(total(t.valor));
}

TelaVenda::TelaVenda(QWidget *parent) : ShowStep(parent) {}

TelaVenda::~TelaVenda() = default;

void TelaVenda::criarCabecalho(const char *nomeTipo)
{
    MkData = new platform::DateMaskEdit(this);
    MkData->setObjectName(QStringLiteral("MkData"));
    MkData->setMaximumWidth(110);
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QString::fromLatin1(nomeTipo));
    BuConfVenda = platform::namedButton(this, "BuConfVenda", QStringLiteral("&Confirma a Venda e Incluir Itens"));
    BuExcluirVenda = platform::namedButton(this, "BuExcluirVenda", QStringLiteral("&Excluir Venda"));
    BuHistorico = new QToolButton(this);
    BuHistorico->setObjectName(QStringLiteral("BuHistorico"));
    BuHistorico->setText(QStringLiteral("..."));
    BuHistorico->setToolTip(QStringLiteral("Listar histórico das Vendas"));
}

// The purchase price, sale price and profit boxes are disabled whatever `editaveis` says, since
// the form fills them from the product's price.
void TelaVenda::criarLinha(bool editaveis)
{
    CbProduto = new QComboBox(this);
    CbProduto->setObjectName(QStringLiteral("CbProduto"));
    CbProduto->setEditable(false);
    CbProduto->setMinimumWidth(260);
    platform::typeWholeNames(CbProduto);
    EdQtd = campo(this, "EdQtd", editaveis);
    platform::KeyFilter::install(EdQtd, &SoNumeros);
    EDValorCompra = campo(this, "EDValorCompra", false);
    EDValorVenda = campo(this, "EDValorVenda", false);
    EdLucro = campo(this, "EdLucro", false);
    EdValorCobrado = campo(this, "EdValorCobrado", editaveis);
    platform::KeyFilter::install(EdValorCobrado, &SoValores);
    // Cobrado keeps the raw pointer to the box, so it is made after it. limparLinha, mostrarLinha
    // and lerLinha use m_cobrado without a null test and need this builder to have run.
    m_cobrado = std::make_unique<Cobrado>(EdValorCobrado);
}

// A QLabel has no clicked signal, so its clicks arrive through eventFilter. A form that skips this
// builder leaves both pointers null, and that null is what turns off the credit steps elsewhere.
void TelaVenda::criarQuorvaCash()
{
    LbQuorvaCash = new QLabel(QStringLiteral("Quorvacash"), this);
    LbQuorvaCash->setObjectName(QStringLiteral("LbQuorvaCash"));
    LbQuorvaCash->setCursor(Qt::PointingHandCursor);
    LbQuorvaCash->installEventFilter(this);
    EdQuorvaCash = campo(this, "EdQuorvaCash", false);
}

void TelaVenda::criarBotoes(bool comExcluir)
{
    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    if (comExcluir)
        BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BitBtn2 = platform::namedButton(this, "BitBtn2", QStringLiteral("&Fechar"));
}

void TelaVenda::criarTotais()
{
    EdTotal = campo(this, "EdTotal");
    EdTPontos = campo(this, "EdTPontos");
    EdTotalVenda = campo(this, "EdTotalVenda");
}

// The null test serves EdQuorvaCash, which starts as nullptr in the class. The other boxes have no
// initial value, so the line and the totals must be built before this is called.
void TelaVenda::alinharValores()
{
    for (QLineEdit *e :
         {EdQtd, EDValorCompra, EDValorVenda, EdLucro, EdValorCobrado, EdQuorvaCash, EdTotal, EdTPontos, EdTotalVenda})
        if (e)
            e->setAlignment(Qt::AlignRight);
    platform::fitNumberBoxes(this);
}

// Captions go in row 0 and their fields in row 1. The date cell holds a nested row so that the
// history button stays beside the date box.
QGridLayout *TelaVenda::cabecalhoLayout()
{
    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(platform::buddyLabel(this, QStringLiteral("Data"), MkData), 0, 0);
    auto *data = new QHBoxLayout;
    data->addWidget(MkData);
    data->addWidget(BuHistorico);
    data->addStretch();
    cabecalho->addLayout(data, 1, 0);
    cabecalho->addWidget(platform::buddyLabel(this, QStringLiteral("Tipo da Venda"), m_tipo), 0, 1);
    cabecalho->addWidget(m_tipo, 1, 1);
    cabecalho->addWidget(BuConfVenda, 1, 2);
    cabecalho->addWidget(BuExcluirVenda, 1, 3);
    return cabecalho;
}

QHBoxLayout *TelaVenda::botoesLayout()
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCancelar, BitBtn2})
        if (b)
            botoes->addWidget(b);
    return botoes;
}

// The layouts passed in become children of the window's layout and are deleted with it. The grid
// is the one item with a stretch factor, so it takes the spare height.
void TelaVenda::montarJanela(QGridLayout *cabecalho, QGridLayout *linha, QWidget *grade)
{
    QHBoxLayout *botoes = botoesLayout();
    auto *totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(platform::buddyLabel(this, QStringLiteral("Lucro"), EdTotal));
    totais->addWidget(EdTotal);
    totais->addWidget(platform::buddyLabel(this, QStringLiteral("Pontos"), EdTPontos));
    totais->addWidget(EdTPontos);
    totais->addWidget(platform::buddyLabel(this, QStringLiteral("Valor Total"), EdTotalVenda));
    totais->addWidget(EdTotalVenda);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addLayout(linha);
    layout->addLayout(botoes);
    layout->addWidget(grade, 1);
    layout->addLayout(totais);
}

// Call this once, after the header, line and button builders: it uses their pointers directly, and
// BuExcluir is the only one tested for null.
void TelaVenda::ligarHandlers()
{
    platform::KeyboardConvention::install(this);
    // The handler object is a child of the dialog, so Qt deletes it together with the form.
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
    if (BuExcluir)
        connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    m_focus->onWayOut(BuCancelar, [this] { BuCancelarClick(); });
    m_focus->onWayOut(BitBtn2, [this] { reject(); });
}

void TelaVenda::excluirComDelete(QTableView *grade, std::function<void()> excluir)
{
    // One grid and one action are held at a time; a second call replaces both, and Delete on the
    // earlier grid then does nothing special here.
    m_gradeDelete = grade;
    m_excluirDelete = std::move(excluir);
    grade->installEventFilter(this);
}

// `linhas` is the number of rows that hold data. With 3 rows, only 0 to 2 are accepted; a grid
// without a current cell gives -1 and returns before the user is asked.
void TelaVenda::excluirDaGrade(QTableView *grade, int linhas, const std::function<void(int row, int id)> &excluir)
{
    const int row = grade->currentIndex().row();
    if (row < 0 || row >= linhas || !ConfirmaExclusao())
        return;
    const int id = CodVenda.toInt();
    executarOuAvisar([&] { excluir(row, id); });
    AtualizaGrid();
    // The line being edited may be the one just deleted, so it is dropped and must be started
    // again from the product box.
    m_linha = Linha::Nenhuma;
    if (CbProduto->isEnabled())
        m_focus->moveFocus(CbProduto, true);
}

// Serves both the grid set by excluirComDelete and the credit label. Returning true ends the
// handling of the event; everything else goes on to QDialog.
bool TelaVenda::eventFilter(QObject *watched, QEvent *event)
{
    if (m_gradeDelete && watched == m_gradeDelete && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_focus->run(m_excluirDelete);
        return true;
    }
    if (LbQuorvaCash && watched == LbQuorvaCash && event->type() == QEvent::MouseButtonRelease) {
        LbQuorvaCashClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TelaVenda::carregarTipos()
{
    // The type picked last time stays picked while it exists; else the first prices the lines.
    const QVariant anterior = m_tipo->currentData();
    m_tipo->clear();
    // The combo is already empty at this point, so if TiposVenda throws it stays empty and
    // tipoVendaAtual answers 1.
    for (const TipoVenda &t : TiposVenda())
        m_tipo->addItem(t.descricao, t.codigo);
    const int i = m_tipo->findData(anterior);
    m_tipo->setCurrentIndex(i >= 0 ? i : 0);
}

void TelaVenda::carregarProdutos()
{
    CbProduto->clear();
    for (const Produto &p : ListaProdutos())
        CbProduto->addItem(p.descricao, p.codigo);
    // Adding the first item to an empty combo selects it. Index -1 undoes that, so no product
    // counts as chosen until the user picks one, and lerProduto refuses to read.
    CbProduto->setCurrentIndex(-1);
}

int TelaVenda::tipoVendaAtual() const
{
    const QVariant cod = m_tipo->currentData();
    return cod.isValid() ? cod.toInt() : 1;
}

// A type that is no longer in the list leaves the current selection as it is.
void TelaVenda::mostrarTipo(int tipo)
{
    const int i = m_tipo->findData(tipo);
    if (i >= 0)
        m_tipo->setCurrentIndex(i);
}

// m_novaVenda is left alone on purpose of state: it belongs to the whole showing of the form, not
// to the loaded sale. With CodVenda empty, FormClose skips the closing credit.
void TelaVenda::soltarVenda()
{
    for (QWidget *w : {static_cast<QWidget *>(BuExcluirVenda), static_cast<QWidget *>(BuCancelar),
                       static_cast<QWidget *>(BuIncluir), static_cast<QWidget *>(BuConfVenda)})
        w->setEnabled(false);
    if (BuExcluir)
        BuExcluir->setEnabled(false);
    m_cabecalho = Cabecalho::Nenhum;
    m_cabecalhoConfirmado = false;
    m_linha = Linha::Nenhuma;
    m_data = QDate();
    CodVenda.clear();
}

void TelaVenda::limparTotais()
{
    for (QLineEdit *e : {EdTotal, EdTPontos, EdTotalVenda})
        e->clear();
}

// The date is checked first, then the sale is looked up, and the header state changes only after
// both succeed. A blank date leaves everything as it was.
void TelaVenda::MkDataExit()
{
    if (MkData->isBlank())
        return;
    QDate data;
    if (!executarOuAvisar([&] { data = DataDaVenda(MkData->maskedText()); }))
        return;
    std::optional<int> existente;
    std::optional<int> tipo;
    // The sale and its stored type are read in one action, so a failure in either returns before
    // any member is touched.
    if (!executarOuAvisar([&] {
            existente = VendaDoDia(Cliente.toInt(), data);
            if (existente && m_mostraTipoGravado)
                tipo = TipoDaVenda(*existente);
        }))
        return;
    BuConfVenda->setEnabled(true);
    m_data = data;
    if (!existente) {
        m_cabecalho = Cabecalho::Novo;
        executarOuAvisar([this] { CodVenda = QString::number(NovoCodigoVenda()); });
        return;
    }
    m_cabecalho = Cabecalho::Existente;
    CodVenda = QString::number(*existente);
    if (tipo)
        mostrarTipo(*tipo);
    BuExcluirVenda->setEnabled(true);
    AtualizaGrid();
}

// Needs m_data, which MkDataExit sets. The id returned by the write replaces the reserved one in
// CodVenda, since the two may differ.
std::optional<vendas::Cabecalho> TelaVenda::confirmarNova(int tipo)
{
    std::optional<vendas::Cabecalho> c;
    if (!executarOuAvisar([&] { c = ConfirmarVenda(Cliente.toInt(), m_data, tipo); }))
        return std::nullopt;
    CodVenda = QString::number(c->idVen);
    // Another sale form may have written the day's sale meanwhile: then it is not new here.
    m_novaVenda = c->criada ? std::optional<int>(c->idVen) : std::nullopt;
    m_cabecalho = Cabecalho::Existente;
    BuConfVenda->setEnabled(false);
    return c;
}

void TelaVenda::BuExcluirVendaClick()
{
    if (m_cabecalho != Cabecalho::Existente || m_cabecalhoConfirmado || !ConfirmaExclusao())
        return;
    const int id = CodVenda.toInt();
    executarOuAvisar([id] { ExcluirVenda(id); });
    // An empty optional never equals an int, so this forgets the new sale only when it is the one
    // handled here; FormClose then no longer passes its id on.
    if (m_novaVenda == id)
        m_novaVenda.reset();
    ConfereVendas();
    m_focus->moveFocus(MkData, true);
}

// exec() blocks until the history window closes. The window receives the date box itself and the
// list last read by ConfereVendas, and focus then returns to the date.
void TelaVenda::abrirHistorico(int origem)
{
    TFrHistoricoVenda *h = TFrHistoricoVenda::instance();
    h->Origem = origem;
    h->CampoData = MkData;
    h->mostrar(m_historico);
    h->exec();
    m_focus->moveFocus(MkData, true);
}

void TelaVenda::limparLinha()
{
    for (QLineEdit *e : {EDValorCompra, EDValorVenda, EdLucro, EdQtd})
        e->clear();
    // Clearing through Cobrado also forgets the remembered amount. Otherwise, after a line charged
    // 10.1234, typing 10.12 for the next product would match the old text and be read as 10.1234.
    m_cobrado->limpar();
    m_qcLinha = Currency();
}

// limparLinha is virtual, so this also clears the fields a derived form adds.
void TelaVenda::soltarLinha()
{
    limparLinha();
    BuIncluir->setEnabled(false);
    if (BuExcluir)
        BuExcluir->setEnabled(false);
    m_linha = Linha::Nenhuma;
}

void TelaVenda::CbProdutoEnter()
{
    soltarLinha();
    m_creditoUsado = Currency();
}

// The price depends on the type selected at this moment, so the type combo must be right before
// the call. m_codPro and m_preco change only when the whole read succeeded.
bool TelaVenda::lerProduto(QDate previsao, std::optional<vendas::Linha> &salva)
{
    if (CbProduto->currentIndex() < 0 || CbProduto->currentText().isEmpty() || m_cabecalho != Cabecalho::Existente)
        return false;
    std::optional<Produto> produto;
    PrecoLinha preco;
    const bool ok = executarOuAvisar([&] {
        produto = ProdutoPorDescricao(CbProduto->currentText());
        // This return leaves only the lambda, and the action still counts as successful; the
        // separate test of `produto` below catches an unknown description.
        if (!produto)
            return;
        preco = PrecoDoProduto(produto->codigo, tipoVendaAtual());
        salva = LinhaDaVenda(CodVenda.toInt(), produto->codigo, previsao);
    });
    if (!ok || !produto)
        return false;
    m_codPro = produto->codigo;
    m_preco = preco;
    if (salva && salva->linhasNoDia > 1)
        Mensagem(AvisoLinhasNoDia(salva->linhasNoDia, previsao, false));
    return true;
}

void TelaVenda::mostrarPreco()
{
    EDValorCompra->setText(simples(m_preco.custo));
    EDValorVenda->setText(valor(m_preco.valor()));
    EdLucro->setText(simples(m_preco.lucro()));
}

void TelaVenda::mostrarLinha(const std::optional<vendas::Linha> &salva)
{
    BuIncluir->setEnabled(true);
    mostrarPreco();
    if (salva) {
        m_linha = Linha::Existente;
        EdQtd->setText(QString::number(salva->qtd));
        // EdQtdExit compares against this quantity to decide whether the stored charge has to be
        // recalculated.
        QtdAnterior = salva->qtd;
        m_qcLinha = salva->qcVen;
        m_cobrado->mostrar(salva->venda);
        if (BuExcluir)
            BuExcluir->setEnabled(true);
    } else {
        m_linha = Linha::Nova;
        m_qcLinha = Currency();
        EdQtd->setText(QStringLiteral("1"));
        m_cobrado->mostrar(m_preco.valor());
    }
}

// A new line is priced again on each exit. A saved line is priced again only if its quantity
// changed: saved with 3 and left at 3, it keeps its stored charge even if the product's price has
// moved since.
void TelaVenda::EdQtdExit()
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
    // toInt gives 0 for text that is no number or does not fit an int. That only affects the
    // charge shown, as lerLinha reads the quantity again before a write.
    const int q = texto.toInt();
    if (m_linha == Linha::Nova) {
        // The charge is about to be rebuilt from the full price, so credit taken on an earlier
        // exit is dropped first and DescontarQuorvaCash asks again.
        m_creditoUsado = Currency();
        m_cobrado->mostrar(CobradoDaLinha(q, m_preco.valor()));
        if (LbQuorvaCash)
            DescontarQuorvaCash();
    } else if (q != QtdAnterior) {
        m_cobrado->mostrar(CobradoDaLinha(q, m_preco.valor(), m_qcLinha));
    }
}

// Expects the full charge to be in the box already. The amount used waits in m_creditoUsado until
// gravarLinha hands it to `nova`.
void TelaVenda::DescontarQuorvaCash()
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

// `cobrado` is assigned only when true is returned. The caller names the widget to focus for a
// refused quantity, while a refused charge returns to its own box.
bool TelaVenda::lerLinha(int &qtd, Currency &cobrado, QWidget *focoQtd)
{
    if (!executarOuAvisar([&] { qtd = QuantidadeDaLinha(EdQtd->text()); })) {
        m_focus->moveFocus(focoQtd);
        return false;
    }
    const std::optional<Currency> lido = m_cobrado->lido();
    if (!lido) {
        Mensagem(QStringLiteral("Valor cobrado inválido."));
        m_focus->moveFocus(EdValorCobrado);
        return false;
    }
    cobrado = *lido;
    return true;
}

// Any state other than Nova takes the change branch, Nenhuma included, so the caller must make
// sure a line is started. The grid is refreshed even if the user declines the change.
void TelaVenda::gravarLinha(const std::function<void(Currency usado)> &nova, const std::function<void()> &alterar)
{
    if (m_linha == Linha::Nova) {
        const Currency usado = m_creditoUsado;
        executarOuAvisar([&] { nova(usado); });
        m_creditoUsado = Currency();
        // The balance is read again only when the line used credit, because m_saldo still holds
        // the amount from before the write.
        if (usado > Currency())
            ListaQuorvacash();
    } else if (ConfirmaAlteracao()) {
        executarOuAvisar(alterar);
    }
    AtualizaGrid();
}

// True means the user confirmed, not that the deletion worked: after an error `linhasNoDia` is
// still 0 and avisarExcluida stays silent.
bool TelaVenda::excluirLinha(QDate previsao)
{
    if (m_linha != Linha::Existente || !ConfirmaExclusao())
        return false;
    const int id = CodVenda.toInt();
    int linhasNoDia = 0;
    executarOuAvisar([&] { linhasNoDia = ExcluirLinha(id, m_codPro, previsao); });
    AtualizaGrid();
    avisarExcluida(linhasNoDia, previsao);
    return true;
}

void TelaVenda::avisarExcluida(int linhasNoDia, const QDate &previsao)
{
    if (linhasNoDia > 1)
        Mensagem(AvisoLinhasNoDia(linhasNoDia, previsao, true));
}

// Cancelling works through the focus: entering the product box runs CbProdutoEnter, which clears
// the line and the credit it was going to use.
void TelaVenda::BuCancelarClick() { m_focus->moveFocus(CbProduto, true); }

// Does nothing when the main window set no function or when Cliente gives no number.
void TelaVenda::LbQuorvaCashClick()
{
    const std::optional<qint64> codigo = platform::codeNumber(Cliente);
    if (AbrirExtratoQuorvaCash && codigo)
        AbrirExtratoQuorvaCash(static_cast<int>(*codigo));
}

void TelaVenda::ListaQuorvacash()
{
    // Reset first so that a form without the credit label keeps a balance of 0, which makes
    // DescontarQuorvaCash return at once.
    m_saldo = Currency();
    if (LbQuorvaCash)
        m_saldo = MostrarSaldo(Cliente, LbQuorvaCash, EdQuorvaCash);
}

// After a failed read the check uses the history from the previous one. When MostrarHistorico
// returns no value, the history button keeps its visibility.
void TelaVenda::ConfereVendas()
{
    executarOuAvisar([this] { m_historico = HistoricoVendas(Cliente.toInt()); });
    if (const std::optional<bool> mostra = MostrarHistorico(m_historico, MkData->date()))
        BuHistorico->setVisible(*mostra);
}

// QDialog sends accept, reject and the window's close button through done, so the closing steps
// run for all of them, before the dialog is hidden.
void TelaVenda::done(int r)
{
    FormClose();
    QDialog::done(r);
}

void TelaVenda::FormClose()
{
    if (m_cabecalho == Cabecalho::Existente && !CodVenda.isEmpty()) {
        const int id = CodVenda.toInt();
        std::optional<PropostaQuorvaCash> proposta;
        // The proposal reads the total and date boxes, so it comes before any clearing. Creation
        // is a separate action that runs only if the proposal was worked out without an error.
        if (executarOuAvisar([&] {
                proposta = PropostaCreditoFechamento(id, m_novaVenda, EdTotalVenda->text(), MkData->maskedText());
            }))
            executarOuAvisar([&] { CriarCreditoFechamento(proposta); });
    }
    // Proposed once: showing the form again and closing creates nothing more.
    m_novaVenda.reset();
    for (QLineEdit *e : {EDValorCompra, EDValorVenda, EdValorCobrado, EdLucro})
        e->clear();
}

} // namespace vendas::tela
