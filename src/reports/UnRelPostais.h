#pragma once

#include <QDateTime>
#include <QDialog>

// Holds the postal-card list; its window is never shown.
class TFrRelPostais : public QDialog {
    Q_OBJECT
public:
    explicit TFrRelPostais(QWidget *parent = nullptr);
    ~TFrRelPostais() override;

    // Previews the postcards due on the day of `data` (its time ignored), or "Não Encontrou!".
    void Visualizar(const QDateTime &data);
};

extern TFrRelPostais *FrRelPostais;
