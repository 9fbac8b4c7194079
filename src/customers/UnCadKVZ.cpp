/*
 * Keeps the register of club evenings: one record being edited at the top, the list of stored ones
 * below, and totals under that. Entering and leaving the code box drives a RegisterController,
 * which loads, saves and removes the record through the column bindings set up in the constructor.
 * A save or removal that succeeds rereads the list, whose totalsChanged signal refreshes the
 * totals, and the focus goes back to the code box for the next record. Double-clicking a list row
 * goes through the same code-box steps, and the Excel export writes the list as loaded.
 */
#include "customers/UnCadKVZ.h"

#include "customers/KVZDados.h"
#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/ExcelWriter.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/MemTable.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

TFrCadKVZ *FrCadKVZ = nullptr;

using platform::CurrencyBinding;
using platform::RegisterController;

namespace {

// A field of the totals: read-only, light yellow, out of the tab order.
QLineEdit *campoTotal(QWidget *parent, const QString &name)
{
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the call but must not be kept.
    QLineEdit *e = platform::namedEdit(parent, name.toLatin1().constData());
    platform::setShowOnly(e);
    e->setAlignment(Qt::AlignRight);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 225));
    e->setPalette(p);
    return e;
}

} // namespace

TFrCadKVZ::TFrCadKVZ(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadKVZ"));
    setWindowTitle(QStringLiteral("Cadastro de KVZ"));

    EdCod = platform::namedEdit(this, "EdCod", 9);
    EdCod->setMaximumWidth(80);
    platform::KeyFilter::install(EdCod, &SoNumeros);
    DBEdit1 = platform::namedEdit(this, "DBEdit1");
    DBEdit8 = new platform::DateMaskEdit(this);
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBEdit8->setMaximumWidth(100);
    DBEdit2 = platform::namedEdit(this, "DBEdit2");
    DBEdit3 = platform::namedEdit(this, "DBEdit3");
    for (QLineEdit *e : {DBEdit2, DBEdit3})
        e->setMaximumWidth(80);

    auto *fechados = new QGroupBox(QStringLiteral("Produtos Fechados"), this);
    fechados->setObjectName(QStringLiteral("GbFechados"));
    DBEdit4 = platform::namedEdit(fechados, "DBEdit4");
    DBEdit5 = platform::namedEdit(fechados, "DBEdit5");
    auto *acessos = new QGroupBox(QStringLiteral("Acessos"), this);
    acessos->setObjectName(QStringLiteral("GbAcessos"));
    DBEdit9 = platform::namedEdit(acessos, "DBEdit9");
    DBEdit10 = platform::namedEdit(acessos, "DBEdit10");
    for (QLineEdit *e : {DBEdit4, DBEdit5, DBEdit9, DBEdit10})
        e->setAlignment(Qt::AlignRight);
    // Both groups have the same shape, profit above points, so one helper lays them out. The edits
    // must already be children of the group passed in.
    const auto grupo = [](QGroupBox *g, QLineEdit *lucro, QLineEdit *pontos) {
        auto *f = new QGridLayout(g);
        f->addWidget(platform::buddyLabel(g, QStringLiteral("Lucro"), lucro), 0, 0);
        f->addWidget(lucro, 0, 1);
        f->addWidget(platform::buddyLabel(g, QStringLiteral("Pontos"), pontos), 1, 0);
        f->addWidget(pontos, 1, 1);
    };
    grupo(fechados, DBEdit4, DBEdit5);
    grupo(acessos, DBEdit9, DBEdit10);

    auto *observacoes = new QGroupBox(QStringLiteral("Observações"), this);
    observacoes->setObjectName(QStringLiteral("GbObservacoes"));
    DBMemo1 = new QPlainTextEdit(observacoes);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would insert a tab character in the notes and the keyboard could not move
    // on to the buttons.
    DBMemo1->setTabChangesFocus(true);
    (new QVBoxLayout(observacoes))->addWidget(DBMemo1);

    auto *kvz = new QGroupBox(QStringLiteral("KVZ"), this);
    kvz->setObjectName(QStringLiteral("GbKVZ"));
    BuIncluir = platform::namedButton(kvz, "BuIncluir", QStringLiteral("&Ok"));
    BuExcluir = platform::namedButton(kvz, "BuExcluir", QStringLiteral("&Excluir"));
    BuExcel = platform::namedButton(kvz, "BuExcel", QStringLiteral("Excel"));
    BuCancelar = platform::namedButton(kvz, "BuCancelar", QStringLiteral("&Cancelar"));
    BuFechar = platform::namedButton(kvz, "BuFechar", QStringLiteral("&Fechar"));
    auto *botoes = new QVBoxLayout(kvz);
    for (QPushButton *b : {BuIncluir, BuExcluir, BuExcel, BuCancelar, BuFechar})
        botoes->addWidget(b);
    botoes->addStretch();

    auto *cadastrados = new QGroupBox(QStringLiteral("KVZ Cadastrados"), this);
    cadastrados->setObjectName(QStringLiteral("GbCadastrados"));
    DBGrid1 = new QTableView(cadastrados);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    (new QVBoxLayout(cadastrados))->addWidget(DBGrid1);
    CdListaKVZ = new platform::MemTable(this);
    CdListaKVZ->setObjectName(QStringLiteral("CdListaKVZ"));
    // The table's definition has to be in place before setUpView attaches it to the grid.
    DefinirListaKVZ(*CdListaKVZ);
    // The row colour comes from the shared data module, which may not exist; the table then keeps
    // its own default.
    if (DMQ)
        CdListaKVZ->setEvenRowColour(DMQ->clCorGridPar);
    CdListaKVZ->setUpView(DBGrid1);

    auto *totais = new QGroupBox(QStringLiteral("Totais"), this);
    totais->setObjectName(QStringLiteral("GbTotais"));
    auto *gt = new QGridLayout(totais);
    // The first name of each pair serves three purposes: the box's object name, the key for
    // total(), and the aggregate asked of CdListaKVZ. The spelling, including "TotalCLientes",
    // must therefore match the list's definition exactly. The second is just the caption.
    const QList<QPair<QString, QString>> nomes{
        {QStringLiteral("TotalKVZ"), QStringLiteral("Eventos")},
        {QStringLiteral("TotalConvidados"), QStringLiteral("Convidados")},
        {QStringLiteral("TotalCLientes"), QStringLiteral("Clientes")},
        {QStringLiteral("Total_Lucro_Fechado"), QStringLiteral("Lucro Fechados")},
        {QStringLiteral("Total_Pontos_Fechado"), QStringLiteral("Pontos Fechados")},
        {QStringLiteral("Total_Lucro_Acesso"), QStringLiteral("Lucro Acesso")},
        {QStringLiteral("Total_Pontos_Acesso"), QStringLiteral("Pontos Acessos")}};
    for (int i = 0; i < nomes.size(); ++i) {
        QLineEdit *e = campoTotal(totais, nomes.at(i).first);
        gt->addWidget(platform::buddyLabel(totais, nomes.at(i).second, e), 0, i);
        gt->addWidget(e, 1, i);
        m_totais.append({nomes.at(i).first, e});
    }
    // The totals follow the list through this signal, which is why atualizarLista doesn't call
    // mostrarTotais itself.
    connect(CdListaKVZ, &platform::MemTable::totalsChanged, this, &TFrCadKVZ::mostrarTotais);
    platform::fitNumberBoxes(this);

    auto *campos = new QGridLayout;
    campos->addWidget(platform::buddyLabel(this, QStringLiteral("Código"), EdCod), 0, 0);
    campos->addWidget(EdCod, 1, 0);
    campos->addWidget(platform::buddyLabel(this, QStringLiteral("Local"), DBEdit1), 0, 1, 1, 3);
    campos->addWidget(DBEdit1, 1, 1, 1, 3);
    campos->addWidget(platform::buddyLabel(this, QStringLiteral("Data"), DBEdit8), 2, 0);
    campos->addWidget(DBEdit8, 3, 0);
    campos->addWidget(platform::buddyLabel(this, QStringLiteral("Nº de Convidados"), DBEdit2), 2, 1);
    campos->addWidget(DBEdit2, 3, 1);
    campos->addWidget(platform::buddyLabel(this, QStringLiteral("Nº de Clientes"), DBEdit3), 2, 2);
    campos->addWidget(DBEdit3, 3, 2);
    campos->setColumnStretch(3, 1);
    auto *valores = new QHBoxLayout;
    valores->addWidget(fechados);
    valores->addWidget(acessos);
    valores->addWidget(observacoes, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addLayout(valores);
    auto *topo = new QHBoxLayout;
    topo->addLayout(esquerda, 1);
    topo->addWidget(kvz);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(cadastrados, 1);
    layout->addWidget(totais);
    resize(860, 600);

    QWidget *ordem[] = {EdCod,    DBEdit1, DBEdit8,   DBEdit2,   DBEdit3, DBEdit4,    DBEdit5, DBEdit9,
                        DBEdit10, DBMemo1, BuIncluir, BuExcluir, BuExcel, BuCancelar, BuFechar};
    // Links each widget to its successor, so the 15 entries give 14 pairs. The bound i + 1 stops
    // before the last one, which has no successor.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // Created before the controller, which is handed this same object below. The field handlers
    // further down use it too.
    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("KVZ"), QStringLiteral("COD_KVZ"));
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);
    m_reg->setRequired({QStringLiteral("LOCAL_KVZ")});
    // Each binding ties a column to one box. sairCampo later finds the binding by its widget, so a
    // new numeric box needs an entry here as well as in the exit-check loop below.
    platform::FieldBinder &b = m_reg->binder();
    b.bindText(QStringLiteral("LOCAL_KVZ"), DBEdit1, true);
    b.bind<platform::DateBinding>(QStringLiteral("DATA_KVZ"), DBEdit8);
    b.bindInteger(QStringLiteral("CONVIDADOS_KVZ"), DBEdit2);
    b.bindInteger(QStringLiteral("CLIENTES_KVZ"), DBEdit3);
    // Profits are bound in the money format and points as plain numbers, although both are
    // currency values.
    b.bindCurrency(QStringLiteral("NUTRI_LUCRO_FECHADO"), DBEdit4, CurrencyBinding::Format::Money);
    b.bindCurrency(QStringLiteral("NUTRI_PONTOS_FECHADO"), DBEdit5, CurrencyBinding::Format::Plain);
    b.bindCurrency(QStringLiteral("NUTRI_LUCRO_ACESSO"), DBEdit9, CurrencyBinding::Format::Money);
    b.bindCurrency(QStringLiteral("NUTRI_PONTOS_ACESSO"), DBEdit10, CurrencyBinding::Format::Plain);
    b.bind<platform::MemoBinding>(QStringLiteral("OBS_KVZ"), DBMemo1);
    // The registration date is written once, with the new evening, and never changed.
    m_reg->extraValues = [this]() -> QList<QPair<QString, QVariant>> {
        // The state is asked when the controller calls this, not when it is assigned, so the same
        // function serves new and existing evenings.
        if (m_reg->state() != RegisterController::State::New)
            return {};
        return {{QStringLiteral("DATACAD_KVZ"), platform::isoDate(platform::Clock::today())}};
    };

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    // Only the date, number and money boxes are checked on leaving. The place and the notes are
    // free text, so any content is a value for them.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit8, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit9, DBEdit10})
        m_focus->onExitCheck(w, [this, w] { return sairCampo(w); });
    platform::KeyboardConvention::install(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuExcel, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcelClick(); }));
    m_focus->onWayOut(BuCancelar, [this] { BuCancelarClick(); });
    m_focus->onWayOut(BuFechar, [this] { reject(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, m_focus->guarded([this] { DBGrid1DblClick(); }));

    // Fills the boxes once by hand, since the signal only reports later changes. The list holds no
    // rows yet, so there is nothing to export either.
    mostrarTotais();
    BuExcel->setEnabled(false);
}

// Finds a box by its exact aggregate name. An unknown name gives nullptr, so callers have to test
// the result or be sure of the name.
QLineEdit *TFrCadKVZ::total(const QString &name) const
{
    for (const auto &[n, e] : m_totais)
        if (n == name)
            return e;
    return nullptr;
}

void TFrCadKVZ::FormShow()
{
    CodRetorno.clear();
    Codigo = QStringLiteral("COD_KVZ");
    Descricao = QStringLiteral("LOCAL_KVZ");
    Tabela = QStringLiteral("KVZ");
    // The list is read before the focus moves, so the stored evenings are on screen when the user
    // starts at the code box.
    atualizarLista();
    voltarAoCodigo();
}

// Rereads the whole list. When the database fails, the list is emptied rather than left with old
// or half-read rows, and the error is shown. The export button is set last, so it follows the
// outcome in both cases.
void TFrCadKVZ::atualizarLista()
{
    try {
        LerListaKVZ(*CdListaKVZ);
    } catch (const platform::DbError &e) {
        CdListaKVZ->clear();
        platform::showErrorBox(e.message());
    }
    BuExcel->setEnabled(CdListaKVZ->rowCount() > 0);
}

void TFrCadKVZ::mostrarTotais()
{
    for (const auto &[nome, edit] : m_totais) {
        const QVariant v = CdListaKVZ->total(nome);
        // The name is tested before the type, because a profit total is a Currency too and would
        // otherwise lose its money format. "Total_Pontos_Fechado" doesn't have the prefix, so its
        // type decides: grouped with two decimals for a Currency, a whole number for anything
        // else.
        if (nome.startsWith(QLatin1String("Total_Lucro")))
            edit->setText(v.value<platform::Currency>().toMoneyString());
        else if (v.metaType() == QMetaType::fromType<platform::Currency>())
            edit->setText(v.value<platform::Currency>().toGroupedString(2));
        else
            edit->setText(QString::number(v.toLongLong()));
    }
}

// The entry handler of the code box does the rest: EdCodEnter asks the controller for the code to
// show.
void TFrCadKVZ::voltarAoCodigo() { m_focus->moveFocus(EdCod, true); }

void TFrCadKVZ::EdCodEnter()
{
    // The controller decides which code appears; selecting it lets the user type over it straight
    // away.
    EdCod->setText(m_reg->enterCode());
    EdCod->selectAll();
}

void TFrCadKVZ::EdCodExit()
{
    const QString code = EdCod->text().trimmed();
    // Has to be worked out before loadCode, which can change both the row and the code being
    // compared.
    const bool jaAberto = m_reg->hasRow() && m_reg->code() == code;
    // Stops when nothing was loaded or when this evening was open already. With a new evening 15
    // open and its date altered by hand, leaving the box with 15 again returns here, so the date
    // isn't set back to today.
    if (!m_reg->loadCode(EdCod->text()) || jaAberto)
        return;
    // Today is only a proposal for a new evening. A stored one keeps the date that was read from
    // its record.
    if (m_reg->state() == RegisterController::State::New)
        DBEdit8->setDate(platform::Clock::today());
}

// A number, money or date field holding a text that is no value of its column keeps the focus.
bool TFrCadKVZ::sairCampo(QWidget *w)
{
    // With no evening open there is no value to protect, so the focus may go anywhere.
    if (!m_reg->hasRow())
        return true;
    // The date box has its own test because blank is allowed and ValidaData works on the masked
    // text. The other boxes are judged by their bindings, and a widget without a binding passes.
    if (w == DBEdit8)
        return DBEdit8->isBlank() || ValidaData(DBEdit8->maskedText());
    const platform::FieldBinding *binding = m_reg->binder().bindingOf(w);
    if (binding && !binding->isValid()) {
        Mensagem(QStringLiteral("O valor digitado não é válido."));
        return false;
    }
    return true;
}

void TFrCadKVZ::BuIncluirClick()
{
    if (!m_reg->hasRow())
        return;
    // Copied before the save, so CodRetorno doesn't depend on what saving does to the controller's
    // open row.
    const QString code = m_reg->code();
    const RegisterController::SaveResult r = m_reg->save();
    // Returning without moving the focus is what keeps the input, because going back to the code
    // box would run EdCodEnter.
    if (RegisterController::leftForMending(r))
        return; // the evening stays open as it was
    // Only a real save changes the list and the returned code. The remaining outcomes just go back
    // to the code box.
    if (r == RegisterController::SaveResult::Saved) {
        CodRetorno = code;
        atualizarLista();
    }
    voltarAoCodigo();
}

void TFrCadKVZ::BuExcluirClick()
{
    // When nothing was removed, the list, the open evening and the focus stay as they are.
    if (!m_reg->remove())
        return;
    atualizarLista();
    voltarAoCodigo();
}

void TFrCadKVZ::BuCancelarClick() { voltarAoCodigo(); }

void TFrCadKVZ::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    // The code is fetched by column name, so rearranging the grid's columns doesn't affect it.
    const QVariant codigo = CdListaKVZ->value(atual.row(), QStringLiteral("COD_KVZ"));
    // Repeats what a user would do at the code box, in that order. EdCodEnter writes its own code
    // into the box, so the chosen one must be set after it; EdCodExit then loads that evening, and
    // only then does the focus go to the place.
    m_focus->run([&] {
        EdCodEnter();
        EdCod->setText(QString::number(codigo.toLongLong()));
        EdCodExit();
        m_focus->moveFocus(DBEdit1);
    });
}

void TFrCadKVZ::BuExcelClick()
{
    // The button is disabled for an empty list, and this test keeps the same rule for direct
    // calls.
    if (CdListaKVZ->rowCount() == 0)
        return;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString nome = platform::withXlsxSuffix(
        platform::dialogs().saveFileName(QStringLiteral("Excel"), QDir(pasta).filePath(QStringLiteral("KVZ.xlsx")),
                                         QStringLiteral("Pasta de trabalho do Excel (*.xlsx)")));
    // An empty name stands for a cancelled dialog. It is tested after the suffix step, so
    // withXlsxSuffix has to pass an empty name through unchanged.
    if (nome.isEmpty())
        return;
    platform::ExcelResult r;
    {
        // The inner block ends the wait cursor as soon as the export is done, before an error box
        // or the opened file appears. The result is declared outside so that it outlives the
        // block.
        platform::WaitCursor espera;
        r = ExportarListaKVZ(*CdListaKVZ, nome);
    }
    if (!r) {
        platform::showErrorBox(r.error);
        return;
    }
    // Reached only after a successful export, so a file that failed to be written is never opened.
    AbrirArquivoGravado(nome);
}
