/*
 * Works out weight guidance and the body mass index from a customer's measurements, and supplies
 * the follow-up records for the list and the printed report. Weights are first made whole by
 * PesoInteiro, then the results are looked up in the tables PesoIdeal, PdoUso and IMC. Missing or
 * unusable input, or no matching row, gives an empty result instead of an error.
 * LayoutAcompanhamento refers by name to the columns that DadosImpressaoAcompanhamento selects, so
 * the two must change together.
 */
#include "customers/AcompanhamentoDados.h"

#include "platform/Database.h"
#include "platform/DisplayFormat.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QSqlQuery>

using platform::Currency;
using platform::exec;

// Rounds to whole units with halves going to the even neighbour: 70.5 gives 70, 71.5 gives 72 and
// -71.5 gives -72. It works on the scaled integer, so no floating-point error can tip a half.
qint64 PesoInteiro(Currency peso)
{
    const qint64 raw = peso.raw();
    qint64 inteiro = raw / Currency::Scale;
    const qint64 resto = raw % Currency::Scale; // same sign as raw
    // Twice the remainder is compared with the scale, which avoids a division. For 71.5 the
    // remainder 5000 doubles to 10000, an exact half, and the odd 71 moves up.
    const qint64 dobro = 2 * (resto < 0 ? -resto : resto);
    if (dobro > Currency::Scale || (dobro == Currency::Scale && inteiro % 2 != 0))
        inteiro += raw < 0 ? -1 : 1;
    return inteiro;
}

// Gives the ideal weight range as text, "from - to". Sex and body type must not be blank and the
// height must be above zero, otherwise the text is empty.
QString FaixaPesoIdeal(const QString &sexo, const QString &tipoCorpo, std::optional<Currency> altura)
{
    const QString s = platform::trimBlanks(sexo);
    const QString t = platform::trimBlanks(tipoCorpo);
    if (s.isEmpty() || t.isEmpty() || !altura || *altura <= Currency())
        return {};
    // Heights are Currency: the stored ten-thousandths compare with the typed ones exactly.
    QSqlQuery q = exec(QStringLiteral("SELECT PesoIni, PesoFim FROM PesoIdeal WHERE Sexo = ? AND Tipo = ?"
                                      " AND AlturaIni <= ? AND ? <= AlturaFim ORDER BY AlturaIni, Altura LIMIT 1"),
                       {s, t, altura->toVariant(), altura->toVariant()});
    if (!q.next())
        return {};
    const auto limite = [&](int i) {
        return platform::formatNumber(QStringLiteral("0.##"), Currency::fromVariantOrZero(q.value(i)));
    };
    return limite(0) + QStringLiteral(" - ") + limite(1);
}

