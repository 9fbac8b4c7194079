#include "sales/UnCadProduto.h"

#include "data/Cadastro.h"
#include "data/ListaTipoProduto.h"
#include "data/Mensagem.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/Picture.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "sales/CadProdutoDados.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The shared form; the destructor resets it, so a deleted form is not reached through it.
TFrCadastroProduto *FrCadastroProduto = nullptr;

using platform::CurrencyBinding;
using platform::RegisterController;

TFrCadastroProduto::TFrCadastroProduto(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadastroProduto"));
    setWindowTitle(QStringLiteral("Cadastro Produto"));

    EdCod = platform::namedEdit(this, "EdCod", 9);
    EdCod->setToolTip(QStringLiteral("Código Interno"));
    EdCod->setMaximumWidth(90);
    const platform::CodeSearch busca = platform::addCodeSearch(EdCod, QStringLiteral("&Localizar"));
    Localizar1 = busca.item;
    BuLocalizar = busca.button;
    DBEdit8 = platform::namedEdit(this, "DBEdit8");
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    BuNovo = new QToolButton(this);
    BuNovo->setObjectName(QStringLiteral("BuNovo"));
    BuNovo->setText(QStringLiteral("+"));
    BuNovo->setToolTip(QStringLiteral("Cadastro de Tipo de Produto"));
    EdNome = platform::namedEdit(this, "EdNome");
    DBEdit2 = platform::namedEdit(this, "DBEdit2");
    DBEdit1 = platform::namedEdit(this, "DBEdit1", 9);
    DBEdit7 = platform::namedEdit(this, "DBEdit7", 9);
    DBEdit3 = platform::namedEdit(this, "DBEdit3");
    QFont negrito = DBEdit3->font();
    negrito.setBold(true);
    DBEdit3->setFont(negrito);
    DBEdit4 = platform::namedEdit(this, "DBEdit4");
    DBEdit10 = platform::namedEdit(this, "DBEdit10");
    DBEdit5 = platform::namedEdit(this, "DBEdit5");
    DBEdit6 = platform::namedEdit(this, "DBEdit6");
    for (QLineEdit *e : {DBEdit2, DBEdit1, DBEdit7, DBEdit3, DBEdit4, DBEdit10, DBEdit5, DBEdit6})
        e->setAlignment(Qt::AlignRight);
    platform::fitNumberBoxes(this);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setTabChangesFocus(true);
    DBImage1 = new platform::PictureBox(platform::PictureBox::Mode::Stretch, this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setFixedSize(200, 200);
    // The picture box ignores its size by default; here the layout must make room for it.
    DBImage1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));

    auto label = [this](const QString &text, QWidget *buddy) { return platform::buddyLabel(this, text, buddy); };
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Código"), EdCod), 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(EdCod);
    code->addWidget(BuLocalizar);
    code->addStretch();
    grid->addLayout(code, 1, 0);
    grid->addWidget(label(QStringLiteral("Código Quorvanta"), DBEdit8), 0, 1);
    grid->addWidget(DBEdit8, 1, 1);
    grid->addWidget(label(QStringLiteral("Tipo"), DBLookupComboBox1), 0, 2);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(DBLookupComboBox1, 1);
    tipo->addWidget(BuNovo);
    grid->addLayout(tipo, 1, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Descrição"), EdNome), 2, 0);
    grid->addWidget(EdNome, 3, 0, 1, 4);
    grid->addWidget(label(QStringLiteral("Pontos"), DBEdit2), 4, 0);
    grid->addWidget(DBEdit2, 5, 0);
    grid->addWidget(label(QStringLiteral("Estoque"), DBEdit1), 4, 1);
    grid->addWidget(DBEdit1, 5, 1);
    grid->addWidget(label(QStringLiteral("Estoque Mínimo"), DBEdit7), 4, 2);
    grid->addWidget(DBEdit7, 5, 2);
    auto *precos = new QGridLayout;
    const QList<QPair<QString, QLineEdit *>> colunas = {{QStringLiteral("$ Final"), DBEdit3},
                                                        {QStringLiteral("$ 25%"), DBEdit4},
                                                        {QStringLiteral("$ 35%"), DBEdit10},
                                                        {QStringLiteral("$ 42%"), DBEdit5},
                                                        {QStringLiteral("$ 50%"), DBEdit6}};
    for (int i = 0; i < colunas.size(); ++i) {
        precos->addWidget(label(colunas[i].first, colunas[i].second), 0, i);
        precos->addWidget(colunas[i].second, 1, i);
    }
    grid->addLayout(precos, 6, 0, 1, 4);
    grid->addWidget(label(QStringLiteral("Observação"), DBMemo1), 7, 0);
    grid->addWidget(DBMemo1, 8, 0, 1, 3);
    grid->addWidget(DBImage1, 7, 3, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BuIncluir, BuExcluir, BuCancelar, BuFechar}) {
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(640, 460);

    // The new-type button goes with the buttons: right after the type, the first space typed into
    // the description pressed it and the next Enter stored the typed words as product types.
    QWidget *ordem[] = {EdCod,     DBEdit8,   DBLookupComboBox1, EdNome,   DBEdit2, DBEdit1, DBEdit7,
                        DBEdit3,   DBEdit4,   DBEdit10,          DBEdit5,  DBEdit6, DBMemo1, DBImage1,
                        BuIncluir, BuExcluir, BuCancelar,        BuFechar, BuNovo};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);
    platform::FieldBinder &b = m_reg->binder();
    b.bindText(QStringLiteral("codquorv"), DBEdit8);
    b.bindCombo(QStringLiteral("cod_tpr"), DBLookupComboBox1);
    b.bindText(QStringLiteral("DESC_PRO"), EdNome, true);
    b.bind<platform::RealBinding>(QStringLiteral("Pontos"), DBEdit2, 2);
    b.bindInteger(QStringLiteral("estoque"), DBEdit1);
    b.bindInteger(QStringLiteral("estoqueMin"), DBEdit7);
    b.bindCurrency(QStringLiteral("Venda"), DBEdit3, CurrencyBinding::Format::Plain);
    b.bindCurrency(QStringLiteral("v25"), DBEdit4, CurrencyBinding::Format::Plain);
    b.bindCurrency(QStringLiteral("V35"), DBEdit10, CurrencyBinding::Format::Plain);
    b.bindCurrency(QStringLiteral("V42"), DBEdit5, CurrencyBinding::Format::Plain);
    b.bindCurrency(QStringLiteral("v50"), DBEdit6, CurrencyBinding::Format::Plain);
    b.bind<platform::MemoBinding>(QStringLiteral("OBS_PRO"), DBMemo1);
    b.bind<platform::PictureBinding>(QStringLiteral("IMAGEM_PRO"), DBImage1);

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    platform::KeyFilter::install(EdCod, &SoNumeros);
    platform::KeyboardConvention::install(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, m_focus->guarded([this] { BuFecharClick(); }));
    connect(BuNovo, &QToolButton::clicked, this, m_focus->guarded([this] { BuNovoClick(); }));
    connect(BuLocalizar, &QToolButton::clicked, this, m_focus->guarded([this] { BuLocalizarClick(); }));
    connect(Localizar1, &QAction::triggered, this, m_focus->guarded([this] { Localizar1Click(); }));
    connect(DBImage1, &platform::PictureBox::doubleClicked, this, m_focus->guarded([this] { DBImage1DblClick(); }));
    connect(DBImage1, &platform::PictureBox::deletePressed, this, m_focus->guarded([this] { DBImage1Delete(); }));

    TraduzirForm(this);
}

