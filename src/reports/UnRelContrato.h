#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QPushButton;

class TFrAniverContrato;
extern TFrAniverContrato *FrAniverContrato;

// "Aniversário de Contrato": the team members' contract anniversaries.
class TFrAniverContrato : public platform::GlobalWindow<TFrAniverContrato, FrAniverContrato, QDialog> {
    Q_OBJECT
public:
    explicit TFrAniverContrato(QWidget *parent = nullptr);

    void buAniversariosClick();
    // The contract anniversaries on the day and month of `data` (dd/mm/yyyy), leaving out the
    // contracts of that date's own year as the reminder counts them; every one when it is empty.
    void ImprimeAniversarioContrato(const QString &data);

    QPushButton *buAniversarios = nullptr;
};
