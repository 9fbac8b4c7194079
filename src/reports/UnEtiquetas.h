#pragma once

#include "platform/GlobalWindow.h"
#include "platform/Report.h"
#include "reports/Etiquetas.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TFrEtiquetas;
extern TFrEtiquetas *FrEtiquetas;

// "Etiquetas": customers' addresses on sheets of labels, chosen by deliveries, postcards due or
// registration, on the sheet the configuration page describes.
class TFrEtiquetas : public platform::GlobalWindow<TFrEtiquetas, FrEtiquetas, QDialog> {
    Q_OBJECT
public:
    // `dtPostal`: the day the postcard page starts on (the main window's reminder date).
    explicit TFrEtiquetas(const QDate &dtPostal, QWidget *parent = nullptr);
    ~TFrEtiquetas() override;

    void ListarConfig();
    void AtualizarRelatorio();
    void BuVisualizarClick();
    void BuSalvarClick();
    void BuCancelarClick();
    void TsConfigEnter();
    void TsConfigExit();

    QTabWidget *PageControl1;
    QWidget *TsVendas, *TsPostais, *TsTodos, *TsConfig;
    QDateEdit *DtIni, *DtFim, *DtPostal, *DtIniTodos, *DtFimTodos;
    QGroupBox *RgTipoVenda;
    QRadioButton *RbTodos, *RbInterna, *RbExterna;
    QLineEdit *EdValorCompra;
    QLineEdit *EdMargemDireita, *EdMargemEsquerda, *EdMargemSuperior, *EdMargemInferior;
    QLineEdit *EdNColunas, *EdAlturaColuna, *EdFAltura, *EdFLarfura;
    QPlainTextEdit *Memo1;
    QPushButton *BuSalvar, *BuCancelar, *BuVisualizar, *BuFechar;

    // The sheet as the last preview used it, and the column positions it prints at.
    const ConfigEtiquetas &configuracao() const { return m_config; }
    const QList<int> &posicoes() const { return m_posicoes; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void focoMudou(QWidget *agora);
    QList<QLineEdit *> editsConfig() const;

    QString m_arquivoColunas;
    ConfigEtiquetas m_config;
    QList<int> m_posicoes;
    platform::ReportData m_dados; // the last selection: the configuration page runs none
    bool m_naConfig = false;
};
