#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Receita Ano": the year's profit of direct and wholesale sales and its income entries.
class TFrReceitaAno : public QDialog {
    Q_OBJECT
public:
    explicit TFrReceitaAno(QWidget *parent = nullptr);
    ~TFrReceitaAno() override;

    void BuVisualizarClick();

    QLineEdit *EdAno;
    QPushButton *BuVisualizar;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrReceitaAno *FrReceitaAno;
