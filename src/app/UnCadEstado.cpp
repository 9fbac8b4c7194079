/*
 * Maintains the states by code: leaving the code box opens an existing row or starts a new one,
 * the bound fields edit it, and the buttons save or delete it. RegisterController holds the row
 * and its state, while FocusHandlers turns entering and leaving the code box into method calls,
 * which is why most actions end by moving the focus. CodRetorno hands the saved code to the
 * caller, and Tag decides whether "Ok" closes the dialog or returns to the code box.
 */
#include "app/UnCadEstado.h"
#include "platform/RegisterWidgets.h"

#include "app/Configuracao.h"
#include "data/Cadastro.h"
#include "data/Mensagem.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterController.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrCadEstado *FrCadEstado = nullptr;

using platform::RegisterController;

TFrCadEstado::TFrCadEstado(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadEstado"));
    setWindowTitle(QStringLiteral("Cadastro de Estado"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    EdCodEst = new QLineEdit(this);
    EdCodEst->setObjectName(QStringLiteral("EdCodEst"));
    EdCodEst->setMaximumWidth(90);
    Localizarestado1 = new QAction(QStringLiteral("&Localizar Estados"), this);
    Localizarestado1->setObjectName(QStringLiteral("Localizarestado1"));
    Localizarestado1->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 works only while the code box itself has the focus. The same action also makes up the
    // box's context menu, in place of the usual editing menu.
    Localizarestado1->setShortcutContext(Qt::WidgetShortcut);
    EdCodEst->addAction(Localizarestado1);
    EdCodEst->setContextMenuPolicy(Qt::ActionsContextMenu);

    DeNOME_Est = new QLineEdit(this);
    DeNOME_Est->setObjectName(QStringLiteral("DeNOME_Est"));
    DoCod_pai = new QComboBox(this);
    DoCod_pai->setObjectName(QStringLiteral("DoCod_pai"));
    DoCod_pai->setMinimumContentsLength(20);
    BuPais = new QToolButton(this);
    BuPais->setObjectName(QStringLiteral("BuPais"));
    BuPais->setText(QStringLiteral("..."));
    BuPais->setToolTip(QStringLiteral("Cadastro de País"));

    BuIncluir = platform::namedButton(this, "BuIncluir", QStringLiteral("Ok"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("Cancelar"));
    BuExcluir = platform::namedButton(this, "BuExcluir", QStringLiteral("Excluir"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(EdCodEst);
    code->addStretch();
    grid->addLayout(code, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Estado"), this), 1, 0);
    grid->addWidget(DeNOME_Est, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("País"), this), 2, 0);
    auto *pais = new QHBoxLayout;
    pais->setSpacing(2);
    pais->addWidget(DoCod_pai, 1);
    pais->addWidget(BuPais);
    grid->addLayout(pais, 2, 1);
    grid->setColumnMinimumWidth(1, 300);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BuIncluir, BuCancelar, BuExcluir, BuFechar}) {
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(EdCodEst, DeNOME_Est);
    setTabOrder(DeNOME_Est, DoCod_pai);
    setTabOrder(DoCod_pai, BuPais);
    setTabOrder(BuPais, BuIncluir);
    setTabOrder(BuIncluir, BuCancelar);
    setTabOrder(BuCancelar, BuExcluir);
    setTabOrder(BuExcluir, BuFechar);

    platform::KeyboardConvention::install(this);
    // Has to exist before setFocusHandlers, onEnter, onExit and guarded use it below.
    m_focus = new platform::FocusHandlers(this);
    m_reg = new RegisterController(MensagensCadastro(), this);
    m_reg->setTable(QStringLiteral("ESTADO"), QStringLiteral("COD_EST"));
    // The column name is also the key for finding a binding later: EdCodEstExit and BuPaisClick
    // look up COD_PAI by it.
    m_reg->binder().bindText(QStringLiteral("NOME_EST"), DeNOME_Est);
    m_reg->binder().bindCombo(QStringLiteral("COD_PAI"), DoCod_pai);
    m_reg->setButtons(BuIncluir, BuExcluir);
    m_reg->setFocusHandlers(m_focus);

    m_focus->onEnter(EdCodEst, [this] { EdCodEstEnter(); });
    m_focus->onExit(EdCodEst, [this] { EdCodEstExit(); });
    // Lets eventFilter see each key before the code box does.
    EdCodEst->installEventFilter(this);

    connect(BuIncluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuIncluirClick(); }));
    connect(BuExcluir, &QPushButton::clicked, this, m_focus->guarded([this] { BuExcluirClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, m_focus->guarded([this] { BuCancelarClick(); }));
    connect(BuFechar, &QPushButton::clicked, this, m_focus->guarded([this] { BuFecharClick(); }));
    connect(BuPais, &QToolButton::clicked, this, m_focus->guarded([this] { BuPaisClick(); }));
    connect(Localizarestado1, &QAction::triggered, this, m_focus->guarded([this] { Localizarestado1Click(); }));
}

void TFrCadEstado::FormShow()
{
    platform::centreOnDesktop(this);
    // Cleared at each showing, so that a caller never takes a code left from an earlier one.
    CodRetorno.clear();
    ListaPais();
    // The row of the last showing is closed before the focus reaches the code box, because the
    // enter handler asks the controller which code to show.
    m_reg->closeRow();
    m_focus->moveFocus(EdCodEst, true);
}

void TFrCadEstado::ListaPais()
{
    // Taken before clear(), which would lose it. The country is remembered by code because its
    // position may change: if a new country is inserted above it, the item at index 1 moves to 2
    // and findData still finds it.
    const QVariant atual = DoCod_pai->currentData();
    DoCod_pai->clear();
    QList<ItemLista> paises;
    // If reading fails the list stays empty, and the selection below ends at none.
    platform::runOrShowError([&] { paises = listaPaises(); });
    for (const ItemLista &p : paises)
        DoCod_pai->addItem(p.texto, p.codigo);
    // The explicit -1 is needed because Qt selects the first item by itself when an empty combo
    // box is filled, which would show a country nobody chose.
    DoCod_pai->setCurrentIndex(atual.isValid() ? DoCod_pai->findData(atual) : -1);
}

void TFrCadEstado::EdCodEstEnter()
{
    // The controller supplies the code to show; selecting it all lets the first key typed replace
    // it.
    EdCodEst->setText(m_reg->enterCode());
    EdCodEst->selectAll();
}

void TFrCadEstado::EdCodEstExit()
{
    // When the code isn't loaded nothing else is touched. The country is preset only for a new
    // row, so an existing one keeps what is stored.
    if (!m_reg->loadCode(EdCodEst->text()))
        return;
    // A new state belongs to the first country until the user picks another.
    if (m_reg->state() == RegisterController::State::New)
        m_reg->binder().binding(QStringLiteral("COD_PAI"))->setValue(1);
}

void TFrCadEstado::voltarAoCodigo() { m_focus->moveFocus(EdCodEst, true); }

void TFrCadEstado::BuIncluirClick()
{
    // Read once before save(), which may change the state; both tests below refer to the row as
    // the user left it.
    const RegisterController::State antes = m_reg->state();
    // Only a new row has its name checked here, and a name made of blanks counts as missing. For
    // an existing row the verdict is left to save().
    if (antes == RegisterController::State::New && platform::trimBlanks(DeNOME_Est->text()).isEmpty()) {
        platform::dialogs().message(platform::MessageKind::Warning, QStringLiteral("Aviso"),
                                    QStringLiteral("Infome o Nome do Estado"));
        m_focus->moveFocus(DeNOME_Est);
        return;
    }
    // In the Browse state there is nothing to save: CodRetorno stays as it was, and "Ok" still
    // closes the dialog or goes back to the code.
    if (antes != RegisterController::State::Browse) {
        // Copied before saving, while the controller still holds the row.
        const QString code = m_reg->code();
        switch (m_reg->save()) {
        case RegisterController::SaveResult::Saved:
            CodRetorno = code;
            break;
        // These three outcomes go on as if the work were done, but CodRetorno is not set, so the
        // caller can tell that nothing was saved by this click.
        case RegisterController::SaveResult::Declined:
        case RegisterController::SaveResult::NoRow:
        case RegisterController::SaveResult::Refused:
            break;
        case RegisterController::SaveResult::Incomplete:
        case RegisterController::SaveResult::Invalid:
        case RegisterController::SaveResult::Failed:
            return; // the row stays as it is, with its message shown
        }
    }
    // With Tag at 1 the dialog was opened to supply one state and closes; otherwise it is ready
    // for the next code.
    if (Tag == 1)
        accept();
    else
        voltarAoCodigo();
}

void TFrCadEstado::BuExcluirClick()
{
    // Without a deletion the row and the focus stay where they are.
    if (m_reg->remove())
        voltarAoCodigo();
}

void TFrCadEstado::BuCancelarClick()
{
    // Drops the result but keeps the dialog open; closing is left to BuFecharClick.
    CodRetorno.clear();
    voltarAoCodigo();
}

void TFrCadEstado::BuFecharClick()
{
    CodRetorno.clear();
    reject();
}

void TFrCadEstado::Localizarestado1Click()
{
    TFrPesquisa *p = TFrPesquisa::instance();
    p->Chave = QStringLiteral("COD_EST");
    p->Nome = QStringLiteral("NOME_EST");
    p->Tabela = QStringLiteral("ESTADO");
    // The search window is a shared instance, so a code from an earlier search must be removed;
    // otherwise closing it without a choice would look like one.
    p->CodRetorno.clear();
    p->exec();
    if (p->CodRetorno.isEmpty()) {
        m_focus->moveFocus(EdCodEst);
        return;
    }
    EdCodEst->setText(p->CodRetorno);
    EdCodEst->selectAll();
    // Loads the chosen row at once, so that its name is already shown when the focus moves there.
    EdCodEstExit();
    m_focus->moveFocus(DeNOME_Est);
}

void TFrCadEstado::BuPaisClick()
{
    const QString retorno = TFrCadastroGeral::Abrir(Traduzir(QStringLiteral("Cadastro de País")),
                                                    QStringLiteral("PAIS"), QStringLiteral("COD_PAI"),
                                                    QStringLiteral("NOME_PAI"), QStringLiteral("CadEstado"));
    // Refilled whatever came back, since countries may have been changed in the other register.
    ListaPais();
    // Only a new row takes over the returned country, or no value when nothing came back. An
    // existing row keeps its own, so a visit to the country register does not alter it.
    if (m_reg->state() == RegisterController::State::New) {
        platform::FieldBinding *pais = m_reg->binder().binding(QStringLiteral("COD_PAI"));
        pais->setValue(retorno.isEmpty() ? QVariant() : QVariant(retorno.toInt()));
    }
    m_focus->moveFocus(DoCod_pai);
}

bool TFrCadEstado::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdCodEst && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent *>(event)->text();
        // Keys such as Backspace or the arrows give no printable text and pass through untouched.
        if (!t.isEmpty() && t.at(0).isPrint()) {
            QChar c = t.at(0);
            // SoNumeros sets the character to null when it refuses it. Returning true then
            // swallows the key: "a" never reaches the box, "7" does.
            SoNumeros(c);
            if (c.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrCadEstado::done(int r)
{
    // accept(), reject() and Esc all end here, so this is the one place where Tag is reset. A
    // caller that wants "Ok" to close the dialog must therefore set it before each exec().
    Tag = 0;
    m_reg->closeRow();
    QDialog::done(r);
}
