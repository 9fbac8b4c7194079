#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "Listar E-mail": every customer address in one text, ready to copy into a message.
class TFrMail : public QDialog {
    Q_OBJECT
public:
    explicit TFrMail(QWidget *parent = nullptr);
    ~TFrMail() override;

    void RzBitBtn1Click(); // "Listar"
    void RzBitBtn2Click(); // "Fechar"

    QPlainTextEdit *MmMail;
    QPushButton *RzBitBtn1;
    QPushButton *RzBitBtn2;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrMail *FrMail;
