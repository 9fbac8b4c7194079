#include "sales/UnAtualizarDOC.h"

#include "data/ColumnLengths.h"
#include "data/Mensagem.h"
#include "data/RotData.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FieldBinder.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "sales/DocDados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The one shared dialog: filled by instance() on first use and emptied by the destructor, so it is
// null whenever no shared dialog exists.
TFrAtualizarDOC *FrAtualizarDOC = nullptr;

using platform::Currency;
using platform::CurrencyBinding;

namespace {

// These names are the keys of the bindings. The constructor binds under them, and FormShow and
// BuOkClick look values up by them, so a field has to use the same constant in all three places.
const QString kSituacao = QStringLiteral("COD_SDC");
const QString kNossoNumero = QStringLiteral("NOSSONRO_DOC");
const QString kVencimento = QStringLiteral("DT_DOC");
const QString kCobrado = QStringLiteral("VALORCOB_DOC");
const QString kAcrescimo = QStringLiteral("ACRESC_DOC");
const QString kPagamento = QStringLiteral("DTPAG_DOC");
const QString kPago = QStringLiteral("VALORPAG_DOC");
const QString kParcela = QStringLiteral("PARCELA_DOC");
const QString kParcelas = QStringLiteral("PARCELAS_DOC");
const QString kObservacao = QStringLiteral("DESC_DOC");

// A null variant would convert to 0, so it is turned into an empty optional first. That keeps "no
// number" apart from a 0 that was really entered.
std::optional<qint64> numero(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

} // namespace

TFrAtualizarDOC::TFrAtualizarDOC(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrAtualizarDOC"));
    setWindowTitle(QStringLiteral("Detalhes do DOC"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CbSituacao = new QComboBox(this);
    CbSituacao->setObjectName(QStringLiteral("CbSituacao"));
    CbSituacao->addItem(QStringLiteral("Aberto (A)"), QStringLiteral("A"));
    CbSituacao->addItem(QStringLiteral("Pago (P)"), QStringLiteral("P"));
    CbSituacao->addItem(QStringLiteral("Excluido (X)"), QStringLiteral("X"));
    RzDBEdNossoNumero = platform::namedEdit(this, "RzDBEdNossoNumero");
    QFont negrito = RzDBEdNossoNumero->font();
    negrito.setBold(true);
    RzDBEdNossoNumero->setFont(negrito);
    DtVencimento = new platform::DateMaskEdit(this);
    DtVencimento->setObjectName(QStringLiteral("DtVencimento"));
    EdValorCobrado = platform::namedEdit(this, "EdValorCobrado");
    EdAcrescimo = platform::namedEdit(this, "EdAcrescimo");
    EdTotalDOC = platform::namedEdit(this, "EdTotalDOC");
    EdTotalDOC->setEnabled(false);
    DtPagamento = new platform::DateMaskEdit(this);
    DtPagamento->setObjectName(QStringLiteral("DtPagamento"));
    EdValorPago = platform::namedEdit(this, "EdValorPago");
    EdParcela = platform::namedEdit(this, "EdParcela");
    EdTotalParcelas = platform::namedEdit(this, "EdTotalParcelas");
    RzDBEdit1 = platform::namedEdit(this, "RzDBEdit1");
    for (QLineEdit *e : {EdValorCobrado, EdAcrescimo, EdTotalDOC, EdValorPago, EdParcela, EdTotalParcelas})
        e->setAlignment(Qt::AlignRight);
    platform::fitNumberBoxes(this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{RzDBEdNossoNumero, DtVencimento, EdValorCobrado, EdAcrescimo, EdTotalDOC,
                                          DtPagamento, EdValorPago, EdParcela, EdTotalParcelas})
        w->setMaximumWidth(130);
    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("OK"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));

    auto *grid = new QGridLayout;
    const QList<QPair<QString, QWidget *>> linhas{
        {QStringLiteral("Situação"), CbSituacao},        {QStringLiteral("Nosso Número"), RzDBEdNossoNumero},
        {QStringLiteral("Vencimento"), DtVencimento},    {QStringLiteral("Valor Cobrado"), EdValorCobrado},
        {QStringLiteral("Acréscimo"), EdAcrescimo},      {QStringLiteral("Valor Total DOC"), EdTotalDOC},
        {QStringLiteral("Data Pagamento"), DtPagamento}, {QStringLiteral("Valor Pago"), EdValorPago},
        {QStringLiteral("Nº da Parcela"), EdParcela},    {QStringLiteral("Total de Parcelas"), EdTotalParcelas},
        {QStringLiteral("Observação"), RzDBEdit1}};
    for (int i = 0; i < linhas.size(); ++i) {
        grid->addWidget(new QLabel(linhas.at(i).first, this), i, 0);
        grid->addWidget(linhas.at(i).second, i, 1);
    }
    grid->setColumnMinimumWidth(1, 320);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BuOk, BuCancelar, BuFechar})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QWidget *ordem[] = {CbSituacao,  RzDBEdNossoNumero, DtVencimento, EdValorCobrado,  EdAcrescimo,
                        DtPagamento, EdValorPago,       EdParcela,    EdTotalParcelas, RzDBEdit1,
                        BuOk,        BuCancelar,        BuFechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // The fields edit a copy of the row; the binder reads and shows their values and gives each
    // text field its column's length.
    m_binder = new platform::FieldBinder;
    m_binder->setTable(QStringLiteral("DOC"), &columnLength);
    m_binder->bindCombo(kSituacao, CbSituacao);
    m_binder->bindInteger(kNossoNumero, RzDBEdNossoNumero);
    m_binder->bind<platform::DateBinding>(kVencimento, DtVencimento);
    m_binder->bindCurrency(kCobrado, EdValorCobrado, CurrencyBinding::Format::Money);
    m_binder->bindCurrency(kAcrescimo, EdAcrescimo, CurrencyBinding::Format::Money);
    m_binder->bindCurrency(QStringLiteral("TotalDOC"), EdTotalDOC, CurrencyBinding::Format::Money);
    m_binder->bind<platform::DateBinding>(kPagamento, DtPagamento);
    m_binder->bindCurrency(kPago, EdValorPago, CurrencyBinding::Format::Money);
    m_binder->bindInteger(kParcela, EdParcela);
    m_binder->bindInteger(kParcelas, EdTotalParcelas);
    m_binder->bindText(kObservacao, RzDBEdit1);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_focus->onExit(EdValorCobrado, [this] { CalcularTotal(); });
    m_focus->onExit(EdAcrescimo, [this] { CalcularTotal(); });
    // A date is checked when it is left, as everywhere; "OK" checks again what was never left.
    for (platform::DateMaskEdit *data : {DtVencimento, DtPagamento})
        m_focus->onExitCheck(data, [data] { return data->isBlank() || ValidaData(data->maskedText()); });
    connect(BuOk, &QPushButton::clicked, this, m_focus->guarded([this] { BuOkClick(); }));
    m_focus->onWayOut(BuCancelar, [this] { BuCancelarClick(); });
    m_focus->onWayOut(BuFechar, [this] { BuFecharClick(); });
}

TFrAtualizarDOC::~TFrAtualizarDOC() { delete m_binder; }

void TFrAtualizarDOC::FormShow()
{
    m_binder->clear();
    std::optional<doc::LinhaDOC> linha;
    platform::runOrShowError([&] { linha = doc::LerDOC(IdDOC); });
    if (!linha) {
        Tag = 0;
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    const auto set = [this](const QString &c, const QVariant &v) { m_binder->binding(c)->setValue(v); };
    set(kSituacao, linha->situacao);
    set(kNossoNumero, doc::NumeroOuNulo(linha->nossoNumero));
    set(kVencimento, linha->vencimento.isValid() ? QVariant(linha->vencimento) : QVariant());
    // Shown without the addition; "OK" adds the addition back as it then stands.
    set(kCobrado, (linha->valorCobrado - linha->acrescimo).toVariant());
    set(kAcrescimo, linha->acrescimo.toVariant());
    set(kPagamento, linha->pagamento.isValid() ? QVariant(linha->pagamento) : QVariant());
    set(kPago, linha->valorPago.toVariant());
    set(kParcela, doc::NumeroOuNulo(linha->parcela));
    set(kParcelas, doc::NumeroOuNulo(linha->parcelas));
    set(kObservacao, linha->observacao);
    m_nossoNumeroAnterior = linha->nossoNumero;
    CalcularTotal();
    m_focus->moveFocus(Tag == 2 ? static_cast<QWidget *>(CbSituacao) : DtPagamento);
}

void TFrAtualizarDOC::CalcularTotal()
{
    const auto valor = [this](const QString &c) { return Currency::fromVariantOrZero(m_binder->binding(c)->value()); };
    m_binder->binding(QStringLiteral("TotalDOC"))->setValue((valor(kAcrescimo) + valor(kCobrado)).toVariant());
}

void TFrAtualizarDOC::BuOkClick()
{
    if (!ConfirmaAlteracao())
        return;
    for (const auto &b : m_binder->bindings())
        if (!b->isValid()) {
            doc::Aviso(qobject_cast<platform::DateMaskEdit *>(b->widget())
                           ? QStringLiteral("A data não é válida!")
                           : QStringLiteral("O valor digitado não é válido."));
            m_focus->moveFocus(b->widget());
            return;
        }
    const auto valor = [this](const QString &c) { return m_binder->binding(c)->value(); };
    doc::LinhaDOC d;
    d.id = IdDOC;
    d.situacao = valor(kSituacao).toString();
    d.nossoNumero = numero(valor(kNossoNumero));
    d.vencimento = platform::dateFromIso(valor(kVencimento).toString());
    d.valorCobrado = Currency::fromVariantOrZero(valor(kCobrado));
    d.acrescimo = Currency::fromVariantOrZero(valor(kAcrescimo));
    d.pagamento = platform::dateFromIso(valor(kPagamento).toString());
    d.valorPago = Currency::fromVariantOrZero(valor(kPago));
    d.parcela = numero(valor(kParcela));
    d.parcelas = numero(valor(kParcelas));
    d.observacao = valor(kObservacao).toString();
    // A paid amount turns "A" into "P" on the screen too, before the date is asked for.
    doc::AplicarPagamento(d);
    m_binder->binding(kSituacao)->setValue(d.situacao);
    if (d.valorPago > Currency() && !d.pagamento.isValid()) {
        doc::Aviso(QStringLiteral("Informe a Data do Pagamento."));
        m_focus->moveFocus(DtPagamento);
        return;
    }
    try {
        if (!platform::runOrShowError([&] { doc::SalvarDetalhe(d, m_nossoNumeroAnterior); }))
            return;
    } catch (const doc::ErroDOC &e) {
        doc::Aviso(e.message());
        return;
    }
    Tag = 1;
    accept();
}

void TFrAtualizarDOC::BuCancelarClick()
{
    // Tag still holds the opener's 2 or 3 at this point and must be replaced, or it would not read
    // as "closed without saving".
    Tag = 0;
    reject();
}

void TFrAtualizarDOC::BuFecharClick()
{
    Tag = 0;
    reject();
}
