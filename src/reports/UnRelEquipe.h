#pragma once

#include <QDialog>

class QPushButton;

// "Relatório da Equipe": the team members with their sponsors and supervisor. It previews also
// when there is no member.
class TFrRelEquipe : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelEquipe(QWidget *parent = nullptr);
    ~TFrRelEquipe() override;

    void BuGeralClick();

    QPushButton *BuGeral = nullptr;
};

extern TFrRelEquipe *FrRelEquipe;
