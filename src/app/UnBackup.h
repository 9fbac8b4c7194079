#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrBackup;
extern TFrBackup *FrBackup;

// "Backup dos Dados": a dated copy of the database into a chosen folder.
class TFrBackup : public platform::GlobalWindow<TFrBackup, FrBackup, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrBackup(QWidget *parent = nullptr);

    void FormShow() override;
    void RzBuAbrirClick();
    void RzBuSalvarClick();
    void RzBitBtn3Click();

    QLineEdit *EdDestino = nullptr;
    QPushButton *RzBuAbrir = nullptr;
    QPushButton *RzBuSalvar = nullptr;
    QPushButton *RzBitBtn3 = nullptr;
};

class QDialog;
// The shape both backup dialogs share: a label, the path with its "..." button (RzBuAbrir), then
// the action (RzBuSalvar) and "Fechar" (RzBitBtn3); keyboard convention and translation.
void montarDialogoArquivo(QDialog *d, const QString &rotulo, QLineEdit *&edit, const char *editName,
                          QPushButton *&abrir, QPushButton *&acao, const QString &acaoTexto, QPushButton *&fechar);
