/*
 * Shows one customer's QuorvaCash entries and balance in a modal statement, and separately
 * previews a report of its own. A caller sets Tag to the customer's code before MostrarExtrato,
 * which fills the form first and opens it only if a name is found. From there the code travels
 * through EdCod: the name, the rows and the balance are all looked up from that box's text.
 */
#include "reports/UnRelQuorvaCash.h"

#include "data/Mensagem.h"
#include "data/TextoMoeda.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/DisplayFormat.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/Text.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosFinanceiros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrRelQuorvaCash *FrRelQuorvaCash = nullptr;

namespace {

// The statement's columns: title and the field of the rows that fills it.
const struct {
    const char *titulo;
    // Looked up by name in the rows read, so the order of the query's fields does not matter, but
    // a renamed field must be renamed here too.
    const char *campo;
    int largura;
    platform::ValueKind tipo;
} kColunas[] = {{"Vencimento", "DataVencimento", 80, platform::ValueKind::Date},
                {"Valor", "valor_qc", 80, platform::ValueKind::Currency},
                {"Usado", "valorUsado_qc", 80, platform::ValueKind::Currency},
                {"Origem", "ObsOrigem", 160, platform::ValueKind::Text},
                {"Destino", "ObsDestino", 160, platform::ValueKind::Text},
                {"Tel. Residêncial", "Telefone", 100, platform::ValueKind::Text},
                {"Tel Celular", "celular", 100, platform::ValueKind::Text}};

} // namespace

TFrRelQuorvaCash::TFrRelQuorvaCash(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrRelQuorvaCash"));
    setWindowTitle(QStringLiteral("QuorvaCash"));

    auto *cliente = new QGroupBox(QStringLiteral("Cliente"), this);
    // Disabling the group disables the code and name inside it as well: they identify the customer
    // and cannot be edited.
    cliente->setEnabled(false);
    EdCod = new QLineEdit(cliente);
    EdCod->setObjectName(QStringLiteral("EdCod"));
    EdCod->setMaximumWidth(90);
    EdNome = new QLineEdit(cliente);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    auto *linha = new QHBoxLayout(cliente);
    auto *rotulo = new QLabel(QStringLiteral("Código"), cliente);
    rotulo->setBuddy(EdCod);
    linha->addWidget(rotulo);
    linha->addWidget(EdCod);
    linha->addWidget(EdNome, 1);

    m_lista = new platform::ListModel(this);
    QList<platform::ListModel::Column> colunas;
    for (const auto &c : kColunas) {
        const platform::ValueKind tipo = c.tipo;
        // The kind is captured by copy because the formatter outlives this pass of the loop.
        // Currency gets a pattern with grouping and two decimals; the other kinds pass an empty
        // one.
        colunas.append({QString::fromUtf8(c.titulo), c.largura, [tipo](const QVariant &v) {
                            return platform::formatValue(
                                tipo == platform::ValueKind::Currency ? QStringLiteral("#,0.00") : QString(), v, tipo);
                        }});
    }
    m_lista->setColumns(colunas);
    if (DMQ)
        m_lista->setEvenRowColour(DMQ->clCorGridPar);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista->setUpView(DBGrid1);

    EdSaldo = new QLineEdit(this);
    EdSaldo->setObjectName(QStringLiteral("EdSaldo"));
    EdSaldo->setReadOnly(true);
    // Together with read-only, this keeps both Tab and mouse clicks from stopping on the balance.
    EdSaldo->setFocusPolicy(Qt::NoFocus);
    EdSaldo->setMaximumWidth(120);
    EdSaldo->setAlignment(Qt::AlignRight);
    RzBitBtn1 = platform::namedButton(this, "RzBitBtn1", QStringLiteral("Fechar"));
    connect(RzBitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *rodape = new QHBoxLayout;
    auto *saldo = new QLabel(QStringLiteral("Saldo"), this);
    saldo->setBuddy(EdSaldo);
    rodape->addWidget(saldo);
    rodape->addWidget(EdSaldo);
    rodape->addStretch();
    rodape->addWidget(RzBitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cliente);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    resize(820, 380);

    platform::KeyboardConvention::install(this);
    TraduzirForm(this);
}

void TFrRelQuorvaCash::MostrarExtrato()
{
    // Decided before the window opens: a code of no customer shows nothing.
    if (ListarCliente())
        exec();
}

bool TFrRelQuorvaCash::ListarCliente()
{
    EdCod->setText(QString::number(Tag));
    // Cleared before the first lookup, so a failure cannot leave the previous customer's name,
    // balance or rows beside the new code.
    EdNome->clear();
    EdSaldo->clear();
    m_lista->clear();
    QString nome;
    if (!platform::runOrShowError([&] { nome = DMQ->getNomeCliente(EdCod->text()); }))
        return false;
    // An unknown code ends like a failed lookup, with false, and MostrarExtrato then does not open
    // the window.
    if (nome.isEmpty())
        return false;
    EdNome->setText(nome);
    // From here the result is true whatever happens: if the rows or the balance cannot be read,
    // the statement still opens with that part empty.
    ListarQuorvaCash();
    platform::runOrShowError([&] { EdSaldo->setText(textoMoeda(DMQ->getTotalQuorvaCash(EdCod->text()))); });
    return true;
}

void TFrRelQuorvaCash::ListarQuorvaCash()
{
    platform::ReportData rows;
    // The box's text is turned back into a number; text that gives none falls back to code 0.
    const bool ok = platform::runOrShowError(
        [&] { rows = LerExtratoQuorvaCash(static_cast<int>(platform::codeNumber(EdCod->text()).value_or(0))); });
    if (!ok)
        return;
    QList<QVariantList> linhas;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList valores;
        // Values follow the order of kColunas, the same one the headings were built in.
        for (const auto &c : kColunas)
            valores << rows.value(r, rows.column(QString::fromLatin1(c.campo)));
        linhas << valores;
    }
    m_lista->setRows(linhas);
    // On the way from MostrarExtrato the message comes before the window, which then opens with an
    // empty grid.
    if (linhas.isEmpty())
        NaoEncontrou();
}

void TFrRelQuorvaCash::ImprimirValidos()
{
    // Uses neither Tag nor the form's fields, so no customer has to be set first.
    ExecutarRelatorio(LayoutQuorvaCashValidos(), [] { return LerQuorvaCashValidos(); });
}
