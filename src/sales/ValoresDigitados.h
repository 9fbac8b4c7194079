#pragma once

// What the income, expense and cheque forms read from their typed fields before anything is
// written: amounts in pt_BR and the income's year.

#include "platform/Currency.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace platform {
class FieldBinding;
}

namespace financeiro {

// A typed text the action refuses; the message is for the user, in Portuguese.
class ErroDigitado : public std::runtime_error {
public:
    explicit ErroDigitado(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "O valor digitado não é válido."
QString ValorInvalido();

// An amount as typed ("12,50", "1.234,5"): a blank text is no amount (the column stays empty);
// any other text that is no amount ("1,2,3") throws ErroDigitado.
std::optional<platform::Currency> ValorDigitado(const QString &texto);
// The amount of a field bound to a stored value: that value, exactly, while the field still
// shows it (12,345 shown "12,35"), else the typed text as above.
std::optional<platform::Currency> ValorDigitado(const platform::FieldBinding &campo);

// The year an income belongs to: exactly four digits ("2025"); anything else, blank included,
// throws ErroDigitado, since the revenue reports would never find it.
int AnoDigitado(const QString &texto);

} // namespace financeiro
