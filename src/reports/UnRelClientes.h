#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QPushButton;

class TFrRelClientes;
extern TFrRelClientes *FrRelClientes;

// "Relatório de Clientes": the customer list and the birthday and wedding-anniversary list.
class TFrRelClientes : public platform::GlobalWindow<TFrRelClientes, FrRelClientes, QDialog> {
    Q_OBJECT
public:
    explicit TFrRelClientes(QWidget *parent = nullptr);

    void BuGeralClick();
    void buAniversariosClick();
    // The anniversaries on the day and month of `data` (dd/mm/yyyy, any year), or every one when
    // it is empty. The reminders call it without showing the form.
    void ImprimeAniversario(const QString &data);

    QPushButton *BuGeral = nullptr;
    QPushButton *buAniversarios = nullptr;
};
