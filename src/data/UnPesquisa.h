#pragma once

#include "data/ListaPesquisa.h"
#include "platform/GlobalWindow.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform {
class FocusHandlers;
}
class ListaPesquisaModel;

class TFrPesquisa;
extern TFrPesquisa *FrPesquisa;

// The one "find" dialog of the system: the caller names a table, its key and name columns; the
// user narrows the list by typing the start of a name; the key of the chosen row comes back in
// CodRetorno (empty when cancelled).
class TFrPesquisa : public platform::GlobalWindow<TFrPesquisa, FrPesquisa, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrPesquisa(QWidget *parent = nullptr);

    // Made at its first use, under the main window, and kept for the whole run.
    static TFrPesquisa *instance();

    // The customer search of the customer register and the sale entry: the chosen cod_cli, empty
    // when cancelled.
    static QString LocalizarCliente();

    QString Tabela;
    QString Chave;
    QString Nome;
    // Only "DiasLigacao" has an effect: the list is limited to the product type in Condicao.
    // Cleared when the dialog closes.
    QString QuemChamou;
    // The product-type code of the call-day register (bound as a parameter).
    QString Condicao;
    QString CodRetorno;

    static inline const QString DiasLigacao = QStringLiteral("DiasLigacao");

    // Shows the rows of Tabela, read again only when the database changed since they were read
    // (`forcar`: always); a table or column that does not exist shows the error box and leaves
    // the list empty.
    void Atualizar(bool forcar = false);

    void BuOkClick();
    void BuAtualizarClick();
    void BuCancelarClick();

    // The row whose name starts with `prefix` without regard to case, first in list order; -1
    // when none does.
    int localizar(const QString &prefix) const;
    int linhaAtual() const;
    int linhas() const;

    QLabel *LbLocalizar;
    QLineEdit *EdPesqNome;
    QTableView *GrResultado;
    QPushButton *BuOk;
    QPushButton *BuAtualizar;
    QPushButton *BuCancelar;

    void done(int r) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EdPesqNomeKeyPress(const QString &typed);
    void EdPesqNomeEdited(const QString &text);
    void mostrarNomeAtual();
    void irPara(int row);

    ListaPesquisa m_dados;
    ListaPesquisaModel *m_lista;
    platform::FocusHandlers *m_focus;
    QString m_textoAceito; // the name box's text as last accepted
};
