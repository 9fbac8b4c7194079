#pragma once

#include "data/UnDMQ.h"
#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class PictureBox;
class RegisterController;
}

class TFrCliente;
extern TFrCliente *FrCliente;

// The customer register, hub of the customer side: contact data, birthday, wedding
// anniversary, before/after pictures, and the shortcuts to the customer's referrals, sales,
// follow-up, cheques, slips and photos.
class TFrCliente : public platform::GlobalWindow<TFrCliente, FrCliente, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCliente(QWidget *parent = nullptr);

    void EdCodEnter();
    void EdCodExit();
    bool DtApExit();
    bool DtAniverExit();
    bool DtCasamentoExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BucancelarClick();
    void BuFecharClick();
    void Localizar1Click();
    void DBImage1DblClick();
    void DBImage2DblClick();
    void Label16Click();

    // Shortcuts: each saves the customer first, opens its window and reloads the customer.
    void BuIndicacaoClick();
    void BuVendasClick();
    void BuVendaCLPClick();
    void VendasGOLD1Click();
    void BuAcompanhamentoClick();
    void BuChequeClick();
    void BoletosBancrios1Click();
    void Fotos1Click();

    // A customer started from the referral `ordem` of the current customer (the referral form's
    // Tag): the referrer's credit is asked now and written when the new customer is saved.
    void CriarClienteIndicacao(int ordem);
    // The saving step that runs before every shortcut; false stops the shortcut.
    bool SalvarAntesDoAtalho();
    // The date the sale shortcuts give the sale forms.
    QString DataVendaPadrao() const;
    // The three sale forms for the customer of the last shortcut (CodigoAtalho).
    void VendaSimples();
    void VendaCLP();
    void VendaGOLD();

    // The windows the shortcuts open, set by the units that build them; a shortcut without one
    // stays disabled. Each gets the customer code and runs modally.
    std::function<void(const QString &codCli)> AbrirIndicacao, AbrirVenda, AbrirVendaCLP, AbrirVendaGOLD,
        AbrirAcompanhamento, AbrirCheque, AbrirBoletos, AbrirFotos;
    // The referral form's result after AbrirIndicacao: 0, or the referral to turn into a customer.
    int TagIndicacao = 0;

    platform::RegisterController &registro() { return *m_reg; }
    // The customer code of the last shortcut, as text.
    QString CodigoAtalho;

    QLabel *LbCod;
    QLineEdit *EdCod;
    QToolButton *BuLocalizar;
    QAction *Localizar1;
    QLineEdit *DBEdit2;               // indicadapor
    platform::DateMaskEdit *DtAp;     // dataapre
    QLineEdit *DBEdit1;               // nome
    platform::DateMaskEdit *DtAniver; // aniver
    QTabWidget *PageControl1;
    QWidget *TsInformacoes;
    QWidget *TsFotos;
    QLineEdit *DBEdit6;                  // endereco
    QLineEdit *DBEdit7;                  // bairro
    QLineEdit *DBEdit4;                  // cep
    QLineEdit *DBEdit15;                 // cidade
    QLineEdit *DBEdit3;                  // uf
    QLineEdit *DBEdit8;                  // profissao
    QLineEdit *DBEdit10;                 // telefone
    QLineEdit *DBEdit5;                  // fonepro
    QLineEdit *DBEdit11;                 // celular
    QLineEdit *DBEdit12;                 // email
    QLabel *Label16;                     // "E-mail", a link
    QLineEdit *DBEdit13;                 // conjuge
    platform::DateMaskEdit *DtCasamento; // anivercasamento
    QLineEdit *DBEdit14;                 // Filhos
    QLineEdit *DBEdit9;                  // obs
    platform::PictureBox *DBImage1;      // IMAGEM_ANTES_PRO
    platform::PictureBox *DBImage2;      // IMAGEM_DEPOIS_PRO
    QPushButton *BuIncluir;
    QToolButton *BuAtalhos;
    QMenu *PMAtalhos;
    QAction *Indicacoes1, *Vendas1, *VendasCLP1, *VendasGOLD1, *Acompanhamento1, *Cheques1, *BoletosBancrios1, *Fotos1;
    QPushButton *BuExcluir;
    QPushButton *Bucancelar;
    QPushButton *BuFechar;

    void done(int r) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void voltarAoCodigo();
    bool sairData(platform::DateMaskEdit *edit);
    void carregarFigura(platform::PictureBox *box);
    void recarregar();
    void atalho(const std::function<void(const QString &)> &abrir, void (TFrCliente::*publicado)() = nullptr);
    void atualizarAtalhos();

    platform::RegisterController *m_reg;
    platform::FocusHandlers *m_focus;
    std::optional<PropostaQuorvaCash> m_creditoIndicacao;
};
