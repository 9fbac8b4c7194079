#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

// What the cheque and slip reports share: the window of due dates `DtIni` "Vencimento de " to
// `DtFim` "Até", both set to today at every showing, "&Imprimir" (`BuGeral`) and "&Fechar".
class FormVencimentos : public platform::ShowStep<QDialog> {
    Q_OBJECT
public:
    QDateEdit *DtIni;
    QDateEdit *DtFim;
    QPushButton *BuGeral;

    virtual void BuGeralClick() = 0;

protected:
    FormVencimentos(QWidget *parent, const QString &objectName, const QString &caption);
    void FormShow() override;
};
