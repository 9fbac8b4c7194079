/*
 * Turns a query, a layout and typed form values into a previewed report, and builds the windows
 * those values come from. Input is checked first and becomes numbers, dates or half-open pairs of
 * ISO texts that queries bind as parameters. ExecutarRelatorio then reads the rows, stops on an
 * error or an unwanted empty result, and fills the distributor label just before the preview. That
 * label is found by its element name, so a layout can be built before the configuration is read.
 */
#include "reports/RelatorioComum.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/RegisterWidgets.h"
#include "platform/ReportDocument.h"
#include "platform/ShowError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Serves both as the label's design text and as its element name; ExecutarRelatorio looks the
// label up by this same constant.
const QString kDistribuidor = QStringLiteral("Nome do Distribuidor");

} // namespace

QString NomeDistribuidor() { return DMQ->QrConfig.id() + QStringLiteral(" - ") + DMQ->QrConfig.nome(); }

platform::ReportElement LabelDistribuidor(double left, double top, double width)
{
    platform::ReportElement e = platform::label(kDistribuidor, left, top, width, 5, platform::Align::Center,
                                                kDistribuidor);
    e.font.pointSize = 10;
    return e;
}

platform::ReportElement Negrito(platform::ReportElement e, double pontos)
{
    e.font.bold = true;
    e.font.pointSize = pontos;
    return e;
}

void TituloRelatorio(platform::ReportBand &band, const QString &texto, bool duplas, bool distribuidor, double largura)
{
    using namespace platform;
    // Double rules push the content down 1.5 mm and add as much below it. With rules and
    // distributor the band is 1.5 + 14 + 1.5 = 17 mm high and the lower rule sits at 15; with
    // rules alone it is 11 mm high and the rule sits at 9.
    const double y = duplas ? 1.5 : 0;
    band.height = y + (distribuidor ? 14 : 8) + (duplas ? 1.5 : 0);
    if (duplas)
        band.add(doubleRule(0, 0, largura));
    band.add(Negrito(label(texto, 0, y, largura, 7, Align::Center, QString::fromLatin1(kLbTitulo)), 13));
    if (distribuidor)
        band.add(LabelDistribuidor(0, y + 7.5, largura));
    if (duplas)
        band.add(doubleRule(0, y + (distribuidor ? 13.5 : 7.5), largura));
}

platform::ReportData LerLinhas(const QString &sql, const QVariantList &params)
{
    return platform::ReportData::read(sql, params);
}

bool ExecutarRelatorio(platform::Report layout, const std::function<platform::ReportData()> &ler, SeVazio seVazio,
                       platform::PreviewWindow janela)
{
    platform::ReportData rows;
    // Rows are declared outside the lambda so that they outlive the guarded read. A failed read
    // returns before the empty test, so a database error is not also reported as an empty report.
    if (!platform::runOrShowError([&] { rows = ler(); }))
        return false;
    if (rows.rowCount() == 0 && seVazio == SeVazio::NaoEncontrou) {
        NaoEncontrou();
        return false;
    }
    // The layout was taken by value, so filling the label here leaves the caller's copy with its
    // design text.
    layout.setText(kDistribuidor, NomeDistribuidor());
    return platform::previewReport(layout, rows, janela);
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
    // Clearing first keeps the months from being listed twice when the form is shown again.
    CbMes->clear();
    QSqlQuery q = platform::exec(QStringLiteral("SELECT nome_mes FROM Meses ORDER BY cod_mes"));
    while (q.next())
        CbMes->addItem(q.value(0).toString());
    const QDate hoje = platform::Clock::today();
    // Selects by position, not by code: March is index 2. This holds as long as Meses has one row
    // per month, starting at code 1 and without gaps.
    CbMes->setCurrentIndex(MesData(hoje) - 1);
    EdAno->setMaxLength(4);
    EdAno->setText(QString::number(AnoData(hoje)));
}

std::optional<int> CodigoMes(const QString &nome)
{
    // Exact and with case, as the month names are stored.
    const QVariant cod = platform::scalar(QStringLiteral("SELECT cod_mes FROM Meses WHERE nome_mes = ? COLLATE BINARY"),
                                          {nome});
    // A name that matches no row and a row whose code is null both count as no month.
    if (!cod.isValid() || cod.isNull())
        return std::nullopt;
    return cod.toInt();
}

std::optional<int> AnoDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    // The length limit keeps the value at 9999 or less, so toInt cannot overflow. Leading zeros
    // are accepted: "0007" gives 7, while "0000" passes the digit test and is refused by the lower
    // bound.
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    // Comparing with '0' to '9' refuses signs, inner spaces and digits of other scripts, which
    // QChar::isDigit would let through.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int ano = t.toInt();
    if (ano < 1)
        return std::nullopt;
    return ano;
}

