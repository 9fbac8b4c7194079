#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FocusHandlers;
class RegisterController;
}

class TFrCadHistorico;
extern TFrCadHistorico *FrCadHistorico;

// The register of the expenses' descriptions, each in a group.
class TFrCadHistorico : public platform::GlobalWindow<TFrCadHistorico, FrCadHistorico, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadHistorico(QWidget *parent = nullptr);

    // "MENU" keeps the window open after saving; any other tag (the expense form's "FrDespesas")
    // starts a new description when shown and closes the window after "Ok".
    QString QuemChamou;
    // The code of the description last saved (cleared at every showing).
    QString CodRetorno;

    void FormShow() override;
    void ListaGrupos();
    void EdCodEnter();
    void EdCodExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BitBtn1Click();
    void Localizar1Click();
    void BuLocalizarClick();
    void BuNovoClick();

    platform::RegisterController &registro() { return *m_reg; }

    QLineEdit *EdCod;
    QAction *Localizar1;
    QToolButton *BuLocalizar;
    QLineEdit *EdNome;
    QComboBox *DBLookupComboBox1;
    QToolButton *BuNovo;
    QPushButton *BuIncluir;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BuExcluir;

    void done(int r) override;

private:
    platform::RegisterController *m_reg;
    platform::FocusHandlers *m_focus;
};
