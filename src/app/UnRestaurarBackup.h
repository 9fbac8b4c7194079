#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Restaurar Backup dos Dados": puts a checked backup in place of the database.
class TFrRestaurarBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrRestaurarBackup(QWidget *parent = nullptr);
    ~TFrRestaurarBackup() override;

    void FormShow();
    void RzBuAbrirClick();
    void RzBuSalvarClick();
    void RzBitBtn3Click();

    QLineEdit *EdOrigem = nullptr;
    QPushButton *RzBuAbrir = nullptr;
    QPushButton *RzBuSalvar = nullptr;
    QPushButton *RzBitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_pastaInicial;
};

extern TFrRestaurarBackup *FrRestaurarBackup;
