#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QToolButton;

class TFrOpcoes;
extern TFrOpcoes *FrOpcoes;

// Options of the main window: which background picture it shows. Tag is 1 after "Aplicar".
class TFrOpcoes : public platform::GlobalWindow<TFrOpcoes, FrOpcoes, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrOpcoes(QWidget *parent = nullptr);

    void FormShow() override;
    void BuSalvarClick();
    void BuFecharClick();
    void BuAbrirClick();
    void HabilitarDesabilitarFigura();

    int opcaoEscolhida() const;
    void escolherOpcao(int opcao);

    int Tag = 0;
    QGroupBox *RgFigura = nullptr;
    QLineEdit *MMOrigem = nullptr;
    QToolButton *BuAbrir = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *m_opcoes = nullptr;
    int m_opcaoLida = 0;     // as the settings hold it, possibly outside the three items
    bool m_escolheu = false; // the user chose an item since
};
