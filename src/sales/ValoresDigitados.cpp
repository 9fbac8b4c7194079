/*
 * Turns typed amounts and years into values and throws ErroDigitado for text it cannot accept, so
 * callers get either a usable result or one message to show.
 */
#include "sales/ValoresDigitados.h"

#include "platform/FieldBinder.h"
#include "platform/TrimBlanks.h"

namespace financeiro {

// The base class holds a UTF-8 copy for what(), while m_message keeps the Unicode text for the
// window.
ErroDigitado::ErroDigitado(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

QString ValorInvalido() { return QStringLiteral("O valor digitado não é válido."); }

std::optional<platform::Currency> ValorDigitado(const QString &texto)
{
    const QString t = platform::trimBlanks(texto);
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<platform::Currency> v = platform::Currency::parse(t);
    if (!v)
        throw ErroDigitado(ValorInvalido());
    return v;
}

std::optional<platform::Currency> ValorDigitado(const platform::FieldBinding &campo)
{
    // Checked first, so that an empty result is not mistaken for bad text.
    if (!campo.isValid())
        throw ErroDigitado(ValorInvalido());
    return platform::Currency::fromVariant(campo.value());
}

int AnoDigitado(const QString &texto)
{
    const QString t = platform::trimBlanks(texto);
    if (t.size() != 4)
        throw ErroDigitado(ValorInvalido());
    // toInt alone would accept a sign: "+202" has four characters and would pass as the year 202.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ErroDigitado(ValorInvalido());
    return t.toInt();
}

} // namespace financeiro
