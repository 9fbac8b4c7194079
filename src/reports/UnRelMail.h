#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFrMail;
extern TFrMail *FrMail;

// "Listar E-mail": every customer address in one text, ready to copy into a message.
class TFrMail : public platform::GlobalWindow<TFrMail, FrMail, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrMail(QWidget *parent = nullptr);

    void RzBitBtn1Click(); // "Listar"
    void RzBitBtn2Click(); // "Fechar"

    QPlainTextEdit *MmMail;
    QPushButton *RzBitBtn1;
    QPushButton *RzBitBtn2;

protected:
    void FormShow() override;
};
