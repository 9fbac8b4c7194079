#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TFotoImagem;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
}

class TFrCadFotos;
extern TFrCadFotos *FrCadFotos;

// A new photo of a customer: a picture file, its date and description; "Salvar" copies the file
// into the photo folder under the customer's code and the photo number and records it.
class TFrCadFotos : public platform::GlobalWindow<TFrCadFotos, FrCadFotos, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadFotos(QWidget *parent = nullptr);

    // The customer, set by the viewer.
    int CodCliente = 0;
    // The number the new photo is to get (computed at each showing; the save takes the number
    // free at that moment).
    int Ordem = 0;
    // 1 when a photo was saved during this showing, else 0.
    int Tag = 0;

    void FormShow() override;
    void BuabrirClick();
    bool DtFotoExit();
    void BuSalvarClick();

    TFotoImagem *Image1;
    QPushButton *Buabrir;
    platform::DateMaskEdit *DtFoto;
    QLineEdit *EdDescricao;
    QPushButton *BuSalvar;
    QPushButton *BuFechar;

    // The file chosen with "Abrir" during this showing.
    QString arquivoEscolhido() const { return m_arquivo; }

private:
    void aviso(const QString &texto);
    platform::FocusHandlers *m_focus;
    QString m_arquivo;
};
