#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the month reports share: the month combo `CbMes` (editable), the year `EdAno`, the check
// box "Somente Entrege" (`CbEntrege`, checked at first), "&Visualizar" and "&Fechar". Every
// showing lists the months with the current one chosen and puts the current year.
class FormMesAno : public platform::ShowStep<QDialog> {
    Q_OBJECT
public:
    QComboBox *CbMes;
    QLineEdit *EdAno;
    QCheckBox *CbEntrege;
    QPushButton *BuVisualizar = nullptr;

    virtual void BuVisualizarClick() = 0;

protected:
    explicit FormMesAno(QWidget *parent);
    // Lays the window out with the form's own check boxes before "Somente Entrege"; `teclado`
    // installs the Enter/Esc convention and the digits-only year.
    void montar(const QString &objectName, const QString &caption, const QList<QCheckBox *> &opcoes, bool teclado);
    // The month's code and the year, or nothing after the message that says why.
    std::optional<QPair<int, int>> mesAno() const;
    void FormShow() override;
};
