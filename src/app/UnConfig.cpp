/*
 * Edits the configuration row: FormShow reads it and mostrar fills the fields, then BuSalvarClick
 * collects them with coletar, asks for confirmation and writes. The members ending in Mostrado
 * remember what the fields held right after filling, so a value the user did not touch is written
 * back exactly as stored, even when its field can't show it in full. The state's abbreviation at
 * opening is kept too, because a change of it can bring a price update along.
 */
#include "app/UnConfig.h"
#include "platform/RegisterWidgets.h"

#include "app/UnCadEstado.h"
#include "data/ColumnLengths.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFrConfig *FrConfig = nullptr;

// "123456789" becomes "12-3456789". The dash is added even when there are fewer than three digits,
// so an empty ID gives "-".
QString idComMascara(const QString &digitos) { return digitos.left(2) + QLatin1Char('-') + digitos.mid(2); }

// The reverse of idComMascara: "12-3456789" becomes "123456789". Blanks left in the mask vanish
// along with the dash.
QString idSemMascara(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

namespace {

// The length of a configuration column, from the one table of column lengths.
int comprimento(const char *column) { return columnLength(QStringLiteral("CONFIG"), QLatin1String(column)); }

QLineEdit *edit(QWidget *parent, const char *name, int maxLength, bool bold = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    if (bold) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    return e;
}

// Selects the item whose data equals `codigo` (texts compared without regard to case, as the
// price column names are); none when no item has it.
void selecionar(QComboBox *combo, const QVariant &codigo)
{
    // Stays -1 when nothing matches, which clears the selection. Codes are compared as text, so a
    // number 5 matches "5"; a null code matches no item, not even one with empty data. With
    // duplicates the first item wins.
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        const QVariant d = combo->itemData(i);
        if (!codigo.isNull() && d.toString().compare(codigo.toString(), Qt::CaseInsensitive) == 0)
            found = i;
    }
    combo->setCurrentIndex(found);
}

QVariant escolhido(const QComboBox *combo) { return combo->currentIndex() < 0 ? QVariant() : combo->currentData(); }

} // namespace

