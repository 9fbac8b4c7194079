#pragma once

#include "customers/FotosDados.h"
#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QLabel>

class QComboBox;
class QPushButton;

// A photo file shown scaled to fit with its proportions kept, centred, decoded at the size shown;
// empty for a missing or undecodable file.
class TFotoImagem : public QLabel {
    Q_OBJECT
public:
    explicit TFotoImagem(QWidget *parent = nullptr);
    void mostrar(const QString &caminho);
    void limpar();
    QString caminho() const { return m_caminho; }
    bool vazia() const { return pixmap().isNull(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void desenhar();
    QString m_caminho;
};

class TFrFotos;
extern TFrFotos *FrFotos;

// A customer's photos, two side by side, each chosen from a list; deletes photos and opens the
// register of a new one.
class TFrFotos : public platform::GlobalWindow<TFrFotos, FrFotos, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrFotos(QWidget *parent = nullptr);

    // The customer, set by the opener.
    int CodCliente = 0;

    void FormShow() override;
    void ListarCombo();
    void IniciarImagens();
    void CbFoto1Select();
    void CbFoto2Select();
    void BuExcluir1Click();
    void BuExcluir2Click();
    void BuNovaClick();

    QComboBox *CbFoto1;
    QComboBox *CbFoto2;
    TFotoImagem *Image1;
    TFotoImagem *Image2;
    QPushButton *BuExcluir1;
    QPushButton *BuExcluir2;
    QPushButton *BuNova;
    QPushButton *BuFechar;

private:
    void mostrarEscolhida(QComboBox *lista, TFotoImagem *imagem, QPushButton *excluir);
    void excluirEscolhida(QComboBox *lista, TFotoImagem *imagem, QPushButton *excluir);
    QList<FotoCliente> m_fotos;
};
