#include "reports/RelatorioComum.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/ReportDocument.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>

namespace {

const QString kDistribuidor = QStringLiteral("Nome do Distribuidor");

} // namespace

QString NomeDistribuidor() { return DMQ->QrConfig.id() + QStringLiteral(" - ") + DMQ->QrConfig.nome(); }

platform::ReportElement LabelDistribuidor(double left, double top, double width)
{
    platform::ReportElement e = platform::label(kDistribuidor, left, top, width, 5, platform::Align::Center, kDistribuidor);
    e.font.pointSize = 10;
    return e;
}

bool ExecutarRelatorio(platform::Report layout, const std::function<platform::ReportData()> &ler, SeVazio seVazio)
{
    platform::ReportData rows;
    try {
        rows = ler();
    } catch (const platform::DbError &e) {
        platform::showErrorBox(e.message());
        return false;
    }
    if (rows.rowCount() == 0 && seVazio == SeVazio::NaoEncontrou) {
        NaoEncontrou();
        return false;
    }
    layout.setText(kDistribuidor, NomeDistribuidor());
    return platform::previewReport(layout, rows);
}

QString TituloVencimentos(const QString &t, const QDate &d1, const QDate &d2)
{
    if (d1 == d2)
        return Traduzir(t) + QStringLiteral(" em ") + platform::formatDate(d1);
    return TituloDespesas(t, d1, d2);
}

QString TituloDespesas(const QString &t, const QDate &d1, const QDate &d2)
{
    return Traduzir(t) + QStringLiteral(" entre ") + platform::formatDate(d1) + QStringLiteral(" e ")
           + platform::formatDate(d2);
}

QString TituloMesAno(const QString &t, const QString &mes, const QString &ano)
{
    return Traduzir(t) + QStringLiteral(" - ") + mes.trimmed() + QStringLiteral(" / ") + ano;
}

QString TituloAno(const QString &t, const QString &ano) { return Traduzir(t) + QStringLiteral(" - ") + ano; }

void PreencherMesAno(QComboBox *CbMes, QLineEdit *EdAno)
{
    CbMes->clear();
    QSqlQuery q = platform::exec(QStringLiteral("SELECT nome_mes FROM Meses ORDER BY cod_mes"));
    while (q.next())
        CbMes->addItem(q.value(0).toString());
    const QDate hoje = platform::Clock::today();
    CbMes->setCurrentIndex(MesData(hoje) - 1);
    EdAno->setMaxLength(4);
    EdAno->setText(QString::number(AnoData(hoje)));
}

std::optional<int> CodigoMes(const QString &nome)
{
    // Exact and with case, as the month names are stored.
    const QVariant cod = platform::scalar(QStringLiteral("SELECT cod_mes FROM Meses WHERE nome_mes = ? COLLATE BINARY"), {nome});
    if (!cod.isValid() || cod.isNull())
        return std::nullopt;
    return cod.toInt();
}

bool LerDataOpcional(const QString &texto, std::optional<QDate> &data)
{
    data.reset();
    // An empty text, or the blank mask of a cleared date edit, asks for every date.
    QString resto = texto;
    resto.remove(QLatin1Char('/'));
    if (resto.trimmed().isEmpty())
        return true;
    if (!ValidaData(texto))
        return false;
    data = platform::parseDate(texto);
    return true;
}

QList<QPushButton *> MontarFormRelatorio(QDialog *form, const QString &objectName, const QString &caption,
                                         const QList<QPair<QString, QString>> &botoes)
{
    form->setObjectName(objectName);
    form->setWindowTitle(caption);
    form->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *row = new QHBoxLayout(form);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(10);
    QList<QPushButton *> result;
    for (const auto &[name, text] : botoes) {
        auto *b = new QPushButton(text, form);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        row->addWidget(b);
        result << b;
    }
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), form);
    fechar->setObjectName(QStringLiteral("BitBtn2"));
    fechar->setAutoDefault(false);
    fechar->setMinimumWidth(110);
    QObject::connect(fechar, &QPushButton::clicked, form, &QDialog::reject);
    row->addWidget(fechar);
    row->setSizeConstraint(QLayout::SetFixedSize);
    return result;
}