// Suggests the months for losing and for keeping the weight from the kilograms to lose. Without
// both weights, or when either is not above zero, there is no suggestion.
std::optional<MesesPdoUso> MesesSugeridos(std::optional<Currency> pesoAtual, std::optional<qint64> pesoDesejado)
{
    if (!pesoAtual || !pesoDesejado || *pesoDesejado <= 0)
        return std::nullopt;
    // Rounded before the subtraction, so the difference is whole: 80.5 becomes 80, and with 70
    // desired the lookup uses 10. A weight of 0.5 rounds to 0 and is turned away below.
    const qint64 peso = PesoInteiro(*pesoAtual);
    if (peso <= 0)
        return std::nullopt;
    // Zero or negative when the desired weight is not below the current one; the table then
    // decides whether a row matches.
    const qint64 perder = peso - *pesoDesejado;
    // Bands overlap (51-59 and 78 kg): the first in the table's order counts.
    QSqlQuery q = exec(QStringLiteral("SELECT MesesPerder, MesesManter FROM PdoUso WHERE Kgi <= ? AND ? <= Kgf"
                                      " ORDER BY ORDEM LIMIT 1"),
                       {perder, perder});
    if (!q.next())
        return std::nullopt;
    return MesesPdoUso{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// Separates what is displayed from what may be filled in: the suggestion texts are set whenever a
// suggestion exists, the preencher values only where the customer has no months yet.
ValoresPadrao CalcularValoresPadrao(const DadosCorporais &d)
{
    ValoresPadrao v;
    v.pesoIdeal = FaixaPesoIdeal(d.sexo, d.tipoCorpo, d.altura);
    if (const auto meses = MesesSugeridos(d.pesoAtual, d.pesoDesejado)) {
        v.mesesPerder = QString::number(meses->perder);
        v.mesesManter = QString::number(meses->manter);
        // Months already entered are never overwritten.
        if (!d.mesesEliminar || *d.mesesEliminar < 1)
            v.preencherMesesEliminar = meses->perder;
        // Judged apart from the months to lose. With a suggestion of 3 and 2, an entered 4 to lose
        // and 0 to keep, only preencherMesesManter is set, to 2.
        if (!d.mesesManter || *d.mesesManter < 1)
            v.preencherMesesManter = meses->manter;
    }
    return v;
}

// Weight divided by the square of the height, to two decimals and in integers throughout. For 80
// kg and 1.75 m the square 3.0625 is held as 30625, and 80000000 / 30625 gives 2612 cents, that is
// 26.12.
std::optional<Currency> CalcularIMC(std::optional<Currency> pesoAtual, std::optional<Currency> altura)
{
    if (!pesoAtual || !altura || *altura <= Currency())
        return std::nullopt;
    const qint64 peso = PesoInteiro(*pesoAtual);
    if (peso <= 0)
        return std::nullopt;
    // The square must be checked as well as the height, because a tiny positive height can give 0
    // here and the division below would fail.
    const qint64 quadrado = altura->multipliedBy(*altura).raw();
    if (quadrado <= 0)
        return std::nullopt; // a height too small to square in four decimals
    // peso (kg) / (quadrado / 10^4) in cents: peso * 10^6 / quadrado, half away from zero.
    const qint64 num = peso * 1000000;
    qint64 centavos = num / quadrado;
    // Both numbers are positive at this point, so rounding a half away from zero means adding one.
    // In the 26.12 example the remainder 7500 doubles to 15000, below 30625, and nothing is added.
    if ((num % quadrado) * 2 >= quadrado)
        ++centavos;
    return Currency::fromCents(centavos);
}

// Gives the index and its description joined by " - ", or an empty text when there is no index or
// no band holds it.
QString TextoIMC(std::optional<Currency> pesoAtual, std::optional<Currency> altura)
{
    const auto imc = CalcularIMC(pesoAtual, altura);
    if (!imc)
        return {};
    // The bands are whole numbers and share their bounds: the first row holding the index counts.
    QSqlQuery q = exec(QStringLiteral("SELECT DescIMC FROM IMC WHERE IMCIni * 10000 <= ? AND ? <= IMCFim * 10000"
                                      " ORDER BY Ordem LIMIT 1"),
                       {imc->toVariant(), imc->toVariant()});
    if (!q.next())
        return {};
    return platform::formatNumber(QStringLiteral("0.##"), *imc) + QStringLiteral(" - ")
           + platform::trimBlanks(q.value(0).toString());
}

QList<QVariantList> ListaAcompanhamento(const QString &codCli)
{
    // A code that gives no number ends here with an empty list, without a query.
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return {};
    // The rows carry values without names, so whoever reads them depends on this column order.
    return platform::rowsOf(QStringLiteral(
                                "SELECT Data, Peso, Braco, Busto, Cintura, Coxa, Quadril, obs FROM Acompanhamento"
                                " WHERE cod_cli = ? ORDER BY Data"),
                            {*cod});
}

int ContarAcompanhamentos(const QString &codCli)
{
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return 0;
    return platform::scalar(QStringLiteral("SELECT COUNT(*) FROM Acompanhamento WHERE cod_cli = ?"), {*cod}).toInt();
}

// Returns one row per follow-up record, oldest first, with the customer's own columns repeated on
// each for the report title. The inner join gives no row at all for a customer without records.
platform::ReportData DadosImpressaoAcompanhamento(const QString &codCli)
{
    const auto cod = platform::codeNumber(codCli);
    // An unusable code is bound as null. In SQL a comparison with null is never true, so the
    // report gets its columns but no rows.
    QSqlQuery q = exec(QStringLiteral("SELECT c.cod_cli, c.nome, c.Altura, c.MesesEliminar, c.MesesManter, c.endereco,"
                                      " c.telefone, a.Data, a.Peso, a.Cintura, a.Coxa, a.Braco, a.Quadril, a.Busto"
                                      " FROM Acompanhamento a JOIN Cliente c ON c.cod_cli = a.cod_cli"
                                      " WHERE a.cod_cli = ? ORDER BY a.Data"),
                       {cod ? QVariant(*cod) : QVariant()});
    return platform::ReportData::fromQuery(q);
}

// Describes the page in millimetres. The usable width is 197, from 210 less two margins of 6.35.
platform::Report LayoutAcompanhamento()
{
    using namespace platform;
    Report r; // A4 portrait, margins 6.35 mm
    r.documentName = QStringLiteral("Acompanhamento");
    ReportFont titulo;
    titulo.pointSize = 14;
    titulo.bold = true;

    r.title.name = QStringLiteral("Titulo");
    // The last title line starts at 28 and is 5 high, which leaves 3 mm before the column heads.
    r.title.height = 36;
    r.title.add(label(QStringLiteral("Acompanhamento"), 0, 0, 197, 8, Align::Center)).font = titulo;
    r.title.add(label(QStringLiteral("Cliente:"), 0, 10, 22, 5));
    r.title.add(fieldText(QStringLiteral("cod_cli"), 22, 10, 15, 5, Align::Left, {}, ValueKind::Integer));
    r.title.add(fieldText(QStringLiteral("nome"), 38, 10, 110, 5));
    r.title.add(label(QStringLiteral("Altura"), 0, 16, 22, 5));
    r.title.add(
        fieldText(QStringLiteral("Altura"), 22, 16, 20, 5, Align::Left, QStringLiteral("0.00"), ValueKind::Currency));
    r.title.add(label(QStringLiteral("Meses p/ Perder"), 50, 16, 30, 5));
    r.title.add(fieldText(QStringLiteral("MesesEliminar"), 80, 16, 15, 5, Align::Left, {}, ValueKind::Integer));
    r.title.add(label(QStringLiteral("Meses p/ Manter"), 100, 16, 30, 5));
    r.title.add(fieldText(QStringLiteral("MesesManter"), 130, 16, 15, 5, Align::Left, {}, ValueKind::Integer));
    r.title.add(label(QStringLiteral("Endereço:"), 0, 22, 22, 5));
    r.title.add(fieldText(QStringLiteral("endereco"), 22, 22, 175, 5));
    r.title.add(label(QStringLiteral("Telefone:"), 0, 28, 22, 5));
    r.title.add(fieldText(QStringLiteral("telefone"), 22, 28, 60, 5));

    // The column heads on every page, so that a long follow-up reads on its later pages too.
    r.pageHeader.name = QStringLiteral("Colunas");
    r.pageHeader.height = 7;
    // Each pair is the heading and the query column under it, and their order is the print order.
    // The second name must match a column of DadosImpressaoAcompanhamento.
    const QList<QPair<QString, QString>> colunas{{QStringLiteral("Peso"), QStringLiteral("Peso")},
                                                 {QStringLiteral("Cintura"), QStringLiteral("Cintura")},
                                                 {QStringLiteral("Coxa"), QStringLiteral("Coxa")},
                                                 {QStringLiteral("Braco"), QStringLiteral("Braco")},
                                                 {QStringLiteral("Quadril"), QStringLiteral("Quadril")},
                                                 {QStringLiteral("Busto"), QStringLiteral("Busto")}};
    r.pageHeader.add(label(QStringLiteral("Data"), 0, 0, 25, 5));
    r.detail.height = 5;
    r.detail.add(
        fieldText(QStringLiteral("Data"), 0, 0, 25, 5, Align::Left, QStringLiteral("dd/mm/yyyy"), ValueKind::Date));
    double x = 28;
    // Heading and value share position and width, which keeps them aligned. Columns are 22 wide
    // with 3 between them; the sixth starts at 28 + 5 * 25 = 153 and ends at 175, within the 197
    // available. A seventh would end at 200.
    for (int i = 0; i < colunas.size(); ++i, x += 25) {
        r.pageHeader.add(label(colunas[i].first, x, 0, 22, 5, Align::Right));
        // The weight in the default display, the body measures "0.00".
        const QString formato = i == 0 ? QString() : QStringLiteral("0.00");
        r.detail.add(fieldText(colunas[i].second, x, 0, 22, 5, Align::Right, formato, ValueKind::Currency));
    }
    // Drawn at 6, between the 5 mm headings and the end of the 7 mm band.
    r.pageHeader.add(rule(0, 6, 197));
    addStandardPageFooter(r);
    return r;
}
