/*
 * Drives the follow-up window through two row controllers: m_cli holds the customer's body data
 * and m_acomp one measurement of that customer, keyed by date. The work hangs on focus: leaving
 * the code field loads the customer, the list and the computed labels, leaving the date loads or
 * starts that day's measurement, and entering either field closes what was loaded under it. The
 * measurement buttons therefore save, delete or cancel and then send the focus back to the date.
 * m_focus links the fields to these handlers, and the query functions called here run inside
 * runOrShowError, whose result tells whether they succeeded.
 */
#include "customers/UnAcompanhamento.h"

#include "customers/AcompanhamentoDados.h"
#include "customers/ClienteDados.h"
#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/DateText.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "platform/ReportDocument.h"
#include "platform/ShowError.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TFrAcompanhamento *FrAcompanhamento = nullptr;

using platform::Currency;
using platform::RegisterController;

namespace {

// The day picker: Tab leaves it as it leaves every other field, instead of walking its day, month
// and year.
class SeletorData : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Calling QWidget's version skips the QDateTimeEdit override, which would step through the
    // sections before leaving the field.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    }
};

QLabel *rotuloCalculado(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
    l->setPalette(p);
    l->setMinimumWidth(80);
    return l;
}

// Each item shows a text and carries its stored code as item data: "Feminino" carries "M" in
// CbSexo, while "Médio" carries "M" in CbPorte. Index -1 leaves nothing chosen, since Qt selects
// the first item added.
QComboBox *combo(QWidget *parent, const char *name, const QList<QPair<QString, QString>> &itens)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    for (const auto &[texto, codigo] : itens)
        c->addItem(texto, codigo);
    c->setCurrentIndex(-1);
    return c;
}

// A bound field's value: the stored one, exactly, while the field still shows it (a height of
// 1,485 is shown "1,49"), else what was typed; empty when blank or no number.
std::optional<Currency> valor(const platform::FieldBinder &b, const char *coluna)
{
    return Currency::fromVariant(b.binding(QString::fromLatin1(coluna))->value());
}

// The bound value goes through text so that codeNumber does the conversion; a null value, or text
// it rejects, gives no number.
std::optional<qint64> inteiro(const platform::FieldBinder &b, const char *coluna)
{
    const QVariant v = b.binding(QString::fromLatin1(coluna))->value();
    return v.isNull() ? std::nullopt : platform::codeNumber(platform::codeText(v));
}

QString textoMedida(const QVariant &v)
{
    const auto c = Currency::fromVariant(v);
    return c ? c->toString(2) : QString();
}

} // namespace

