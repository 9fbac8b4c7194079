#pragma once

// What every report form shares: the distributor label, the run of a report (rows, "Não
// Encontrou!", preview), the run-time titles, the month and year selection and the dates that
// the entry points receive as text.

#include "platform/Dialogs.h"
#include "platform/Report.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

// The configuration row's id, " - " and name, as the configuration stands now.
QString NomeDistribuidor();

// The label "Nome do Distribuidor" of a layout: placed at (left, top) with the given width.
platform::ReportElement LabelDistribuidor(double left, double top, double width);

// Printable width of A4 between the layouts' margins, portrait and landscape (mm).
inline constexpr double kLarguraRetrato = 210.0 - 2 * 6.35;
inline constexpr double kLarguraPaisagem = 297.0 - 2 * 6.35;

// The element in bold at the given size.
platform::ReportElement Negrito(platform::ReportElement e, double pontos = 9);
// A title band `largura` wide: the run-time title label (named kLbTitulo) with `texto` as its
// design text, the distributor label under it when asked, between double rules when asked.
void TituloRelatorio(platform::ReportBand &band, const QString &texto, bool duplas, bool distribuidor = true,
                     double largura = kLarguraRetrato);

// Names of the run-time label of the layouts' titles.
inline const char *const kLbTitulo = "LbTitulo";

enum class SeVazio { NaoEncontrou, Mostrar };

// Every row of `sql` run with `params` bound in order.
platform::ReportData LerLinhas(const QString &sql, const QVariantList &params = {});

// Runs one report: reads its rows with `ler` (which runs the query with its values as
// parameters), shows "Não Encontrou!" when there is none (unless `seVazio` says the report
// previews anyway), else fills the distributor label and previews `layout` at 100 % in a window
// maximised unless `janela` says otherwise.
// A database error shows the database's message in the error box; the form stays as it was.
// True when a preview was shown.
bool ExecutarRelatorio(platform::Report layout, const std::function<platform::ReportData()> &ler,
                       SeVazio seVazio = SeVazio::NaoEncontrou,
                       platform::PreviewWindow janela = platform::PreviewWindow::Maximised);

// Run-time titles; `t` is the design text, passed through Traduzir.
//   due dates:   T " entre " d1 " e " d2, or T " em " d1 when both are the same day;
//   expenses:    T " entre " d1 " e " d2 always;
//   month/year:  T " - " month name (trimmed) " / " the year as typed;
//   year:        T " - " the year as typed.
QString TituloVencimentos(const QString &t, const QDate &d1, const QDate &d2);
QString TituloDespesas(const QString &t, const QDate &d1, const QDate &d2);
QString TituloMesAno(const QString &t, const QString &mes, const QString &ano);
QString TituloAno(const QString &t, const QString &ano);

// Month and year selection, when the form is shown: the months of table Meses in code order,
// the current month chosen, the current year in the year edit (4 characters at most).
void PreencherMesAno(QComboBox *CbMes, QLineEdit *EdAno);
// The code of the month named exactly `nome` (case counts), or nothing when no month has it.
std::optional<int> CodigoMes(const QString &nome);
// The year typed in a year edit: 1 to 9999 in digits only; an empty text, letters or 0 are none.
std::optional<int> AnoDigitado(const QString &texto);
// The first day of month `mes` of `ano` and the first day of the next month: the half-open
// window of ISO dates that holds the whole month, times of day included.
QPair<QString, QString> JanelaMes(int mes, int ano);
// The window from the first day of `d1` to the day after `d2`, as ISO texts: both days whole.
QPair<QString, QString> JanelaDias(const QDate &d1, const QDate &d2);

// A date as the entry points receive it: empty (every date) or dd/mm/yyyy. A text that is
// neither shows "A data não é válida!" and gives false.
bool LerDataOpcional(const QString &texto, std::optional<QDate> &data);

// The month and year chosen in a month and year selection: the code of the month named in the
// combo and the year typed. A month that matches no name shows "O mês não é válido!" and a year
// that is none (empty, letters, 0) "Não Encontrou!"; nothing then, and no report runs.
std::optional<QPair<int, int>> LerMesAno(const QString &mes, const QString &ano);

class QCheckBox;
class QDateEdit;
class QDialog;
class QPushButton;
class QWidget;

// The window of a small report form: its caption, a row of the given action buttons (object
// name, caption) and "&Fechar" (`BitBtn2`), which only closes it. Gives the action buttons in order.
QList<QPushButton *> MontarFormRelatorio(QDialog *form, const QString &objectName, const QString &caption,
                                         const QList<QPair<QString, QString>> &botoes);

// One line of a report form's selection: its label and its controls, side by side.
struct LinhaSelecao {
    QString rotulo;
    QList<QWidget *> controles;
};
// The same window with the selection above the buttons: the lines of label and controls, then the
// option check boxes, then the action buttons and the close button `fechar` (object name, caption;
// none when its name is empty).
QList<QPushButton *>
MontarFormSelecao(QDialog *form, const QString &objectName, const QString &caption, const QList<LinhaSelecao> &linhas,
                  const QList<QWidget *> &opcoes, const QList<QPair<QString, QString>> &botoes,
                  const QPair<QString, QString> &fechar = {QStringLiteral("BitBtn2"), QStringLiteral("&Fechar")});
// A date picker of the report forms: dd/mm/yyyy with a calendar.
QDateEdit *SeletorData(QWidget *form, const QString &objectName);
// A check box with its object name, caption and first state.
QCheckBox *Opcao(QWidget *form, const QString &objectName, const QString &caption, bool marcada);
