#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QFont;
class QTextCharFormat;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QToolButton;
class QWidget;

namespace platform {
class FocusHandlers;
}

class TFrDOC_Obs;
extern TFrDOC_Obs *FrDOC_Obs;

// The small rich-text editor of the text printed on every slip's receipt (OBSDOC kind 1). The
// text is stored as HTML (toHtml) and read back by platform::setStoredText, as the print reads it.
// Created at each opening; it deletes itself when it closes and sets FrDOC_Obs back to null, so
// its opener touches nothing after exec().
class TFrDOC_Obs : public platform::GlobalWindow<TFrDOC_Obs, FrDOC_Obs, QDialog> {
    Q_OBJECT
public:
    explicit TFrDOC_Obs(QWidget *parent = nullptr);

    enum class Estado { Fechado, Exibindo, Editando, Inserindo };
    Estado estado() const { return m_estado; }

    void ListarTipos();     // the kind-list reset
    void AtualizarBotoes(); // the toolbar brought in line with the caret
    void CbTipoDocEnter();
    void CbTipoDocChange();
    void CbTipoDocExit();
    void BuOkClick();
    void BuCancelarClick();
    void BitBtn6Click();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void BulletsButtonClick();
    void AlignButtonClick(QToolButton *button);
    void FontNameChange();
    void FontSizeChange();

    QComboBox *CbTipoDoc = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *BulletsButton = nullptr;
    QToolButton *BoldButton = nullptr;
    QToolButton *ItalicButton = nullptr;
    QToolButton *UnderlineButton = nullptr;
    QToolButton *LeftAlign = nullptr;
    QToolButton *CenterAlign = nullptr;
    QToolButton *RightAlign = nullptr;
    QComboBox *FontName = nullptr;
    QSpinBox *FontSize = nullptr;
    QTextEdit *RETexto = nullptr;
    QStatusBar *StatusBar = nullptr;
    QWidget *PnBotoes = nullptr;
    QPushButton *BuOk = nullptr;
    QPushButton *BuCancelar = nullptr;
    QPushButton *BitBtn6 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int tipoSelecionado() const;
    void fecharTexto();
    void abrirTexto(bool paraEditar);
    void aplicar(const std::function<void(QTextCharFormat &, QFont &)> &mudar);

    platform::FocusHandlers *m_focus = nullptr;
    Estado m_estado = Estado::Fechado;
};