TFrAcompanhamento::TFrAcompanhamento(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrAcompanhamento"));
    setWindowTitle(QStringLiteral("Acompanhamento"));

    // "Dados do Cliente": code, name and the body data with the computed labels.
    auto *dados = new QGroupBox(QStringLiteral("Dados do Cliente"), this);
    dados->setObjectName(QStringLiteral("GbDadosCliente"));
    EdCodCli = platform::namedEdit(dados, "EdCodCli", 6);
    EdCodCli->setMaximumWidth(80);
    DBEdit6 = platform::namedEdit(dados, "DBEdit6");
    platform::setShowOnly(DBEdit6);
    CbSexo = combo(dados, "CbSexo",
                   {{QStringLiteral("Masculino"), QStringLiteral("H")},
                    {QStringLiteral("Feminino"), QStringLiteral("M")}});
    CbPorte = combo(dados, "CbPorte",
                    {{QStringLiteral("Pequeno"), QStringLiteral("P")},
                     {QStringLiteral("Médio"), QStringLiteral("M")},
                     {QStringLiteral("Grande"), QStringLiteral("G")}});
    DBEdit1 = platform::namedEdit(dados, "DBEdit1");
    DBEdit2 = platform::namedEdit(dados, "DBEdit2");
    DBEdit3 = platform::namedEdit(dados, "DBEdit3");
    DBEdit4 = platform::namedEdit(dados, "DBEdit4");
    DBEdit5 = platform::namedEdit(dados, "DBEdit5");
    LbPesoIdeal = rotuloCalculado(dados, "LbPesoIdeal");
    LbMesesPerder = rotuloCalculado(dados, "LbMesesPerder");
    LbMesesManter = rotuloCalculado(dados, "LbMesesManter");
    LbIMC = rotuloCalculado(dados, "LbIMC");
    BuIncluir = platform::namedButton(dados, "BuIncluir", QStringLiteral("&Ok"));

    auto *gd = new QGridLayout(dados);
    // Puts the label in column col and its field in col + 1: the call with 2, 2 sets "Peso Atual"
    // in column 2 and DBEdit2 in column 3.
    const auto linha = [&](int row, int col, const QString &texto, QWidget *w) {
        auto *l = new QLabel(texto, dados);
        l->setBuddy(w);
        gd->addWidget(l, row, col);
        gd->addWidget(w, row, col + 1);
    };
    linha(0, 0, QStringLiteral("Código"), EdCodCli);
    gd->addWidget(DBEdit6, 0, 2, 1, 3);
    linha(1, 0, QStringLiteral("Sexo"), CbSexo);
    linha(1, 2, QStringLiteral("Tipo de Corpo"), CbPorte);
    linha(2, 0, QStringLiteral("Altura"), DBEdit1);
    linha(2, 2, QStringLiteral("Peso Atual"), DBEdit2);
    linha(3, 0, QStringLiteral("Peso Desejado"), DBEdit3);
    gd->addWidget(LbPesoIdeal, 3, 2, 1, 2);
    linha(4, 0, QStringLiteral("Meses p/ Perder"), DBEdit4);
    gd->addWidget(LbMesesPerder, 4, 2);
    linha(5, 0, QStringLiteral("Meses para Manter"), DBEdit5);
    gd->addWidget(LbMesesManter, 5, 2);
    gd->addWidget(new QLabel(QStringLiteral("Índice de Massa Corporal IMC:"), dados), 6, 0, 1, 2);
    gd->addWidget(LbIMC, 6, 2, 1, 2);
    gd->addWidget(BuIncluir, 6, 4, Qt::AlignRight);
    gd->setColumnStretch(3, 1);

    // "Medidas": the day's measurements and the list.
    auto *medidas = new QGroupBox(QStringLiteral("Medidas"), this);
    medidas->setObjectName(QStringLiteral("GbMedidas"));
    DtAcomp = new SeletorData(medidas);
    DtAcomp->setObjectName(QStringLiteral("DtAcomp"));
    DtAcomp->setCalendarPopup(true);
    DtAcomp->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtAcomp->setKeyboardTracking(false);
    DBEdit7 = platform::namedEdit(medidas, "DBEdit7");
    DBEdit8 = platform::namedEdit(medidas, "DBEdit8");
    DBEdit9 = platform::namedEdit(medidas, "DBEdit9");
    DBEdit10 = platform::namedEdit(medidas, "DBEdit10");
    DBEdit11 = platform::namedEdit(medidas, "DBEdit11");
    DBEdit12 = platform::namedEdit(medidas, "DBEdit12");
    DBEdit13 = platform::namedEdit(medidas, "DBEdit13", 100);
    auto *gm = new QGridLayout;
    const QList<QPair<QString, QWidget *>> campos{
        {QStringLiteral("Data"), DtAcomp},    {QStringLiteral("Peso"), DBEdit7},     {QStringLiteral("Braço"), DBEdit8},
        {QStringLiteral("Busto"), DBEdit9},   {QStringLiteral("Cintura"), DBEdit10}, {QStringLiteral("Coxa"), DBEdit11},
        {QStringLiteral("Quadril"), DBEdit12}};
    for (int i = 0; i < campos.size(); ++i) {
        auto *l = new QLabel(campos[i].first, medidas);
        l->setBuddy(campos[i].second);
        gm->addWidget(l, 0, i);
        gm->addWidget(campos[i].second, 1, i);
    }
    auto *lObs = new QLabel(QStringLiteral("Obs"), medidas);
    lObs->setBuddy(DBEdit13);
    gm->addWidget(lObs, 2, 0);
    gm->addWidget(DBEdit13, 3, 0, 1, campos.size());
    DBGrid1 = new QTableView(medidas);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new platform::ListModel(this);
    using Coluna = platform::ListModel::Column;
    const auto col = [](const QString &titulo, int largura, std::function<QString(const QVariant &)> formato) {
        Coluna c;
        c.title = titulo;
        c.width = largura;
        c.format = std::move(formato);
        return c;
    };
    // The date cell arrives as ISO text and is turned into the display format; Obs passes an empty
    // formatter. The column order must be that of the values in the rows from
    // ::ListaAcompanhamento.
    m_lista->setColumns(
        {col(QStringLiteral("Data"), 80,
             [](const QVariant &v) { return platform::formatDate(platform::dateFromIso(v.toString())); }),
         col(QStringLiteral("Peso"), 60, textoMedida), col(QStringLiteral("Braço"), 60, textoMedida),
         col(QStringLiteral("Busto"), 60, textoMedida), col(QStringLiteral("Cintura"), 60, textoMedida),
         col(QStringLiteral("Coxa"), 60, textoMedida), col(QStringLiteral("Quadril"), 60, textoMedida),
         col(QStringLiteral("Obs"), 200, {})});
    // Without the DMQ object an invalid QColor is passed, instead of reading through a null
    // pointer.
    m_lista->setEvenRowColour(DMQ ? DMQ->clCorGridPar : QColor());
    m_lista->setUpView(DBGrid1);
    // The grid takes no focus, so clicking it does not count as leaving a field and runs no exit
    // handler.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    BuIncluirAcomp = platform::namedButton(medidas, "BuIncluirAcomp", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(medidas, "BuExcluir", QStringLiteral("&Excluir"));
    BuCancelar = platform::namedButton(medidas, "BuCancelar", QStringLiteral("&Cancelar"));
    BuImprimir = platform::namedButton(medidas, "BuImprimir", QStringLiteral("&Imprimir"));
    auto *bm = new QHBoxLayout;
    bm->addStretch();
    for (QPushButton *b : {BuIncluirAcomp, BuExcluir, BuCancelar, BuImprimir})
        bm->addWidget(b);
    auto *vm = new QVBoxLayout(medidas);
    vm->addLayout(gm);
    vm->addLayout(bm);
    vm->addWidget(DBGrid1, 1);

    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("&Fechar"));
    auto *fim = new QHBoxLayout;
    fim->addStretch();
    fim->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dados);
    layout->addWidget(medidas, 1);
    layout->addLayout(fim);
    resize(720, 620);

    // Consecutive pairs are chained, so 22 widgets take 21 calls. DBEdit6 is left out because it
    // only shows the name; a new input field must be added here at its place in the order.
    QWidget *ordem[] = {EdCodCli,  CbSexo,         CbPorte,   DBEdit1,    DBEdit2,    DBEdit3,  DBEdit4,  DBEdit5,
                        BuIncluir, DtAcomp,        DBEdit7,   DBEdit8,    DBEdit9,    DBEdit10, DBEdit11, DBEdit12,
                        DBEdit13,  BuIncluirAcomp, BuExcluir, BuCancelar, BuImprimir, BuFechar};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    m_focus = new platform::FocusHandlers(this);

    // The body data: only their seven columns of the customer's row.
    m_cli = new RegisterController(MensagensCadastro(), this);
    m_cli->setTable(QStringLiteral("Cliente"), QStringLiteral("cod_cli"));
    // No code is numbered here: this window edits customers that exist and adds none.
    m_cli->setNumbering(RegisterController::Numbering::None);
    m_cli->setFocusHandlers(m_focus);
    platform::FieldBinder &bc = m_cli->binder();
    bc.bindCombo(QStringLiteral("Sexo"), CbSexo);
    bc.bindCombo(QStringLiteral("TipoCorpo"), CbPorte);
    // Height and current weight are bound as amounts with decimals, the desired weight and the
    // months as whole numbers; AtualizarValoresPadrao reads the first kind with valor and the
    // second with inteiro.
    bc.bindCurrency(QStringLiteral("Altura"), DBEdit1, platform::CurrencyBinding::Format::Plain);
    bc.bindCurrency(QStringLiteral("PesoAtual"), DBEdit2, platform::CurrencyBinding::Format::Plain);
    bc.bindInteger(QStringLiteral("PesoDesejado"), DBEdit3);
    bc.bindInteger(QStringLiteral("MesesEliminar"), DBEdit4);
    bc.bindInteger(QStringLiteral("MesesManter"), DBEdit5);

    // The day's measurements, keyed by the date under the customer.
    m_acomp = new RegisterController(MensagensCadastro(), this);
    m_acomp->setTable(QStringLiteral("Acompanhamento"), QStringLiteral("Data"));
    // The key is a date in ISO text, so it must not be treated as a number.
    m_acomp->setNumericCode(false);
    m_acomp->setNumbering(RegisterController::Numbering::None);
    m_acomp->setButtons(BuIncluirAcomp, BuExcluir);
    // The measurements take input once "Data" is left: until then they look disabled.
    m_acomp->setDisabledWhenBrowsing(true);
    m_acomp->setFocusHandlers(m_focus);
    platform::FieldBinder &ba = m_acomp->binder();
    ba.bindCurrency(QStringLiteral("Peso"), DBEdit7, platform::CurrencyBinding::Format::Plain);
    ba.bindCurrency(QStringLiteral("Braco"), DBEdit8, platform::CurrencyBinding::Format::Plain);
    ba.bindCurrency(QStringLiteral("Busto"), DBEdit9, platform::CurrencyBinding::Format::Plain);
    ba.bindCurrency(QStringLiteral("Cintura"), DBEdit10, platform::CurrencyBinding::Format::Plain);
    ba.bindCurrency(QStringLiteral("Coxa"), DBEdit11, platform::CurrencyBinding::Format::Plain);
    ba.bindCurrency(QStringLiteral("Quadril"), DBEdit12, platform::CurrencyBinding::Format::Plain);
    ba.bindText(QStringLiteral("obs"), DBEdit13);
    // Done after the bindings, so the window starts with the measurement fields already in their
    // disabled state.
    m_acomp->closeRow();

    m_focus->onEnter(EdCodCli, [this] { EdCodCliEnter(); });
    m_focus->onExitCheck(EdCodCli, [this] { return EdCodCliExit(); });
    // These fields feed the weight range and the months but not the body-mass index, which is
    // computed from weight and height alone; those two fields, below, therefore refresh both.
    for (QWidget *w :
         {static_cast<QWidget *>(CbSexo), static_cast<QWidget *>(CbPorte), static_cast<QWidget *>(DBEdit3)})
        m_focus->onExit(w, [this] { AtualizarValoresPadrao(); });
    for (QLineEdit *e : {DBEdit1, DBEdit2})
        m_focus->onExit(e, [this] {
            AtualizarValoresPadrao();
            AtualizaIMC();
        });
    m_focus->onEnter(DtAcomp, [this] { DtAcompEnter(); });
    m_focus->onExit(DtAcomp, [this] { DtAcompExit(); });
    platform::KeyFilter::install(EdCodCli, &SoNumeros);
    platform::KeyboardConvention::install(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuIncluirAcomp, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirAcompClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuImprimir, &QPushButton::clicked, this, m_focus->guarded([this] { BuImprimirClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);

    BuImprimir->setEnabled(false);
    TraduzirForm(this);
}

// The opener's customer is loaded; an unknown code keeps the focus in the code field.
void TFrAcompanhamento::FormShow()
{
    // The customer row must be closed first: EdCodCliExit returns early for a code already loaded,
    // so reopening on the same customer would otherwise skip the reading.
    m_cli->closeRow();
    m_acomp->closeRow();
    m_lista->clear();
    limparRotulos();
    DBEdit6->clear();
    BuImprimir->setEnabled(false);
    bool achou = false;
    m_focus->run([&] { achou = EdCodCliExit(); });
    m_focus->moveFocus(achou ? static_cast<QWidget *>(CbSexo) : EdCodCli);
}

void TFrAcompanhamento::limparRotulos()
{
    for (QLabel *l : {LbPesoIdeal, LbMesesPerder, LbMesesManter, LbIMC})
        l->clear();
}

// Entering the code field drops the customer and the measurement, so leaving it again loads the
// row afresh, even for the same code.
void TFrAcompanhamento::EdCodCliEnter()
{
    limparRotulos();
    m_acomp->closeRow();
    m_cli->closeRow();
    DBEdit6->clear();
    BuImprimir->setEnabled(false);
}

// False keeps the focus in the code field; true lets it go, either with a customer loaded or with
// a blank code and no loading.
bool TFrAcompanhamento::EdCodCliExit()
{
    const QString code = platform::trimBlanks(EdCodCli->text());
    if (code.isEmpty())
        return true;
    // The same customer is still loaded: loading again would replace the values on screen and set
    // the date back to today.
    if (m_cli->hasRow() && m_cli->code() == code)
        return true;
    // Checked first, so that an unknown code never starts a customer row.
    std::optional<QString> nome;
    // Two failures are told apart: a query error has already been shown and returns at once, while
    // a query that finds nobody leaves nome empty and gets the not-found message.
    if (!platform::runOrShowError([&] { nome = NomeDoCliente(code); }))
        return false;
    if (!nome) {
        limparRotulos();
        NaoEncontrou();
        return false;
    }
    if (!m_cli->loadCode(code))
        return false;
    DBEdit6->setText(*nome);
    DtAcomp->setDate(platform::Clock::today());
    ListaAcompanhamento(code);
    // Both read the bound values, so they come after loadCode.
    AtualizarValoresPadrao();
    AtualizaIMC();
    return true;
}

// Each label shows the lookup of the values now on screen, empty when none matches.
void TFrAcompanhamento::AtualizarValoresPadrao()
{
    if (!m_cli->hasRow())
        return;
    const platform::FieldBinder &b = m_cli->binder();
    DadosCorporais d;
    // With nothing chosen, currentData is an invalid QVariant and the code becomes an empty
    // string.
    d.sexo = CbSexo->currentData().toString();
    d.tipoCorpo = CbPorte->currentData().toString();
    d.altura = valor(b, "Altura");
    d.pesoAtual = valor(b, "PesoAtual");
    d.pesoDesejado = inteiro(b, "PesoDesejado");
    d.mesesEliminar = inteiro(b, "MesesEliminar");
    d.mesesManter = inteiro(b, "MesesManter");
    ValoresPadrao v;
    // On an error v keeps its initial state and the labels are still rewritten, so no result of
    // earlier values stays beside the new ones.
    platform::runOrShowError([&] { v = CalcularValoresPadrao(d); });
    LbPesoIdeal->setText(v.pesoIdeal);
    LbMesesPerder->setText(v.mesesPerder);
    LbMesesManter->setText(v.mesesManter);
    // Besides the label, a suggested number of months is written into the editable field itself,
    // and only when the calculation supplies one.
    if (v.preencherMesesEliminar)
        DBEdit4->setText(QString::number(*v.preencherMesesEliminar));
    if (v.preencherMesesManter)
        DBEdit5->setText(QString::number(*v.preencherMesesManter));
}

// Takes the weight and height as bound, saved or not; after an error texto is still empty and the
// label is cleared.
void TFrAcompanhamento::AtualizaIMC()
{
    if (!m_cli->hasRow())
        return;
    QString texto;
    platform::runOrShowError(
        [&] { texto = TextoIMC(valor(m_cli->binder(), "PesoAtual"), valor(m_cli->binder(), "Altura")); });
    LbIMC->setText(texto);
}

void TFrAcompanhamento::ListaAcompanhamento(const QString &codCli)
{
    m_lista->clear();
    // The :: picks the free query function; the plain name would find this method. Since the list
    // was cleared first, a failed query leaves it empty and ajustarImprimir turns printing off.
    platform::runOrShowError([&] { m_lista->setRows(::ListaAcompanhamento(codCli)); });
    ajustarImprimir();
}

void TFrAcompanhamento::ajustarImprimir() { BuImprimir->setEnabled(m_lista->rowCount() > 0); }

void TFrAcompanhamento::BuIncluirClick()
{
    if (m_cli->state() == RegisterController::State::Edit)
        m_cli->save();
    m_focus->moveFocus(DtAcomp, true);
}

// A measurement belongs to the date it was loaded for, so it is closed before the date can change;
// DtAcompExit then loads the row of the date chosen.
void TFrAcompanhamento::DtAcompEnter() { m_acomp->closeRow(); }

void TFrAcompanhamento::DtAcompExit()
{
    // Also guards the dereference below, which needs the code of a loaded customer.
    if (!m_cli->hasRow() || platform::trimBlanks(EdCodCli->text()).isEmpty())
        return;
    // The parent comes before loadCode: a date alone does not identify a measurement, as several
    // customers can have one on the same day.
    m_acomp->setParent(QStringLiteral("cod_cli"), QVariant(*platform::codeNumber(m_cli->code())));
    m_acomp->loadCode(platform::isoDate(DtAcomp->date()));
}

// Only Saved reloads the list. Saved and Declined both return to the date, which closes the row;
// any other result leaves the row open and the focus where it is.
void TFrAcompanhamento::BuIncluirAcompClick()
{
    if (!m_acomp->hasRow())
        return;
    switch (m_acomp->save()) {
    case RegisterController::SaveResult::Saved:
        ListaAcompanhamento(m_cli->code());
        break;
    case RegisterController::SaveResult::Declined:
        break;
    default:
        return; // what was typed stays for the user to mend
    }
    m_focus->moveFocus(DtAcomp, true);
}

void TFrAcompanhamento::BuExcluirClick()
{
    // Only a row in the Edit state can be deleted; otherwise nothing happens and the focus stays.
    if (m_acomp->state() != RegisterController::State::Edit)
        return;
    // If remove() returns false the list is left alone, but the focus still goes to the date,
    // which closes the row.
    if (m_acomp->remove())
        ListaAcompanhamento(m_cli->code());
    m_focus->moveFocus(DtAcomp, true);
}

// Cancelling has no step of its own: the focus entering the date runs DtAcompEnter, which closes
// the measurement row.
void TFrAcompanhamento::BuCancelarClick() { m_focus->moveFocus(DtAcomp, true); }

void TFrAcompanhamento::BuImprimirClick()
{
    if (!m_cli->hasRow())
        return;
    // Refreshes the grid and the button first; the printout reads its data separately and is
    // skipped if that fails or gives no rows.
    ListaAcompanhamento(m_cli->code());
    platform::ReportData dados;
    if (!platform::runOrShowError([&] { dados = DadosImpressaoAcompanhamento(m_cli->code()); }))
        return;
    if (dados.rowCount() == 0)
        return;
    platform::previewReport(LayoutAcompanhamento(), dados);
}

// accept(), reject() and closing the window all end here, so both rows are closed whichever way
// the dialog finishes. The measurement goes before the customer it hangs under.
void TFrAcompanhamento::done(int r)
{
    m_acomp->closeRow();
    m_cli->closeRow();
    QDialog::done(r);
}
