#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform {
class FocusHandlers;
class ListModel;
class RegisterController;
}

class TFrAcompanhamento;
extern TFrAcompanhamento *FrAcompanhamento;

// The weight follow-up of one customer: body data with the ideal weight range, the months
// suggested and the body-mass index, dated measurements (one per day) and their printout.
class TFrAcompanhamento
    : public platform::GlobalWindow<TFrAcompanhamento, FrAcompanhamento, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrAcompanhamento(QWidget *parent = nullptr);

    // The opener's tag ("Acompanhamento"); the form does not read it.
    QString QuemChamou;

    void FormShow() override;
    void EdCodCliEnter();
    bool EdCodCliExit();
    void AtualizarValoresPadrao();
    void AtualizaIMC();
    void ListaAcompanhamento(const QString &codCli);
    void BuIncluirClick();
    void DtAcompEnter();
    void DtAcompExit();
    void BuIncluirAcompClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuImprimirClick();

    QLineEdit *EdCodCli;
    QLineEdit *DBEdit6; // nome, read-only
    QComboBox *CbSexo;
    QComboBox *CbPorte;
    QLineEdit *DBEdit1; // Altura
    QLineEdit *DBEdit2; // PesoAtual
    QLineEdit *DBEdit3; // PesoDesejado
    QLineEdit *DBEdit4; // MesesEliminar
    QLineEdit *DBEdit5; // MesesManter
    QLabel *LbPesoIdeal;
    QLabel *LbMesesPerder;
    QLabel *LbMesesManter;
    QLabel *LbIMC;
    QPushButton *BuIncluir;
    QDateEdit *DtAcomp;
    QLineEdit *DBEdit7;  // Peso
    QLineEdit *DBEdit8;  // Braco
    QLineEdit *DBEdit9;  // Busto
    QLineEdit *DBEdit10; // Cintura
    QLineEdit *DBEdit11; // Coxa
    QLineEdit *DBEdit12; // Quadril
    QLineEdit *DBEdit13; // obs
    QTableView *DBGrid1;
    QPushButton *BuIncluirAcomp;
    QPushButton *BuExcluir;
    QPushButton *BuCancelar;
    QPushButton *BuImprimir;
    QPushButton *BuFechar;

    platform::RegisterController &cliente() { return *m_cli; }
    platform::RegisterController &medida() { return *m_acomp; }
    platform::ListModel &lista() { return *m_lista; }

    void done(int r) override;

private:
    void limparRotulos();
    void ajustarImprimir();

    platform::FocusHandlers *m_focus;
    platform::RegisterController *m_cli;
    platform::RegisterController *m_acomp;
    platform::ListModel *m_lista;
};
