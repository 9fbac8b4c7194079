#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QPushButton;

class TFrRelEquipe;
extern TFrRelEquipe *FrRelEquipe;

// "Relatório da Equipe": the team members with their sponsors and supervisor. It previews also
// when there is no member.
class TFrRelEquipe : public platform::GlobalWindow<TFrRelEquipe, FrRelEquipe, QDialog> {
    Q_OBJECT
public:
    explicit TFrRelEquipe(QWidget *parent = nullptr);

    void BuGeralClick();

    QPushButton *BuGeral = nullptr;
};
