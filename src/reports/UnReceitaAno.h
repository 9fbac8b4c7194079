#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrReceitaAno;
extern TFrReceitaAno *FrReceitaAno;

// "Receita Ano": the year's profit of direct and wholesale sales and its income entries.
class TFrReceitaAno : public platform::GlobalWindow<TFrReceitaAno, FrReceitaAno, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrReceitaAno(QWidget *parent = nullptr);

    void BuVisualizarClick();

    QLineEdit *EdAno;
    QPushButton *BuVisualizar;

protected:
    void FormShow() override;
};
