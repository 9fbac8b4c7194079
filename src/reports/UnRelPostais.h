#pragma once

#include "platform/GlobalWindow.h"

#include <QDateTime>
#include <QDialog>

class TFrRelPostais;
extern TFrRelPostais *FrRelPostais;

// Holds the postal-card list; its window is never shown.
class TFrRelPostais : public platform::GlobalWindow<TFrRelPostais, FrRelPostais, QDialog> {
    Q_OBJECT
public:
    explicit TFrRelPostais(QWidget *parent = nullptr);

    // Previews the postcards due on the day of `data` (its time ignored), or "Não Encontrou!".
    void Visualizar(const QDateTime &data);
};
