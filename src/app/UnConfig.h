#pragma once

#include "app/Configuracao.h"
#include "platform/GlobalWindow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrConfig;
extern TFrConfig *FrConfig;

// The business configuration: the distributor's data, the cost column, the customer credit and
// the state whose prices the products take. "Ok" saves; "Fechar" drops what was typed.
class TFrConfig : public platform::GlobalWindow<TFrConfig, FrConfig, platform::ShowStep<QDialog>> {
    Q_OBJECT
public:
    explicit TFrConfig(QWidget *parent = nullptr);

    void FormCreate();
    void FormShow() override;
    void ListaEstados();
    // True when the row was saved (and the dialog closed).
    bool BuSalvarClick();
    void BuFecharClick();
    void BuEstadoClick();

    QLineEdit *DBEdId = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr; // cost column
    QLineEdit *DBEdit1 = nullptr;           // name
    QLineEdit *DBEdit6 = nullptr;           // address
    QLineEdit *DBEdit7 = nullptr;           // city
    QLineEdit *DBEdit10 = nullptr;          // telephone
    QComboBox *DoUF_EST = nullptr;          // state
    QToolButton *BuEstado = nullptr;
    QLineEdit *DBEdit11 = nullptr; // site
    QLineEdit *DBEdit12 = nullptr; // e-mail
    QLineEdit *DBEdit2 = nullptr;  // credit of a referral
    QLineEdit *DBEdit3 = nullptr;  // days a credit is valid
    QCheckBox *CbQuorvaCash = nullptr;
    QPushButton *BuSalvar = nullptr;
    QPushButton *BuFechar = nullptr;

    // The state's abbreviation when the dialog was shown.
    QString siglaAbertura() const { return m_siglaAbertura; }

private:
    void mostrar(const DadosConfiguracao &d);
    // The fields as typed; false (after saying which field is wrong) when one holds no value.
    bool coletar(DadosConfiguracao &d);

    QString m_siglaAbertura;
    // The row as shown, and what its two lists and the credit field showed: a field the user did
    // not change gives back the stored value (a state or cost column outside its list, a credit
    // of four decimals shown with two), so an unchanged "Ok" writes the row as it was.
    DadosConfiguracao m_mostrado;
    QVariant m_descontoMostrado, m_estadoMostrado;
    QString m_valorMostrado;
};

// The id as the mask shows it ("12-3456789") from the nine stored digits, and back.
QString idComMascara(const QString &digitos);
QString idSemMascara(const QString &texto);