void TFrCadastroProduto::ListaTipoProduto()
{
    QList<QPair<QVariant, QString>> itens;
    platform::runOrShowError([&] {
        const QList<TipoProduto> tipos = ::ListaTipoProduto();
        for (const TipoProduto &t : tipos)
            itens.append({t.codigo, t.descricao});
    });
    platform::setLookupItems(DBLookupComboBox1, itens);
}

void TFrCadastroProduto::FormShow()
{
    ListaTipoProduto();
    CodRetorno.clear();
    Codigo = QStringLiteral("COD_PRO");
    Descricao = QStringLiteral("DESC_PRO");
    Tabela = QStringLiteral("PRODUTOS");
    m_reg->setTable(Tabela, Codigo);
    m_reg->setRequired({Descricao});
    m_reg->closeRow();
    platform::showWithCallerTag(
        *m_focus, QuemChamou, EdCod, EdNome, [this] { EdCodEnter(); }, [this] { EdCodExit(); });
}

// Entering the code: the row is dropped and the next free code proposed.
void TFrCadastroProduto::EdCodEnter()
{
    EdCod->setText(m_reg->enterCode());
    // The proposed code is selected, so typing replaces it; leaving it untouched starts a product
    // with that code.
    EdCod->selectAll();
}

// Leaving the code: that product for change, or a new product with exactly that code.
void TFrCadastroProduto::EdCodExit() { m_reg->loadCode(EdCod->text()); }

