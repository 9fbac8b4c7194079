#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Backup dos Dados": a dated copy of the database into a chosen folder.
class TFrBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrBackup(QWidget *parent = nullptr);
    ~TFrBackup() override;

    void FormShow();
    void RzBuAbrirClick();
    void RzBuSalvarClick();
    void RzBitBtn3Click();

    QLineEdit *EdDestino = nullptr;
    QPushButton *RzBuAbrir = nullptr;
    QPushButton *RzBuSalvar = nullptr;
    QPushButton *RzBitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrBackup *FrBackup;

class QDialog;
// The shape both backup dialogs share: a label, the path with its "..." button (RzBuAbrir), then
// the action (RzBuSalvar) and "Fechar" (RzBitBtn3); keyboard convention and translation.
void montarDialogoArquivo(QDialog *d, const QString &rotulo, QLineEdit *&edit, const char *editName,
                          QPushButton *&abrir, QPushButton *&acao, const QString &acaoTexto, QPushButton *&fechar);
