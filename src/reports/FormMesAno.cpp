/*
 * Builds the window that the month reports derive from, in two steps: the constructor creates the
 * shared inputs, then the derived form creates its own check boxes and calls montar, which lays
 * everything out. A click on the button reaches the derived form, which can ask mesAno for the
 * period.
 */
#include "reports/FormMesAno.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/ComboKeys.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ShowError.h"
#include "reports/RelatorioComum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

FormMesAno::FormMesAno(QWidget *parent) : ShowStep(parent)
{
    CbMes = new QComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    CbMes->setEditable(true);
    CbMes->setMinimumWidth(140);
    platform::pickEntries(CbMes);
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    EdAno->setMaximumWidth(60);
    CbEntrege = Opcao(this, QStringLiteral("CbEntrege"), QStringLiteral("Somente Entrege"), true);
}

void FormMesAno::montar(const QString &objectName, const QString &caption, const QList<QCheckBox *> &opcoes,
                        bool teclado)
{
    QList<QWidget *> caixas(opcoes.begin(), opcoes.end());
    caixas << CbEntrege;
    BuVisualizar = MontarFormSelecao(this, objectName, caption,
                                     {{QStringLiteral("Mês"), {CbMes}}, {QStringLiteral("Ano"), {EdAno}}}, caixas,
                                     {{QStringLiteral("BuVisualizar"), QStringLiteral("&Visualizar")}})
                       .at(0);
    // BuVisualizarClick is pure virtual; calling it through the lambda delays the choice of the
    // override until the click, when the derived form is complete.
    connect(BuVisualizar, &QPushButton::clicked, this, [this] { BuVisualizarClick(); });
    if (teclado) {
        platform::KeyFilter::install(EdAno, &SoNumeros);
        platform::KeyboardConvention::install(this);
    }
    // Translated last, once the captions of all the controls exist.
    TraduzirForm(this);
}

std::optional<QPair<int, int>> FormMesAno::mesAno() const { return LerMesAno(CbMes->currentText(), EdAno->text()); }

void FormMesAno::FormShow()
{
    platform::runOrShowError([&] { PreencherMesAno(CbMes, EdAno); });
}
