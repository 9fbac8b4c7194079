#pragma once

// What every report form shares: the distributor label, the run of a report (rows, "Não
// Encontrou!", preview), the run-time titles, the month and year selection and the dates that
// the entry points receive as text.

#include "platform/Report.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

// The configuration row's id, " - " and name, as the configuration stands now.
QString NomeDistribuidor();

// The label "Nome do Distribuidor" of a layout: placed at (left, top) with the given width.
platform::ReportElement LabelDistribuidor(double left, double top, double width);

enum class SeVazio { NaoEncontrou, Mostrar };

// Runs one report: reads its rows with `ler` (which runs the query with its values as
// parameters), shows "Não Encontrou!" when there is none (unless `seVazio` says the report
// previews anyway), else fills the distributor label and previews `layout` maximised at 100 %.
// A database error shows the database's message in the error box; the form stays as it was.
// True when a preview was shown.
bool ExecutarRelatorio(platform::Report layout, const std::function<platform::ReportData()> &ler,
                       SeVazio seVazio = SeVazio::NaoEncontrou);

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

// A date as the entry points receive it: empty (every date) or dd/mm/yyyy. A text that is
// neither shows "A data não é válida!" and gives false.
bool LerDataOpcional(const QString &texto, std::optional<QDate> &data);

class QDialog;
class QPushButton;

// The window of a small report form: its caption, a row of the given action buttons (object
// name, caption) and "&Fechar" (`BitBtn2`), which only closes it. Gives the action buttons in order.
QList<QPushButton *> MontarFormRelatorio(QDialog *form, const QString &objectName, const QString &caption,
                                         const QList<QPair<QString, QString>> &botoes);
