/*
 * Rescales the price list in the proportion of one reference product. FormShow loads that product
 * and the list, BuVisualizarClick checks the four new prices and has the factors applied to the
 * in-memory table CdPro, and BuSalvarClick writes what CdPro holds, not what the boxes say. The
 * enabled state of BuSalvar is the link between the last two steps: it is on only after a complete
 * preview.
 */
#include "app/UnAtualizaPreco.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/KeyFilter.h"
#include "platform/MemTable.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using platform::Currency;

TFrAtualizaPreco *FrAtualizaPreco = nullptr;

namespace {

// Index i means the same price here, in kFaltaValor, in antigos() and novos(), and in the
// reference product's precos. Reordering one of them means reordering all.
const char *const kRotulos[kNumPrecosProporcionais] = {"$ Final", "$ 25%", "$ 42%", "$ 50%"};
const char *const kFaltaValor[kNumPrecosProporcionais] = {"Informe o Valor Final", "Informe o Valor a 25%",
                                                          "Informe o Valor a 42%", "Informe o Valor a 50%"};

QLineEdit *campoDinheiro(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

// A price the product does not have gives an empty box, which keeps it apart from a price of zero.
QString mostrar(const std::optional<Currency> &v) { return v ? v->toGroupedString(2) : QString(); }

} // namespace

TFrAtualizaPreco::TFrAtualizaPreco(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrAtualizaPreco"));
    setWindowTitle(QStringLiteral("Atualiza Preço"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *column = new QVBoxLayout(this);
    LbDescProduto = new QLabel(this);
    LbDescProduto->setObjectName(QStringLiteral("LbDescProduto"));
    column->addWidget(LbDescProduto);

    auto *precos = new QGridLayout;
    precos->addWidget(new QLabel(QStringLiteral("Preço Anterior"), this), 0, 1);
    precos->addWidget(new QLabel(QStringLiteral("Novo Preço"), this), 0, 2);
    const char *const ant[] = {"CeAntFinal", "CeAnt25", "CeAnt42", "CeAnt50"};
    const char *const nov[] = {"CeNovoFinal", "CeNovo25", "CeNovo42", "CeNovo50"};
    // Addresses of the member pointers, so that one loop can create each box and store it in its
    // member. The order has to follow kRotulos, because the row label comes from the same index.
    QLineEdit **antPtr[] = {&CeAntFinal, &CeAnt25, &CeAnt42, &CeAnt50};
    QLineEdit **novPtr[] = {&CeNovoFinal, &CeNovo25, &CeNovo42, &CeNovo50};
    for (int i = 0; i < kNumPrecosProporcionais; ++i) {
        precos->addWidget(new QLabel(QString::fromUtf8(kRotulos[i]), this), i + 1, 0);
        *antPtr[i] = campoDinheiro(this, QLatin1String(ant[i]));
        (*antPtr[i])->setReadOnly(true);
        (*antPtr[i])->setEnabled(false);
        precos->addWidget(*antPtr[i], i + 1, 1);
        *novPtr[i] = campoDinheiro(this, QLatin1String(nov[i]));
        // The filter acts on keys as they are typed; whether the whole text is a valid amount is
        // decided later, in BuVisualizarClick.
        platform::KeyFilter::install(*novPtr[i], &SoValores);
        precos->addWidget(*novPtr[i], i + 1, 2);
    }
    platform::fitNumberBoxes(this);
    auto *top = new QHBoxLayout;
    top->addLayout(precos);
    top->addStretch(1);
    column->addLayout(top);

    CdPro = new platform::MemTable(this);
    // The table must have its fields before the view is set up and before cod_pro is looked up
    // below. That column is hidden from the user but stays in the table.
    PrepararPrevia(*CdPro);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    CdPro->setUpView(DBGrid1);
    DBGrid1->setColumnHidden(CdPro->fieldIndex(QStringLiteral("cod_pro")), true);
    DBGrid1->setMinimumSize(640, 320);
    column->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    BuVisualizar = platform::namedButton(this, "BuVisualizar", QStringLiteral("&Visualizar Preços"));
    BuSalvar = platform::namedButton(this, "BuSalvar", QStringLiteral("&Salvar"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));
    buttons->addStretch(1);
    for (QPushButton *b : {BuVisualizar, BuSalvar, BuCancelar, BuFechar})
        buttons->addWidget(b);
    column->addLayout(buttons);
    connect(BuVisualizar, &QPushButton::clicked, this, &TFrAtualizaPreco::BuVisualizarClick);
    connect(BuSalvar, &QPushButton::clicked, this, &TFrAtualizaPreco::BuSalvarClick);
    connect(BuCancelar, &QPushButton::clicked, this, &TFrAtualizaPreco::BuCancelarClick);
    connect(BuFechar, &QPushButton::clicked, this, &TFrAtualizaPreco::BuFecharClick);
    // Comes last, when the labels and buttons to be translated exist.
    TraduzirForm(this);
}

void TFrAtualizaPreco::FormShow()
{
    // "Salvar" waits for a preview: saving the listed prices would only close the dialog.
    BuSalvar->setEnabled(false);
    platform::runOrShowError([&] {
        // Product code 2 is tried first, and the user is asked for another only when it is not
        // found.
        m_referencia = LerProdutoReferencia(2);
        if (!m_referencia) {
            const QString resposta = platform::dialogs().inputBox(QStringLiteral("Produto"),
                                                                  QStringLiteral("Informe o código de um produto"),
                                                                  QStringLiteral("0"));
            bool ok = false;
            // Text that is not a number fails the conversion, and the proposed "0" fails the test
            // for a positive code. Either way the dialog opens without a reference product.
            const int cod = resposta.trimmed().toInt(&ok);
            if (ok && cod > 0)
                m_referencia = LerProdutoReferencia(cod);
        }
        // Without a reference nothing of an earlier showing may stay: "Salvar" would write it.
        LbDescProduto->setText(m_referencia ? m_referencia->descricao : QString());
        for (int i = 0; i < kNumPrecosProporcionais; ++i)
            antigos().at(i)->setText(m_referencia ? mostrar(m_referencia->precos[i]) : QString());
        if (m_referencia)
            ListarProdutos();
        else
            CdPro->clear();
    });
    // Stands outside the guarded block, so the first box gets the focus even when loading failed.
    CeNovoFinal->setFocus();
}

// The :: calls the free function of the same name instead of recursing.
void TFrAtualizaPreco::ListarProdutos() { ::ListarProdutos(*CdPro); }

void TFrAtualizaPreco::BuVisualizarClick()
{
    // Switched off before the checks, so that every early return below leaves it off and an older
    // preview can't be saved after a failed attempt.
    BuSalvar->setEnabled(false);
    for (int i = 0; i < kNumPrecosProporcionais; ++i) {
        const std::optional<Currency> v = Currency::parse(novos().at(i)->text().trimmed());
        // Empty, unreadable, zero and negative amounts are all refused. The boxes are checked in
        // order, so with "12" in the first and nothing in the second and third, the message is the
        // one for 25%.
        if (!v || *v <= Currency()) {
            Mensagem(QString::fromUtf8(kFaltaValor[i]));
            novos().at(i)->setFocus();
            return;
        }
    }
    if (!m_referencia)
        return;
    // The list is loaded afresh, so that a second preview starts from it and not from rows the
    // previous preview has worked on.
    if (!platform::runOrShowError([&] { ListarProdutos(); }))
        return;
    VisualizarAtualizacao();
}

// Needs m_referencia to be set, since it is dereferenced without a test, and the four texts to be
// valid. BuVisualizarClick ensures both, so on that path the fallback to zero is not used.
void TFrAtualizaPreco::VisualizarAtualizacao()
{
    std::array<Currency, kNumPrecosProporcionais> valores;
    for (int i = 0; i < kNumPrecosProporcionais; ++i)
        valores[i] = Currency::parse(novos().at(i)->text().trimmed()).value_or(Currency());
    const Fatores f = CalcularFatores(*m_referencia, valores);
    // A negative semPrecoAnterior means that no old price is missing; otherwise it is the index of
    // the missing one, so 1 names "$ 25%" in the message.
    if (f.semPrecoAnterior >= 0) {
        // The factor would be undefined: nothing is computed.
        Mensagem(QStringLiteral("O produto de referência não tem preço anterior em %1.")
                     .arg(QString::fromUtf8(kRotulos[f.semPrecoAnterior])));
        return;
    }
    // The result names a product whose new price would not fit, and is empty when all of them do.
    // When a name comes back, the method ends with "Salvar" still off.
    const QString grandeDemais = ::VisualizarAtualizacao(*CdPro, f);
    if (!grandeDemais.isEmpty()) {
        Mensagem(
            QStringLiteral("O novo preço de %1 fica grande demais. Confira os valores informados.").arg(grandeDemais));
        return;
    }
    // The one place that switches "Salvar" on, reached only when no factor and no price was
    // refused.
    BuSalvar->setEnabled(true);
}

void TFrAtualizaPreco::BuSalvarClick()
{
    if (!ConfirmaAlteracao())
        return;
    // If writing fails the dialog stays open with its preview, so the user can try again; accept()
    // is reached only after success.
    if (!platform::runOrShowError([&] { SalvarPrecosProporcionais(*CdPro); }))
        return;
    accept();
}

void TFrAtualizaPreco::BuCancelarClick() { reject(); }

void TFrAtualizaPreco::BuFecharClick() { reject(); }
