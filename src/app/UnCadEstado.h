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

class TFrCadEstado;
extern TFrCadEstado *FrCadEstado;

// The register of states (table Estado), opened from the configuration. A state's name and
// country are kept here; the abbreviation only the states that come with the database have.
class TFrCadEstado : public platform::GlobalWindow<TFrCadEstado, FrCadEstado, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadEstado(QWidget *parent = nullptr);

    void ListaPais();
    void EdCodEstEnter();
    void EdCodEstExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuFecharClick();
    void Localizarestado1Click();
    void BuPaisClick();

    platform::RegisterController &registro() { return *m_reg; }

    // The code of the state saved last.
    QString CodRetorno;
    // 1 while opened from the configuration: saving then closes the register.
    int Tag = 0;

    QLineEdit *EdCodEst = nullptr;
    QAction *Localizarestado1 = nullptr;
    QLineEdit *DeNOME_Est = nullptr;
    QComboBox *DoCod_pai = nullptr;
    QToolButton *BuPais = nullptr;
    QPushButton *BuIncluir = nullptr;
    QPushButton *BuCancelar = nullptr;
    QPushButton *BuExcluir = nullptr;
    QPushButton *BuFechar = nullptr;

    void done(int r) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void voltarAoCodigo();
    platform::RegisterController *m_reg = nullptr;
    platform::FocusHandlers *m_focus = nullptr;
};
