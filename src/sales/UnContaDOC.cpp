/*
 * Edits one fixed row of the CONTADOC table, the account whose code is doc::ContaDOC. A
 * RegisterController ties the boxes to the columns and does the loading and saving, while focus on
 * the read-only code box drives it: entering the box closes the row and leaving it loads the row.
 * Ok, Cancelar and the showing of the window therefore all work by moving the focus back to the
 * code. The bindings and focus handlers are set up in the constructor and must be in place before
 * the first showing.
 */
#include "sales/UnContaDOC.h"

#include "data/Cadastro.h"
#include "platform/FieldBindings.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterController.h"
#include "platform/RegisterWidgets.h"
#include "sales/DocDados.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFrContaDOC *FrContaDOC = nullptr;

using platform::RegisterController;

// Lays out the boxes first, then sets up m_focus, then m_reg, which is handed m_focus, and
// connects the buttons last because guarded() needs m_focus.
TFrContaDOC::TFrContaDOC(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrContaDOC"));
    setWindowTitle(QStringLiteral("Conta para Gerar DOC"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    EdCod = platform::namedEdit(this, "EdCod");
    // Read-only but still able to take the focus. Disabling it would break the window, since
    // loading and closing the row hang on entering and leaving this box.
    EdCod->setReadOnly(true);
    EdCod->setText(QString::number(doc::ContaDOC));
    EdCod->setMaximumWidth(60);
    DBEdit6 = platform::namedEdit(this, "DBEdit6");
    DBEdit7 = platform::namedEdit(this, "DBEdit7", 4);
    EdNome = platform::namedEdit(this, "EdNome");
    DBEdit1 = platform::namedEdit(this, "DBEdit1", 4);
    DBEdit2 = platform::namedEdit(this, "DBEdit2");
    DBEdit3 = platform::namedEdit(this, "DBEdit3");
    DBEdit4 = platform::namedEdit(this, "DBEdit4");
    // Seven digits select the bar code's other free-field layout; more would not fit it.
    DBEdit5 = platform::namedEdit(this, "DBEdit5", 7);
    DBEdit5->setToolTip(QStringLiteral("Convênio ou Cedente"));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setMinimumHeight(70);
    for (QLineEdit *e : {DBEdit6, DBEdit7, DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5})
        e->setMaximumWidth(110);

    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("Ok"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("Excluir"));
    BuExcluir->setEnabled(false);
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("Cancelar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));

    auto *grid = new QGridLayout;
    int row = 0;
    // Adds one captioned line with one or two boxes and moves `row` on. The lines added by hand
    // below share the same counter, so they must advance it themselves or the next line would land
    // on top of them.
    const auto linha = [&](const QString &caption, QWidget *a, QWidget *b = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        if (b)
            h->addWidget(b);
        // Takes up the spare width, so the narrow boxes stay next to their caption.
        h->addStretch();
        grid->addLayout(h, row, 1);
        ++row;
    };
    linha(QStringLiteral("Código"), EdCod);
    linha(QStringLiteral("Acréscimo no DOC"), DBEdit6);
    linha(QStringLiteral("Banco (1 = BB ou 748 Sicredi)"), DBEdit7);
    grid->addWidget(new QLabel(QStringLiteral("Titular"), this), row, 0);
    grid->addWidget(EdNome, row++, 1);
    // Must follow the loop that sets 110 on these same boxes, as the last maximum width set is the
    // one that holds.
    DBEdit2->setMaximumWidth(40);
    DBEdit4->setMaximumWidth(40);
    linha(QStringLiteral("Agência"), DBEdit1, DBEdit2);
    linha(QStringLiteral("Conta"), DBEdit3, DBEdit4);
    linha(QStringLiteral("Convênio"), DBEdit5);
    grid->addWidget(new QLabel(QStringLiteral("Instrução para o Caixa do Banco"), this), row++, 0, 1, 2);
    grid->addWidget(DBMemo1, row++, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 360);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BuOk, BuExcluir, BuCancelar, BuFechar})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Holds the dialog at the size its contents ask for; the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // EdCod comes first, so the first Tab leaves the code and loads the row before a data field is
    // reached.
    QWidget *ordem[] = {EdCod,   DBEdit6, DBEdit7, EdNome, DBEdit1,   DBEdit2,    DBEdit3,
                        DBEdit4, DBEdit5, DBMemo1, BuOk,   BuExcluir, BuCancelar, BuFechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("CONTADOC"), QStringLiteral("COD_CON"));
    // The code is a constant, so there is no next number to work out for a new row.
    m_reg->setNumbering(RegisterController::Numbering::None);
    m_reg->setRequired({QStringLiteral("TITULAR_CON")});
    // Ties each column to its box. A column added to the form needs a line here, or its box would
    // be neither filled nor saved.
    auto &b = m_reg->binder();
    b.bindCurrency(QStringLiteral("ACRESCIMO_CON"), DBEdit6, platform::CurrencyBinding::Format::Plain);
    b.bindInteger(QStringLiteral("COD_BAN"), DBEdit7);
    b.bindText(QStringLiteral("TITULAR_CON"), EdNome, true);
    b.bindInteger(QStringLiteral("NROAGENCIA_CON"), DBEdit1);
    b.bindText(QStringLiteral("DVNROAGENCIA_CON"), DBEdit2);
    b.bindInteger(QStringLiteral("NROCONTA_CON"), DBEdit3);
    b.bindText(QStringLiteral("DVNROCONTA_CON"), DBEdit4);
    b.bindInteger(QStringLiteral("NROCONVENIO_CCB"), DBEdit5);
    b.bind<platform::MemoBinding>(QStringLiteral("INSTRUCAO_CON"), DBMemo1);
    m_reg->setButtons(BuOk, nullptr);
    m_reg->setFocusHandlers(m_focus);

    m_focus->onEnter(EdCod, [this] { EdCodEnter(); });
    m_focus->onExit(EdCod, [this] { EdCodExit(); });
    connect(BuOk, &QPushButton::clicked, this, m_focus->guarded([this] { BuOkClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, m_focus->guarded([this] { BuFecharClick(); }));
}

// Starts at the code, whose enter handler closes any row left open; the data appears once the
// focus moves on.
void TFrContaDOC::FormShow() { m_focus->moveFocus(EdCod, true); }

// Closing comes first, so whatever was typed and not saved is dropped before the row can be loaded
// again. The code is also rewritten, so EdCodExit gets the same number each time.
void TFrContaDOC::EdCodEnter()
{
    m_reg->closeRow();
    BuExcluir->setEnabled(false);
    EdCod->setText(QString::number(doc::ContaDOC));
    EdCod->selectAll();
}

void TFrContaDOC::EdCodExit() { m_reg->loadCode(EdCod->text()); }

void TFrContaDOC::BuOkClick()
{
    // The three refusals keep the focus and the typed data where they are, so the user can correct
    // them. Other results, a declined save included, go on to the code box.
    switch (m_reg->save()) {
    case RegisterController::SaveResult::Incomplete:
    case RegisterController::SaveResult::Invalid:
    case RegisterController::SaveResult::Failed:
        return; // the row stays as typed, with its message shown
    default:
        break;
    }
    // Back to the code, which drops the row: after "Não" the changes are gone.
    m_focus->moveFocus(EdCod, true);
}

// Saves nothing: the move to the code runs EdCodEnter, which closes the row with its changes.
// Leaving the code again reloads the stored data.
void TFrContaDOC::BuCancelarClick() { m_focus->moveFocus(EdCod, true); }

void TFrContaDOC::BuFecharClick() { reject(); }

// Fechar, Escape and the title bar all pass through here, so no row stays open behind a closed
// window. The row may already be closed at this point, for instance when the window is left
// straight from the code box.
void TFrContaDOC::done(int r)
{
    m_reg->closeRow();
    QDialog::done(r);
}