QPair<QString, QString> JanelaMes(int mes, int ano)
{
    // The month must be 1 to 12, or the date is invalid. Adding a month carries the year: 12 and
    // 2024 give 2024-12-01 and 2025-01-01.
    const QDate inicio(ano, mes, 1);
    return {platform::isoDate(inicio), platform::isoDate(inicio.addMonths(1))};
}

QPair<QString, QString> JanelaDias(const QDate &d1, const QDate &d2)
{
    // The end is exclusive. For 5 March 2024 alone the pair is 2024-03-05 and 2024-03-06, and a
    // stored "2024-03-05 14:30" sorts between them as text. When d1 is later than d2 the window
    // holds nothing.
    return {platform::isoDate(d1), platform::isoDate(d2.addDays(1))};
}

bool LerDataOpcional(const QString &texto, std::optional<QDate> &data)
{
    // Reset before any check, so a date left from an earlier call never survives. An empty result
    // goes with both true (every date) and false (bad text), so callers must test the return value
    // first.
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

std::optional<QPair<int, int>> LerMesAno(const QString &mes, const QString &ano)
{
    std::optional<int> codigo;
    // Three outcomes are told apart: a database error has already been shown, so nothing is added;
    // an unknown month gets its own message; the year is looked at once the month is good, so at
    // most one message appears.
    if (!platform::runOrShowError([&] { codigo = CodigoMes(mes); }))
        return std::nullopt;
    if (!codigo) {
        Mensagem(QStringLiteral("O mês não é válido!"));
        return std::nullopt;
    }
    const std::optional<int> a = AnoDigitado(ano);
    if (!a) {
        NaoEncontrou();
        return std::nullopt;
    }
    return QPair<int, int>(*codigo, *a);
}

QList<QPushButton *> MontarFormRelatorio(QDialog *form, const QString &objectName, const QString &caption,
                                         const QList<QPair<QString, QString>> &botoes)
{
    return MontarFormSelecao(form, objectName, caption, {}, {}, botoes);
}

QList<QPushButton *> MontarFormSelecao(QDialog *form, const QString &objectName, const QString &caption,
                                       const QList<LinhaSelecao> &linhas, const QList<QWidget *> &opcoes,
                                       const QList<QPair<QString, QString>> &botoes,
                                       const QPair<QString, QString> &fechar)
{
    form->setObjectName(objectName);
    form->setWindowTitle(caption);
    form->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Installs the form's top layout, so the form must not have one yet. Controls passed in by the
    // caller become children of the form through the layouts and are deleted with it.
    auto *coluna = new QVBoxLayout(form);
    coluna->setContentsMargins(18, 18, 18, 18);
    coluna->setSpacing(10);
    if (!linhas.isEmpty()) {
        auto *grade = new QGridLayout;
        int r = 0;
        for (const LinhaSelecao &l : linhas) {
            auto *rotulo = new QLabel(l.rotulo, form);
            // value(0) gives a null pointer for an empty list, so a line without controls simply
            // has a label with no buddy.
            rotulo->setBuddy(l.controles.value(0));
            grade->addWidget(rotulo, r, 0);
            auto *h = new QHBoxLayout;
            for (QWidget *w : l.controles)
                h->addWidget(w);
            h->addStretch();
            grade->addLayout(h, r++, 1);
        }
        coluna->addLayout(grade);
    }
    for (QWidget *w : opcoes)
        coluna->addWidget(w);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QList<QPushButton *> result;
    for (const auto &[name, text] : botoes) {
        QPushButton *b = platform::namedButton(form, name.toLatin1().constData(), text);
        b->setMinimumWidth(110);
        row->addWidget(b);
        // Callers reach the buttons by position, in the order of botoes. The close button is
        // connected here and stays out of the list.
        result << b;
    }
    if (!fechar.first.isEmpty()) {
        QPushButton *fecha = platform::namedButton(form, fechar.first.toLatin1().constData(), fechar.second);
        fecha->setMinimumWidth(110);
        QObject::connect(fecha, &QPushButton::clicked, form, &QDialog::reject);
        row->addWidget(fecha);
    }
    coluna->addLayout(row);
    // The window follows the layout's size hint and cannot be resized by the user.
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    return result;
}

QDateEdit *SeletorData(QWidget *form, const QString &objectName)
{
    auto *d = new QDateEdit(form);
    d->setObjectName(objectName);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QCheckBox *Opcao(QWidget *form, const QString &objectName, const QString &caption, bool marcada)
{
    auto *c = new QCheckBox(caption, form);
    c->setObjectName(objectName);
    c->setChecked(marcada);
    return c;
}
