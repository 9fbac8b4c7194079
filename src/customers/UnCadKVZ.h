#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace platform {
class DateMaskEdit;
class FocusHandlers;
class MemTable;
class RegisterController;
}

class TFrCadKVZ;
extern TFrCadKVZ *FrCadKVZ;

// The club-evening register: each evening's place, date, guests, customers, profit and points,
// the list of every evening with its totals, and the list's Excel export.
class TFrCadKVZ : public platform::GlobalWindow<TFrCadKVZ, FrCadKVZ, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrCadKVZ(QWidget *parent = nullptr);

    QString Codigo;
    QString Descricao;
    QString Tabela;
    QString CodRetorno;

    void FormShow() override;
    void EdCodEnter();
    void EdCodExit();
    void BuIncluirClick();
    void BuExcluirClick();
    void BuCancelarClick();
    void BuExcelClick();
    void DBGrid1DblClick();

    QLineEdit *EdCod;
    QLineEdit *DBEdit1;
    platform::DateMaskEdit *DBEdit8;
    QLineEdit *DBEdit2;
    QLineEdit *DBEdit3;
    QLineEdit *DBEdit4;
    QLineEdit *DBEdit5;
    QLineEdit *DBEdit9;
    QLineEdit *DBEdit10;
    QPlainTextEdit *DBMemo1;
    QTableView *DBGrid1;
    QPushButton *BuIncluir;
    QPushButton *BuExcluir;
    QPushButton *BuExcel;
    QPushButton *BuCancelar;
    QPushButton *BuFechar;

    // The list the grid shows (CdListaKVZ), with its totals.
    platform::MemTable *CdListaKVZ;
    // The totals' fields, by aggregate name (TotalKVZ ...).
    QLineEdit *total(const QString &name) const;

private:
    void atualizarLista();
    void mostrarTotais();
    bool sairCampo(QWidget *w);
    void voltarAoCodigo();

    platform::FocusHandlers *m_focus;
    platform::RegisterController *m_reg;
    QList<QPair<QString, QLineEdit *>> m_totais;
};
