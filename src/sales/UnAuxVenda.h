#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QAction;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
}

class TFrAuxVenda;
extern TFrAuxVenda *FrAuxVenda;

// The sale entry: finds the customer by code or through the search dialog and opens one of the
// sale forms with the default sale date.
class TFrAuxVenda : public platform::GlobalWindow<TFrAuxVenda, FrAuxVenda, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrAuxVenda(QWidget *parent = nullptr);

    // Opens the ordinary sale form for the customer with the default date and the caption; the
    // customer register's "Vendas" uses it too.
    static void AbrirVendaExterno(const QString &codCli, const QString &titulo, const QString &dataPadrao);
    // The same for the long-term and the plan sale forms (mode 1, a sale of the customer).
    static void AbrirVendaCLP(const QString &codCli, const QString &titulo, const QString &dataPadrao);
    static void AbrirVendaGOLD(const QString &codCli, const QString &titulo, const QString &dataPadrao);

    void EdCodEnter();
    void EdCodExit();
    void Localizar1Click();
    void BuVendaNormalClick();
    void BuVendaCLPClick();
    void BuVendaGOLDClick();
    void BucancelarClick();

    QLineEdit *EdCod;
    QAction *Localizar1;
    QToolButton *BuLocalizar;
    platform::DateMaskEdit *DtAp;
    QLineEdit *EdIndicacao;
    QLineEdit *EdNome;
    QPushButton *BuVendaNormal;
    QPushButton *BuVendaCLP;
    QPushButton *BuVendaGOLD;
    QPushButton *Bucancelar;
    QPushButton *BuFechar;

protected:
    void FormShow() override;

private:
    void voltarAoCodigo();
    // A sale button: the code checked, then the form opened with the caption `legenda` + name.
    void abrir(void (*abrirForm)(const QString &, const QString &, const QString &), const QString &legenda);

    platform::FocusHandlers *m_focus;
};
