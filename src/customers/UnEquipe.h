#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QAction;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class RegisterController;
}

class TFrEquipe;
extern TFrEquipe *FrEquipe;

// The team register: the distributor's team members, keyed by their distributor ID, with their
// contact data and the IDs and names of their sponsors and supervisor.
class TFrEquipe : public platform::GlobalWindow<TFrEquipe, FrEquipe, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrEquipe(QWidget *parent = nullptr);

    void FormShow() override;
    void EdCodEnter();
    // False keeps the focus in the field (a partly typed ID).
    bool EdCodExit();
    bool DtApExit();
    bool DtAniverExit();
    bool DtCasamentoExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void Localizar1Click();

    QLineEdit *EdCod;
    QAction *Localizar1;
    QToolButton *BuLocalizar;
    platform::DateMaskEdit *DtAp;
    QLineEdit *DBEdit1;
    platform::DateMaskEdit *DtAniver;
    QLineEdit *DBEdit6;
    QLineEdit *DBEdit18;
    QLineEdit *DBEdit7;
    QLineEdit *DBEdit8;
    QLineEdit *DBEdit10;
    QLineEdit *DBEdit5;
    QLineEdit *DBEdit11;
    QLineEdit *DBEdit12;
    QLineEdit *DBEdit13;
    platform::DateMaskEdit *DtCasamento;
    QLineEdit *DBEdit14;
    QLineEdit *DBEdit9;
    QLineEdit *DBEdit2;
    QLineEdit *DBEdit3;
    QLineEdit *DBEdit15;
    QLineEdit *DBEdit4;
    QLineEdit *DBEdit17;
    QLineEdit *DBEdit16;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir;
    QPushButton *BuFechar;

    platform::RegisterController *registro() const { return m_reg; }

private:
    bool sairData(platform::DateMaskEdit *edit);
    bool sairMascara(QLineEdit *edit, bool id);
    void voltarAoId();

    platform::FocusHandlers *m_focus;
    platform::RegisterController *m_reg;
};
