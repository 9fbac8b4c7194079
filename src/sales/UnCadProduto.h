#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FocusHandlers;
class PictureBox;
class RegisterController;
}

class TFrCadastroProduto;
extern TFrCadastroProduto *FrCadastroProduto;

// The product register: description, catalogue code, type, points, stock and minimum stock,
// the prices per discount level, notes and a picture.
class TFrCadastroProduto
    : public platform::GlobalWindow<TFrCadastroProduto, FrCadastroProduto, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadastroProduto(QWidget *parent = nullptr);

    // Caller tag: "MENU" keeps the window open after saving; any other tag starts a new product
    // when shown and closes the window after saving.
    QString QuemChamou;
    // Key column, description column and table of the form's own queries (set at every showing).
    QString Codigo;
    QString Descricao;
    QString Tabela;
    // The code of the product last saved (cleared at every showing).
    QString CodRetorno;

    // Fills the type list from ListaTipoProduto().
    void ListaTipoProduto();

    void FormShow() override;
    void EdCodEnter();
    void EdCodExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuFecharClick();
    void BuNovoClick();
    void Localizar1Click();
    void BuLocalizarClick();
    void DBImage1DblClick();
    void DBImage1Delete();

    platform::RegisterController &registro() { return *m_reg; }

    QLineEdit *EdCod;
    QToolButton *BuLocalizar;
    QAction *Localizar1;
    QLineEdit *DBEdit8;           // codquorv
    QComboBox *DBLookupComboBox1; // cod_tpr
    QToolButton *BuNovo;
    QLineEdit *EdNome;              // DESC_PRO
    QLineEdit *DBEdit2;             // Pontos
    QLineEdit *DBEdit1;             // estoque
    QLineEdit *DBEdit7;             // estoqueMin
    QLineEdit *DBEdit3;             // Venda
    QLineEdit *DBEdit4;             // v25
    QLineEdit *DBEdit10;            // V35
    QLineEdit *DBEdit5;             // V42
    QLineEdit *DBEdit6;             // v50
    QPlainTextEdit *DBMemo1;        // OBS_PRO
    platform::PictureBox *DBImage1; // IMAGEM_PRO
    QPushButton *BuIncluir;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;

    void done(int r) override;

private:
    void depoisDeSalvar();

    platform::RegisterController *m_reg;
    platform::FocusHandlers *m_focus;
};
