/*
 * Declares the dialog whose list buttons fill one shared model and whose Excel button exports that
 * model's rows.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableView;
namespace platform {
class ListModel;
}

// "Email para Excel": names and addresses of the customers or the team, exported to a workbook.
class TFREmailExcel : public QDialog {
    Q_OBJECT
public:
    explicit TFREmailExcel(QWidget *parent = nullptr);
    ~TFREmailExcel() override;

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
    // Child of the dialog, which deletes it; it must hold rows for BuExcel to be enabled.
    platform::ListModel *QrListaEmail;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Common path of Clientes and Distribuidor: reloads the model, then sets the group title and
    // the state of BuExcel.
    void listar(bool distribuidores, const QString &titulo);
};

extern TFREmailExcel *FREmailExcel;
