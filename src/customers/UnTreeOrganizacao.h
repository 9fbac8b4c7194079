#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The organisation as a tree: the distributor at the root and, under each member, the members
// whose first sponsor that member is.
class TFrListaTreeEquipe : public QDialog {
    Q_OBJECT
public:
    explicit TFrListaTreeEquipe(QWidget *parent = nullptr);
    ~TFrListaTreeEquipe() override;

    void FormShow();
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

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrListaTreeEquipe *FrListaTreeEquipe;
