#pragma once

// The weight follow-up's database work, without widgets: the ideal weight range, the months
// suggested for the weight to lose, the body-mass index with its band, the customer's
// measurements and their printout. The form (UnAcompanhamento) gathers the values on screen and
// shows what these give.

#include "platform/Currency.h"
#include "platform/Report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The customer's body data as they stand on screen; a field left blank (or not a number) is empty.
struct DadosCorporais {
    QString sexo;      // "H" or "M"
    QString tipoCorpo; // "P", "M" or "G"
    std::optional<platform::Currency> altura;
    std::optional<platform::Currency> pesoAtual;
    std::optional<qint64> pesoDesejado;
    std::optional<qint64> mesesEliminar;
    std::optional<qint64> mesesManter;
};

// A weight in whole kilograms, rounded to the nearest, a half going to the even number
// (70,5 -> 70; 71,5 -> 72; 70,51 -> 71).
qint64 PesoInteiro(platform::Currency peso);

// The ideal range "56 - 63" for sex, frame and height (the limits without the decimals they
// lack); empty when a value is missing, the height is not above 0 or no row covers it.
QString FaixaPesoIdeal(const QString &sexo, const QString &tipoCorpo, std::optional<platform::Currency> altura);

// The months to lose and to keep the weight of the first PdoUso row (in its order) whose band holds
// the kilograms to lose; none when either weight is missing or not above 0, or no band holds it.
struct MesesPdoUso {
    qint64 perder = 0;
    qint64 manter = 0;
};
std::optional<MesesPdoUso> MesesSugeridos(std::optional<platform::Currency> pesoAtual,
                                          std::optional<qint64> pesoDesejado);

// What the ideal range and months show for the values on screen: the labels' texts (empty when
// nothing matches) and the month fields to fill, only those below 1 (empty, 0 or negative).
struct ValoresPadrao {
    QString pesoIdeal;
    QString mesesPerder;
    QString mesesManter;
    std::optional<qint64> preencherMesesEliminar;
    std::optional<qint64> preencherMesesManter;
};
ValoresPadrao CalcularValoresPadrao(const DadosCorporais &d);

// The body-mass index of the weight in whole kilograms and the height: height × height kept to
// four decimals, the quotient rounded to two decimals, half away from zero; none when either is
// not above 0.
std::optional<platform::Currency> CalcularIMC(std::optional<platform::Currency> pesoAtual,
                                              std::optional<platform::Currency> altura);
// "24,22 - Nível de Saúde" (the index "0.##" and the first band that holds it); empty without an
// index or a band.
QString TextoIMC(std::optional<platform::Currency> pesoAtual, std::optional<platform::Currency> altura);

// The customer's measurements in date order, as the list and the printout show them.
// The customer's measurements by date, as the form's grid shows them (Data, Peso, Braco, Busto,
// Cintura, Coxa, Quadril, obs); none for a code that is no number.
QList<QVariantList> ListaAcompanhamento(const QString &codCli);
int ContarAcompanhamentos(const QString &codCli);

// The printout: the customer's data with every measurement, in date order (each row carries the
// customer's columns for the title band), and its layout.
platform::ReportData DadosImpressaoAcompanhamento(const QString &codCli);
platform::Report LayoutAcompanhamento();
