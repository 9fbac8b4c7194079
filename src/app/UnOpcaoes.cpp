/*
 * Lets the user choose the main window's background picture and keeps the choice in the settings
 * section "Figura", as the keys "Opcao" and "Local". FormShow loads both on each showing,
 * HabilitarDesabilitarFigura keeps the path field in step with the radio buttons, and
 * BuSalvarClick writes both back. Nothing is stored before "Aplicar", so closing the window any
 * other way discards the changes.
 */
#include "app/UnOpcaoes.h"

#include "data/UnDMQ.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFrOpcoes *FrOpcoes = nullptr;

namespace {
const QString kFigura = QStringLiteral("Figura");
}

TFrOpcoes::TFrOpcoes(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrOpcoes"));
    setWindowTitle(QStringLiteral("Opções"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *column = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Configuração da figura na tela principal"), this);
    auto *inBox = new QVBoxLayout(box);

    RgFigura = new QGroupBox(QStringLiteral("Mostrar Figuras"), box);
    RgFigura->setObjectName(QStringLiteral("RgFigura"));
    RgFigura->setFocusPolicy(Qt::StrongFocus);
    RgFigura->installEventFilter(this);
    auto *radios = new QVBoxLayout(RgFigura);
    m_opcoes = new QButtonGroup(this);
    const QStringList itens = {QStringLiteral("Imagem padrão"), QStringLiteral("Não mostrar"),
                               QStringLiteral("Localizar Arquivo")};
    // The loop index becomes the button id, and that id is the value stored as "Opcao": 0 standard
    // picture, 1 none, 2 a file. Reordering the texts would change the meaning of settings already
    // saved.
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens.at(i), RgFigura);
        r->setObjectName(QStringLiteral("RgFigura%1").arg(i));
        r->installEventFilter(this);
        m_opcoes->addButton(r, i);
        radios->addWidget(r);
    }
    // idClicked comes from the user's clicks and not from setChecked(), so the selection made by
    // escolherOpcao does not count as a choice.
    connect(m_opcoes, &QButtonGroup::idClicked, this, [this] { m_escolheu = true; });
    connect(m_opcoes, &QButtonGroup::idClicked, this, &TFrOpcoes::HabilitarDesabilitarFigura);
    inBox->addWidget(RgFigura);

    inBox->addWidget(new QLabel(QStringLiteral("Arquivo da Imagem Principal:"), box));
    auto *fileRow = new QHBoxLayout;
    MMOrigem = new QLineEdit(box);
    MMOrigem->setObjectName(QStringLiteral("MMOrigem"));
    MMOrigem->setMinimumWidth(360);
    fileRow->addWidget(MMOrigem, 1);
    BuAbrir = new QToolButton(box);
    BuAbrir->setObjectName(QStringLiteral("BuAbrir"));
    BuAbrir->setText(QStringLiteral("..."));
    BuAbrir->setToolTip(QStringLiteral("Localizar Arquivo"));
    connect(BuAbrir, &QToolButton::clicked, this, &TFrOpcoes::BuAbrirClick);
    fileRow->addWidget(BuAbrir);
    inBox->addLayout(fileRow);
    column->addWidget(box);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *salvar = new QPushButton(QStringLiteral("Aplicar"), this);
    salvar->setObjectName(QStringLiteral("BuSalvar"));
    connect(salvar, &QPushButton::clicked, this, &TFrOpcoes::BuSalvarClick);
    buttons->addWidget(salvar);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BuFechar"));
    connect(fechar, &QPushButton::clicked, this, &TFrOpcoes::BuFecharClick);
    buttons->addWidget(fechar);
    column->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFrOpcoes::eventFilter(QObject *watched, QEvent *event)
{
    // The radio group losing the focus applies the choice as a click does.
    if (event->type() == QEvent::FocusOut && (watched == RgFigura || watched->parent() == RgFigura))
        HabilitarDesabilitarFigura();
    // The event is passed on, so the filter only observes the focus change and the widgets still
    // handle it.
    return QDialog::eventFilter(watched, event);
}

int TFrOpcoes::opcaoEscolhida() const { return m_opcoes->checkedId(); }

void TFrOpcoes::escolherOpcao(int opcao)
{
    // A value outside the three items is shown as the first one, which is what the main window
    // does with it (it keeps the picture it has); it stays in the settings until the user chooses.
    m_opcaoLida = opcao;
    // Cleared on each showing, so that a click made in an earlier one does not count for the value
    // just read.
    m_escolheu = false;
    if (opcao < 0 || opcao > 2)
        opcao = 0;
    // With a stored 7, item 0 is checked while m_opcaoLida keeps 7 for BuSalvarClick.
    m_opcoes->button(opcao)->setChecked(true);
}

void TFrOpcoes::FormShow()
{
    escolherOpcao(DMQ->ArqIni.readInteger(kFigura, QStringLiteral("Opcao"), 0));
    MMOrigem->setText(DMQ->ArqIni.readString(kFigura, QStringLiteral("Local"), QString()));
    // Needed although an item was just checked, because setChecked() does not emit idClicked and
    // the path field would keep its earlier state.
    HabilitarDesabilitarFigura();
    // Reset so that a caller does not see the 1 of an earlier "Aplicar" when this showing is
    // cancelled.
    Tag = 0;
    m_opcoes->checkedButton()->setFocus();
}

void TFrOpcoes::HabilitarDesabilitarFigura()
{
    const bool arquivo = opcaoEscolhida() == 2;
    MMOrigem->setEnabled(arquivo);
    BuAbrir->setEnabled(arquivo);
    QPalette p = MMOrigem->palette();
    // Only the disabled colour group changes: the field takes the dialog's button colour while it
    // is locked and keeps its normal background otherwise.
    p.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::Button));
    MMOrigem->setPalette(p);
}

void TFrOpcoes::BuAbrirClick()
{
    // The file dialog opens in the folder of the current path, or gets no folder when the field is
    // blank. Cancelling leaves the field unchanged.
    const QString atual = MMOrigem->text().trimmed();
    const QString arquivo = platform::dialogs().openFileName(
        QStringLiteral("Arquivo da Imagem Principal"), atual.isEmpty() ? QString() : QFileInfo(atual).absolutePath(),
        QStringLiteral("Imagens (*.jpg *.jpeg *.bmp *.png *.gif *.ico);;Todos os arquivos (*)"));
    if (!arquivo.isEmpty())
        MMOrigem->setText(arquivo);
}

void TFrOpcoes::BuSalvarClick()
{
    // Decides whether the checked item may replace the stored value. A stored 5 without a click is
    // written back as 5; after a click on the second item 1 is written; a stored 1 follows the
    // checked item in either case.
    const bool lidaNaLista = m_opcaoLida >= 0 && m_opcaoLida <= 2;
    DMQ->ArqIni.writeInteger(kFigura, QStringLiteral("Opcao"),
                             m_escolheu || lidaNaLista ? opcaoEscolhida() : m_opcaoLida);
    // The path is stored whatever the option is, so it is there again when the user returns to
    // "Localizar Arquivo".
    DMQ->ArqIni.writeString(kFigura, QStringLiteral("Local"), MMOrigem->text());
    // Set before accept(), so the value is in place when exec() returns to the caller.
    Tag = 1;
    accept();
}

void TFrOpcoes::BuFecharClick() { reject(); }
