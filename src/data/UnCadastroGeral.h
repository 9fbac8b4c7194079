#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FocusHandlers;
class RegisterController;
}

class TFrCadastroGeral;
extern TFrCadastroGeral *FrCadastroGeral;

// The register of the code/description tables (banks, situations, cities, product types,
// groups, origins, accounts, countries): the caller names the table and its two columns and
// gets back the code saved in CodRetorno.
class TFrCadastroGeral : public platform::GlobalWindow<TFrCadastroGeral, FrCadastroGeral, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadastroGeral(QWidget *parent = nullptr);

    // Made at its first use, under the main window, and kept for the whole run.
    static TFrCadastroGeral *instance();

    // Opens the register titled `titulo` on `tabela` with its code and description columns, at
    // `codigo` (the next free code when empty), modally; the code saved, or empty after "Fechar".
    static QString Abrir(const QString &titulo, const QString &tabela, const QString &colunaCodigo,
                         const QString &colunaDescricao, const QString &quemChamou, const QString &codigo = {});

    QString Tabela;
    QString Codigo;
    QString Descricao;
    // "MENU" keeps the dialog open after saving; any other tag closes it.
    QString QuemChamou;
    // Before the opening: the code to open, or empty for the next free code. After it: the code
    // saved, or empty after "Fechar".
    QString CodRetorno;

    void EdCodEnter();
    void EdCodExit();
    void BuOkClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuFecharClick();
    void Localizar1Click();

    platform::RegisterController &registro() { return *m_reg; }

    QLabel *LbCodigo;
    QLineEdit *EdCod;
    QToolButton *BuLocalizar;
    QAction *Localizar1;
    QLabel *LbNome;
    QLineEdit *EdNome;
    QPushButton *BuOk;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;

    void done(int r) override;

protected:
    void FormShow() override;

private:
    void voltarAoCodigo();

    platform::RegisterController *m_reg;
    platform::FocusHandlers *m_focus;
};
