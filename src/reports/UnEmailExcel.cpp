/*
 * Fills a grid with names and e-mail addresses and exports what the grid holds to an Excel
 * workbook. Showing the dialog and both list buttons end in listar, which replaces the rows of
 * QrListaEmail, the model behind the grid. BuExcelClick writes those same rows instead of reading
 * the data again, so the workbook matches the list on the screen. Closing the dialog empties the
 * model.
 */
#include "reports/UnEmailExcel.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/ExcelWriter.h"
#include "platform/ListModel.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "reports/ListaEmail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TFREmailExcel *FREmailExcel = nullptr;

TFREmailExcel::TFREmailExcel(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FREmailExcel"));
    setWindowTitle(QStringLiteral("Email para Excel"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QrListaEmail = new platform::ListModel(this);
    QrListaEmail->setColumns({{QStringLiteral("Nome "), 300, {}}, {QStringLiteral("E-mail"), 260, {}}});
    // DMQ may be null here; the model then simply gets no colour for its even rows.
    if (DMQ)
        QrListaEmail->setEvenRowColour(DMQ->clCorGridPar);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = new QTableView(GroupBox1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QrListaEmail->setUpView(DBGrid1);
    DBGrid1->setMinimumSize(600, 340);
    auto *grade = new QVBoxLayout(GroupBox1);
    grade->addWidget(DBGrid1);
    CbSomenteComEmail = new QCheckBox(QStringLiteral("Somente com E-mail"), this);
    CbSomenteComEmail->setObjectName(QStringLiteral("CbSomenteComEmail"));
    // No signal of this box is connected, so a change takes effect only when a list is next
    // loaded: listar reads the box at that moment.
    CbSomenteComEmail->setChecked(true);
    BuClientes = platform::namedButton(this, "BuClientes", QStringLiteral("Clientes"));
    BuDistribuidor = platform::namedButton(this, "BuDistribuidor", QStringLiteral("Distribuidor"));
    BuExcel = platform::namedButton(this, "BuExcel", QStringLiteral("Excel"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(GroupBox1);
    auto *linha = new QHBoxLayout;
    linha->addWidget(CbSomenteComEmail);
    linha->addStretch();
    for (QPushButton *b : {BuClientes, BuDistribuidor, BuExcel, BuFechar})
        linha->addWidget(b);
    coluna->addLayout(linha);
    // The window takes the size its layout asks for and cannot be resized, so the grid's 600 by
    // 340 minimum above largely decides how big it is.
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    connect(BuClientes, &QPushButton::clicked, this, &TFREmailExcel::BuClientesClick);
    connect(BuDistribuidor, &QPushButton::clicked, this, &TFREmailExcel::BuDistribuidorClick);
    connect(BuExcel, &QPushButton::clicked, this, &TFREmailExcel::BuExcelClick);
    connect(BuFechar, &QPushButton::clicked, this, &TFREmailExcel::BuFecharClick);
}

// Starts with the customers, whichever list was loaded last.
void TFREmailExcel::FormShow() { Clientes(); }

void TFREmailExcel::closeEvent(QCloseEvent *event)
{
    // The rows are dropped at closing because FormShow reads them again. The base handler must
    // still run, since it does the dialog's own closing work.
    QrListaEmail->clear();
    QDialog::closeEvent(event);
}

void TFREmailExcel::Clientes() { listar(false, QStringLiteral("Lista de Clientes")); }
void TFREmailExcel::Distribuidor() { listar(true, QStringLiteral("Lista de Distribuidores")); }

// Loads either list under its title and decides whether it can be exported.
void TFREmailExcel::listar(bool distribuidores, const QString &titulo)
{
    // Emptied before the read: if LerListaEmail throws, the rows of the previous list do not stay
    // under the new title, and the row count of 0 leaves the Excel button disabled below.
    QrListaEmail->clear();
    platform::runOrShowError(
        [&] { QrListaEmail->setRows(LerListaEmail(distribuidores, CbSomenteComEmail->isChecked())); });
    GroupBox1->setTitle(titulo);
    BuExcel->setEnabled(QrListaEmail->rowCount() > 0);
}

void TFREmailExcel::BuExcelClick()
{
    const QString nome = platform::dialogs().saveFileName(QStringLiteral("Exportar para Excel"), QString(),
                                                          QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"));
    // An empty name means the file dialog was cancelled, so nothing is written and no message
    // appears.
    if (nome.isEmpty())
        return;
    // The final name is settled once, so the file that is written is also the one that is opened.
    const QString arquivo = platform::withXlsxSuffix(nome);
    const platform::ExcelResult r = ExportarListaEmail(arquivo, QrListaEmail->rows());
    // After a failed export the method stops here, because there may be no workbook to open.
    if (!r) {
        platform::showErrorBox(r.error);
        return;
    }
    AbrirArquivoGravado(arquivo);
}

// Goes through close() so that closeEvent runs and empties the model.
void TFREmailExcel::BuFecharClick() { close(); }
