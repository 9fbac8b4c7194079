/*
 * Draws the distributor's organisation as a tree and opens the register of a chosen member.
 * FormShow calls Listar, which reads the members as a flat list and hangs each one under the item
 * its parent index points to. Each item keeps its member's ID under IdRole, and BuDetalherClick
 * passes that ID to TFrEquipe. DMQ must exist before the window is shown, since the root comes
 * from its configuration.
 */
#include "customers/UnTreeOrganizacao.h"

#include "customers/EquipeDados.h"
#include "customers/UnEquipe.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrListaTreeEquipe *FrListaTreeEquipe = nullptr;

TFrListaTreeEquipe::TFrListaTreeEquipe(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrListaTreeEquipe"));
    setWindowTitle(QStringLiteral("Organização"));

    Label1 = new QLabel(QStringLiteral("Nível + ID + Nome"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->setColumnCount(1);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setUniformRowHeights(true);
    LbTotal = new QLabel(this);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    BuAbrir = platform::namedButton(this, "BuAbrir", QStringLiteral("Abrir Todos"));
    BuFecharTodos = platform::namedButton(this, "BuFecharTodos", QStringLiteral("Fechar Todos"));
    BuDetalher = platform::namedButton(this, "BuDetalher", QStringLiteral("Detalhes"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BuAbrir, BuFecharTodos, BuDetalher})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(tv, 1);
    layout->addWidget(LbTotal);
    layout->addLayout(botoes);
    resize(520, 560);

    connect(BuAbrir, &QPushButton::clicked, this, &TFrListaTreeEquipe::BuAbrirClick);
    connect(BuFecharTodos, &QPushButton::clicked, this, &TFrListaTreeEquipe::BuFecharTodosClick);
    connect(BuDetalher, &QPushButton::clicked, this, &TFrListaTreeEquipe::BuDetalherClick);
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);

    TraduzirForm(this);
}

void TFrListaTreeEquipe::FormShow()
{
    Listar();
    tv->setFocus(Qt::OtherFocusReason);
}

void TFrListaTreeEquipe::Listar()
{
    // The tree owns its items, so this also deletes the nodes of the previous listing.
    tv->clear();
    QIcon icone = style()->standardIcon(QStyle::SP_DirIcon);
    // The open folder is drawn for the selected row, not for an expanded one.
    icone.addPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    const QString idDistribuidor = DMQ->QrConfig.id();
    auto *raiz = new QTreeWidgetItem(QStringList{idDistribuidor + QStringLiteral(" - ") + DMQ->QrConfig.nome()});
    // The text shows the ID as configured, while the data holds the form from IdComTraco, which
    // BuDetalherClick puts into the register's field.
    raiz->setData(0, IdRole, IdComTraco(idDistribuidor));
    raiz->setIcon(0, icone);
    QList<NoOrganizacao> nos;
    // After a failed read the list stays empty: the tree shows the root alone and the total is 0.
    platform::runOrShowError([&] { nos = LerOrganizacao(idDistribuidor); });
    QList<QTreeWidgetItem *> itens;
    itens.reserve(nos.size());
    for (const NoOrganizacao &no : nos) {
        // pai is a position in nos, so a parent must come before its children. With pai values -1,
        // 0, 0 the first member goes under the root and the other two under the first.
        QTreeWidgetItem *pai = no.pai < 0 ? raiz : itens.at(no.pai);
        auto *item = new QTreeWidgetItem(pai, QStringList{TextoNoOrganizacao(no)});
        item->setData(0, IdRole, no.id);
        item->setIcon(0, icone);
        itens << item;
    }
    // The items are laid out once, whole, rather than one by one as they are added.
    tv->addTopLevelItem(raiz);
    // Expansion works only on items already in the tree, so it follows addTopLevelItem.
    tv->expandAll();
    // The root is not counted.
    LbTotal->setText(Traduzir(QStringLiteral("Total de distribuidores")) + QStringLiteral(": ")
                     + QString::number(nos.size()));
}

void TFrListaTreeEquipe::BuAbrirClick() { tv->expandAll(); }

void TFrListaTreeEquipe::BuFecharTodosClick() { tv->collapseAll(); }

// The selected member in the team register; its data shows once the ID field is left.
void TFrListaTreeEquipe::BuDetalherClick()
{
    QTreeWidgetItem *item = tv->currentItem();
    // An item can stay current after it is deselected, so both are checked.
    if (!item || !item->isSelected())
        return;
    const QString id = item->data(0, IdRole).toString().trimmed();
    if (id.isEmpty())
        return;
    TFrEquipe *f = TFrEquipe::instance(parentWidget() ? parentWidget() : this);
    f->EdCod->setText(id);
    f->exec();
}
