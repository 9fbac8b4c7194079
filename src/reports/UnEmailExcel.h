/*
 * Declares the dialog that lists people with their e-mail addresses and exports that list. The
 * click handlers for the two lists only forward to Clientes and Distribuidor, which other code can
 * call directly with the same effect.
 */
#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableView;
namespace platform {
class ListModel;
}

class TFREmailExcel;
extern TFREmailExcel *FREmailExcel;

// "Email para Excel": names and addresses of the customers or the team, exported to a workbook.
class TFREmailExcel : public platform::GlobalWindow<TFREmailExcel, FREmailExcel, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFREmailExcel(QWidget *parent = nullptr);

    void Clientes();
    void Distribuidor();
    void BuClientesClick() { Clientes(); }
    void BuDistribuidorClick() { Distribuidor(); }
    void BuExcelClick();
    void BuFecharClick();

    QGroupBox *GroupBox1;
    QTableView *DBGrid1;
    QCheckBox *CbSomenteComEmail;
    QPushButton *BuClientes;
    QPushButton *BuDistribuidor;
    QPushButton *BuExcel;
    QPushButton *BuFechar;
    // Feeds the grid and the export alike; created as a child of the dialog, which destroys it.
    platform::ListModel *QrListaEmail;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void listar(bool distribuidores, const QString &titulo);
};
