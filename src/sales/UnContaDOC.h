#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class FocusHandlers;
class RegisterController;
}

class TFrContaDOC;
extern TFrContaDOC *FrContaDOC;

// The payee's bank account for the collection slips: the one row of CONTADOC with code 1.
// Generation takes bank, agency, account and the default addition from it; the print the holder,
// agreement, wallet, place of payment and instruction. The account is never deleted here: the
// cascade would delete every slip drawn on it.
class TFrContaDOC : public platform::GlobalWindow<TFrContaDOC, FrContaDOC, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrContaDOC(QWidget *parent = nullptr);

    void EdCodEnter();
    void EdCodExit();
    void BuOkClick();
    void BuCancelarClick();
    void BuFecharClick();

    platform::RegisterController &registro() { return *m_reg; }

    QLineEdit *EdCod = nullptr;        // COD_CON, always "1"
    QLineEdit *DBEdit6 = nullptr;      // ACRESCIMO_CON
    QLineEdit *DBEdit7 = nullptr;      // COD_BAN
    QLineEdit *EdNome = nullptr;       // TITULAR_CON
    QLineEdit *DBEdit1 = nullptr;      // NROAGENCIA_CON
    QLineEdit *DBEdit2 = nullptr;      // DVNROAGENCIA_CON
    QLineEdit *DBEdit3 = nullptr;      // NROCONTA_CON
    QLineEdit *DBEdit4 = nullptr;      // DVNROCONTA_CON
    QLineEdit *DBEdit5 = nullptr;      // NROCONVENIO_CCB
    QPlainTextEdit *DBMemo1 = nullptr; // INSTRUCAO_CON
    QPushButton *BuOk = nullptr;
    QPushButton *BuExcluir = nullptr;
    QPushButton *BuCancelar = nullptr;
    QPushButton *BuFechar = nullptr;

    void done(int r) override;

protected:
    void FormShow() override;

private:
    platform::RegisterController *m_reg = nullptr;
    platform::FocusHandlers *m_focus = nullptr;
};