// Depending on who opened the form, it either goes back to the code for another product or closes
// with acceptance, which lets the caller pick up CodRetorno.
void TFrCadastroProduto::depoisDeSalvar()
{
    if (RegisterController::keepsOpen(QuemChamou))
        m_focus->moveFocus(EdCod, true);
    else
        accept();
}

void TFrCadastroProduto::BuIncluirClick()
{
    switch (m_reg->save()) {
    case RegisterController::SaveResult::Saved:
        CodRetorno = m_reg->code();
        break;
    case RegisterController::SaveResult::Declined:
        break;
    case RegisterController::SaveResult::NoRow:
    default:
        return; // no row, missing description, a value that is not a number, or a database error
    }
    depoisDeSalvar();
}

void TFrCadastroProduto::BuExcluirClick()
{
    if (m_reg->state() != RegisterController::State::Edit)
        return;
    bool emUso = false;
    if (!platform::runOrShowError([&] { emUso = ProdutoEmUso(m_reg->code()); }))
        return;
    if (emUso) {
        Mensagem(QStringLiteral("Este produto não pode ser excluído: há vendas ou compras com ele."));
        return;
    }
    if (m_reg->remove())
        m_focus->moveFocus(EdCod, true);
}

// Nothing is undone explicitly: reaching the code runs EdCodEnter, which drops the row together
// with its unsaved changes.
void TFrCadastroProduto::BuCancelarClick() { m_focus->moveFocus(EdCod, true); }

// reject() ends in done(), where the row is closed.
void TFrCadastroProduto::BuFecharClick() { reject(); }

void TFrCadastroProduto::BuNovoClick()
{
    const QString retorno = TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Cadastro de Tipo de Produto")),
                                                    QStringLiteral("TIPOPRODUTO"), QStringLiteral("COD_TPR"),
                                                    QStringLiteral("DESC_TPR"), QStringLiteral("CadastroProduto"));
    ListaTipoProduto();
    // A new product takes the type just made (none when the register was left without saving).
    if (m_reg->state() == RegisterController::State::New)
        m_reg->binder()
            .binding(QStringLiteral("cod_tpr"))
            ->setValue(retorno.isEmpty() ? QVariant() : QVariant(retorno));
}

void TFrCadastroProduto::Localizar1Click()
{
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Tabela = QStringLiteral("produtos");
    p->Chave = QStringLiteral("cod_pro");
    p->Nome = QStringLiteral("desc_pro");
    p->QuemChamou = QStringLiteral("CadastroProdutos");
    // The search dialog is shared and keeps its last result, so this is emptied first; an empty
    // value after exec() then means that nothing was chosen.
    p->CodRetorno.clear();
    p->exec();
    // The result is copied even when empty: a search without a choice leaves the code blank and
    // loads nothing. With a choice, EdCodExit is called directly, because setting the text does
    // not run it.
    EdCod->setText(p->CodRetorno);
    if (!p->CodRetorno.isEmpty())
        EdCodExit();
}

void TFrCadastroProduto::BuLocalizarClick()
{
    Localizar1Click();
    // The search has already loaded the product, so the focus goes past the code; returning to it
    // would drop the row again.
    m_focus->moveFocus(DBLookupComboBox1);
}

void TFrCadastroProduto::DBImage1DblClick()
{
    // The picture belongs to the row, so without a row the double click does nothing. The file
    // choice starts in the program folder.
    if (m_reg->hasRow())
        platform::choosePictureInto(DBImage1, platform::AppPaths::programFolder());
}

void TFrCadastroProduto::DBImage1Delete()
{
    // Clears only the picture on the form; the stored one changes when the row is saved.
    if (m_reg->hasRow())
        DBImage1->clearPicture();
}

// QDialog's accept() and reject() both end here, and so does Esc, so this one place releases the
// row however the form is closed.
void TFrCadastroProduto::done(int r)
{
    m_reg->closeRow();
    QDialog::done(r);
}
