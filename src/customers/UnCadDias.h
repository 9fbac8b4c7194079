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
}

class TFrCadastroDias;
extern TFrCadastroDias *FrCadastroDias;

// The register of the call days: per product type, the days after a sale on which to call, what
// to ask and the postcard's text.
class TFrCadastroDias : public platform::GlobalWindow<TFrCadastroDias, FrCadastroDias, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadastroDias(QWidget *parent = nullptr);

    QString QuemChamou;
    QString CodRetorno;

    void FormShow() override;
    void ListaTipoProdutos();
    void CbTipoProExit();
    void EdCodEnter();
    void EdCodExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void Localizar1Click();

    QComboBox *CbTipoPro;
    QLineEdit *EdCod;
    QAction *Localizar1;
    QToolButton *BuLocalizar;
    QLineEdit *EdNome;
    QLineEdit *DBEdit1;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;

    // The chosen product type's code, empty when none is chosen.
    QString tipoEscolhido() const { return m_tipo; }

    void done(int r) override;

private:
    enum class Estado { Fechado, Inclusao, Alteracao };
    void abrir(Estado e);
    void voltarAoDia();

    platform::FocusHandlers *m_focus;
    QString m_tipo;
    int m_dia = 0;
    Estado m_estado = Estado::Fechado;
};
