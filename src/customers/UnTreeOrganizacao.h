#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFrListaTreeEquipe;
extern TFrListaTreeEquipe *FrListaTreeEquipe;

// The organisation as a tree: the distributor at the root and, under each member, the members
// whose first sponsor that member is.
class TFrListaTreeEquipe
    : public platform::GlobalWindow<TFrListaTreeEquipe, FrListaTreeEquipe, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrListaTreeEquipe(QWidget *parent = nullptr);

    void FormShow() override;
    // Builds the whole tree from the database.
    void Listar();
    void BuAbrirClick();
    void BuFecharTodosClick();
    void BuDetalherClick();

    QTreeWidget *tv;
    QLabel *Label1;
    QLabel *LbTotal;
    QPushButton *BuAbrir;
    QPushButton *BuFecharTodos;
    QPushButton *BuDetalher;
    QPushButton *BuFechar;

    // The role of a node's data holding its member's ID (the root: the distributor's, dashed).
    static constexpr int IdRole = Qt::UserRole;
};
