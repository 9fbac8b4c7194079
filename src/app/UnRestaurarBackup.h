/*
 * Declares the restore dialog, whose EdOrigem field holds the one path that RzBuSalvarClick acts
 * on, whether typed or chosen through RzBuAbrirClick.
 */
#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrRestaurarBackup;
extern TFrRestaurarBackup *FrRestaurarBackup;

// "Restaurar Backup dos Dados": puts a checked backup in place of the database.
class TFrRestaurarBackup
    : public platform::GlobalWindow<TFrRestaurarBackup, FrRestaurarBackup, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrRestaurarBackup(QWidget *parent = nullptr);

    void FormShow() override;
    void RzBuAbrirClick();
    void RzBuSalvarClick();
    void RzBitBtn3Click();

    QLineEdit *EdOrigem = nullptr;
    QPushButton *RzBuAbrir = nullptr;
    QPushButton *RzBuSalvar = nullptr;
    QPushButton *RzBitBtn3 = nullptr;

private:
    // Folder in which the file dialog opens, read from the settings again on each FormShow.
    QString m_pastaInicial;
};