TFrConfig::TFrConfig(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrConfig"));
    setWindowTitle(QStringLiteral("Configuração"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *column = new QVBoxLayout(this);
    auto *dados = new QGroupBox(QStringLiteral("Distribuidor"), this);
    auto *grid = new QGridLayout(dados);
    grid->setHorizontalSpacing(10);

    // The length of 10 counts the dash: 2 + 1 + 7.
    DBEdId = edit(dados, "DBEdId", 10, true);
    // Two digits, the dash, seven digits; only the digits are stored.
    DBEdId->setInputMask(platform::inputMaskFromEditMask(QStringLiteral("!99-9999999;0;_")));
    DBEdId->setMaximumWidth(120);
    DBLookupComboBox2 = new QComboBox(dados);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBEdit1 = edit(dados, "DBEdit1", comprimento("NOME"), true);
    DBEdit6 = edit(dados, "DBEdit6", comprimento("endereco"));
    DBEdit7 = edit(dados, "DBEdit7", comprimento("cidade"));
    DBEdit10 = edit(dados, "DBEdit10", comprimento("telefone"));
    DoUF_EST = new QComboBox(dados);
    DoUF_EST->setObjectName(QStringLiteral("DoUF_EST"));
    DoUF_EST->setMinimumContentsLength(18);
    BuEstado = new QToolButton(dados);
    BuEstado->setObjectName(QStringLiteral("BuEstado"));
    BuEstado->setText(QStringLiteral("..."));
    BuEstado->setToolTip(QStringLiteral("Cadastro de Estados"));
    DBEdit11 = edit(dados, "DBEdit11", comprimento("site"));
    DBEdit12 = edit(dados, "DBEdit12", comprimento("email"));

    auto label = [dados](const QString &text) { return new QLabel(text, dados); };
    grid->addWidget(label(QStringLiteral("ID")), 0, 0);
    grid->addWidget(DBEdId, 0, 1);
    grid->addWidget(label(QStringLiteral("Tipo da Compra")), 0, 2);
    grid->addWidget(DBLookupComboBox2, 0, 3);
    grid->addWidget(label(QStringLiteral("Nome")), 1, 0);
    grid->addWidget(DBEdit1, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Endereço")), 2, 0);
    grid->addWidget(DBEdit6, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Cidade")), 3, 0);
    grid->addWidget(DBEdit7, 3, 1);
    grid->addWidget(label(QStringLiteral("Fone")), 3, 2);
    grid->addWidget(DBEdit10, 3, 3);
    grid->addWidget(label(QStringLiteral("Estado")), 4, 0);
    auto *estadoRow = new QHBoxLayout;
    estadoRow->setSpacing(2);
    estadoRow->addWidget(DoUF_EST, 1);
    estadoRow->addWidget(BuEstado);
    grid->addLayout(estadoRow, 4, 1);
    grid->addWidget(label(QStringLiteral("Site")), 4, 2);
    grid->addWidget(DBEdit11, 4, 3);
    grid->addWidget(label(QStringLiteral("E-mail")), 5, 0);
    grid->addWidget(DBEdit12, 5, 1, 1, 3);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnMinimumWidth(3, 220);
    column->addWidget(dados);

    auto *credito = new QGroupBox(QStringLiteral("QuorvaCash"), this);
    auto *form = new QGridLayout(credito);
    CbQuorvaCash = new QCheckBox(QStringLiteral("QuorvaCash"), credito);
    CbQuorvaCash->setObjectName(QStringLiteral("CbQuorvaCash"));
    DBEdit2 = edit(credito, "DBEdit2", 20);
    DBEdit2->setAlignment(Qt::AlignRight);
    DBEdit2->setMaximumWidth(120);
    DBEdit3 = edit(credito, "DBEdit3", 6);
    DBEdit3->setAlignment(Qt::AlignRight);
    DBEdit3->setMaximumWidth(120);
    // Limits typing to whole numbers from 0 to 99999; an empty box is still possible and means "no
    // value" in coletar.
    DBEdit3->setValidator(new QIntValidator(0, 99999, DBEdit3));
    platform::fitNumberBoxes(this);
    form->addWidget(CbQuorvaCash, 0, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Valor Quorvacash Indicação"), credito), 1, 0);
    form->addWidget(DBEdit2, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Dias Validade Quorvacash"), credito), 2, 0);
    form->addWidget(DBEdit3, 2, 1);
    form->setColumnStretch(2, 1);
    column->addWidget(credito);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BuSalvar = platform::namedButton(this, "BuSalvar", QStringLiteral("Ok"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));
    buttons->addWidget(BuSalvar);
    buttons->addWidget(BuFechar);
    column->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(DBEdId, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, DBEdit1);
    setTabOrder(DBEdit1, DBEdit6);
    setTabOrder(DBEdit6, DBEdit7);
    setTabOrder(DBEdit7, DBEdit10);
    setTabOrder(DBEdit10, DoUF_EST);
    setTabOrder(DoUF_EST, BuEstado);
    setTabOrder(BuEstado, DBEdit11);
    setTabOrder(DBEdit11, DBEdit12);
    setTabOrder(DBEdit12, CbQuorvaCash);
    setTabOrder(CbQuorvaCash, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, BuSalvar);
    setTabOrder(BuSalvar, BuFechar);

    connect(BuSalvar, &QPushButton::clicked, this, &TFrConfig::BuSalvarClick);
    connect(BuFechar, &QPushButton::clicked, this, &TFrConfig::BuFecharClick);
    connect(BuEstado, &QToolButton::clicked, this, &TFrConfig::BuEstadoClick);

    // Called at the end of the constructor, since the keyboard convention and the translation work
    // on the widgets created above.
    FormCreate();
}

void TFrConfig::FormCreate()
{
    platform::KeyboardConvention::install(this);
    TraduzirForm(this);
}

void TFrConfig::ListaEstados()
{
    // Remembered before clear() and selected again by code afterwards. If that state is no longer
    // listed, nothing is selected. Errors from the database are left to FormShow and
    // BuEstadoClick, which both wrap this call.
    const QVariant atual = escolhido(DoUF_EST);
    DoUF_EST->clear();
    for (const ItemLista &i : listaEstados())
        DoUF_EST->addItem(i.texto, i.codigo);
    selecionar(DoUF_EST, atual);
}

void TFrConfig::FormShow()
{
    platform::centreOnDesktop(this);
    // Whatever was typed and not saved last time is dropped: the fields show the saved row.
    platform::runOrShowError([&] {
        // Both lists have to be filled before mostrar, which can only select items that exist. An
        // error in any step skips the rest and shows its message.
        ListaEstados();
        DBLookupComboBox2->clear();
        for (const ItemLista &i : listaDescontoConfig())
            DBLookupComboBox2->addItem(i.texto, i.codigo);
        const DadosConfiguracao d = lerConfiguracao();
        mostrar(d);
        // Taken from the saved row, not from the field, as the point of comparison when saving.
        m_siglaAbertura = siglaEstado(d.codEst);
    });
    DBEdId->setFocus();
}

void TFrConfig::mostrar(const DadosConfiguracao &d)
{
    DBEdId->setText(idComMascara(d.id));
    selecionar(DBLookupComboBox2, d.desconto);
    DBEdit1->setText(d.nome);
    DBEdit6->setText(d.endereco);
    DBEdit7->setText(d.cidade);
    DBEdit10->setText(d.telefone);
    selecionar(DoUF_EST, d.codEst);
    DBEdit11->setText(d.site);
    DBEdit12->setText(d.email);
    DBEdit2->setText(d.valorIndiQC.toGroupedString());
    // Days without a value show as an empty box, not as 0; coletar makes the same distinction on
    // the way back.
    DBEdit3->setText(d.diasValidadeQC.isNull() ? QString() : QString::number(d.diasValidadeQC.toInt()));
    CbQuorvaCash->setChecked(d.usarQC);
    m_mostrado = d;
    // Read back from the box instead of copied from d, because the two can differ. If the stored
    // code is not in the list, the box is empty and this is null; coletar finds it still null and
    // keeps the stored code instead of erasing it.
    m_descontoMostrado = escolhido(DBLookupComboBox2);
    m_estadoMostrado = escolhido(DoUF_EST);
    // Also read back from the box, so that coletar compares exactly the text the user saw.
    m_valorMostrado = DBEdit2->text();
}

bool TFrConfig::coletar(DadosConfiguracao &d)
{
    const QString valorDigitado = platform::trimBlanks(DBEdit2->text());
    // Three cases: text left as shown gives the stored amount without parsing the formatted text
    // again, an empty box gives zero, and other text is parsed and may fail.
    const std::optional<platform::Currency> valor = DBEdit2->text() == m_valorMostrado
                                                        ? std::optional(m_mostrado.valorIndiQC)
                                                    : valorDigitado.isEmpty()
                                                        ? std::optional(platform::Currency())
                                                        : platform::Currency::parse(valorDigitado);
    // Tested before anything is assigned, so d is unchanged when this returns false.
    if (!valor) {
        Mensagem(QStringLiteral("O Valor Quorvacash Indicação não é um valor válido."));
        DBEdit2->setFocus();
        return false;
    }
    d.id = idSemMascara(DBEdId->text());
    const QVariant desconto = escolhido(DBLookupComboBox2);
    // The comparison is with the item selected at opening. As selecionar ignores case, a stored
    // code may differ from the item's in case only, and an untouched box then keeps the stored
    // spelling.
    d.desconto = desconto == m_descontoMostrado ? m_mostrado.desconto : desconto.toString();
    d.nome = DBEdit1->text();
    d.endereco = DBEdit6->text();
    d.cidade = DBEdit7->text();
    d.telefone = DBEdit10->text();
    const QVariant estado = escolhido(DoUF_EST);
    // The same rule for the state. If the state selected at opening was deleted meanwhile in the
    // register, the selection is now null and differs from the remembered one, so the row is saved
    // without a state.
    d.codEst = estado == m_estadoMostrado ? m_mostrado.codEst : estado;
    d.site = DBEdit11->text();
    d.email = DBEdit12->text();
    d.valorIndiQC = *valor;
    // Blank gives null, "0" gives 0 and "30" gives 30.
    d.diasValidadeQC = platform::trimBlanks(DBEdit3->text()).isEmpty() ? QVariant() : QVariant(DBEdit3->text().toInt());
    d.usarQC = CbQuorvaCash->isChecked();
    return true;
}

// Returns true only when the row was written and the dialog accepted; every other way out leaves
// the dialog open with what was typed.
bool TFrConfig::BuSalvarClick()
{
    // Starts from the row as stored now, so any field that coletar does not set keeps its value.
    DadosConfiguracao d = lerConfiguracao();
    if (!coletar(d))
        return false;
    if (!ConfirmaAlteracao())
        return false;
    const bool ok = platform::runOrShowError([&] {
        // The && matters: the question about prices is asked only when the abbreviation differs
        // from the one at opening. Answering no still saves the configuration, only without the
        // price update.
        const bool aplicar = estadoMudouSigla(m_siglaAbertura, siglaEstado(d.codEst)) && ConfirmaAtualizarPrecos();
        salvarConfiguracao(d, aplicar);
    });
    if (!ok)
        return false;
    accept();
    return true;
}

void TFrConfig::BuFecharClick() { reject(); }

void TFrConfig::BuEstadoClick()
{
    // instance() has to come first because the next line uses the global pointer, which is null
    // until the register is created. Tag has to be set each time, as closing the register puts it
    // back to 0.
    TFrCadEstado::instance(this)->Tag = 1;
    FrCadEstado->exec();
    // Runs however the register was closed, since states may have been saved or deleted before
    // that. The earlier selection is kept; a newly saved state appears in the list but is not
    // selected.
    platform::runOrShowError([&] { ListaEstados(); });
    DoUF_EST->setFocus();
}
