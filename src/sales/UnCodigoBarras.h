#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Bar code (44 digits) and typeable line (58 characters) of a bank collection slip, in the
// FEBRABAN layout with the two free-field layouts of Banco do Brasil. No state, no widgets,
// no database. The sanity checks only inform (a plain message box through platform::dialogs())
// and the routines return what they built, so a slip still prints.

// The nosso número as the slip prints it, next to the code that carries it.
struct CodigoBarrasDOC {
    QString codigo;
    QString nossoNumero;
};

// `value` as text, padded on the left with "0" to `width` characters; never cut.
QString ZerosEsquerda(qint64 value, int width);

// Days from 7 October 1997 to `vencimento`, wrapped by the bank standard from 22 February 2025
// on: 9999 on 21 February 2025, then 1000, 1001, ... up to 9999 and back to 1000.
int FatorVencimento(const QDate &vencimento);

// General check digit (modulo 11, position 5 skipped) of a 44-digit code; never "0".
QString DigitoCodigoBarras(const QString &codigo);

// Agreements of seven digits (1000000 or more) take the layout "000000" + agreement(7) +
// nosso número(10) + "18"; shorter ones agreement(6) + prefix(5) + nosso número(12) + "21".
// The amount goes in whole cents, truncated.
CodigoBarrasDOC MontarCodigoBarras(int banco, int moeda, qint64 convenio, const QDate &vencimento,
                                   platform::Currency valor, qint64 nossoNumero, qint64 prefixo);

// Modulo-10 check digit of a field of the typeable line.
QString DigitoLinhaDigitavel(const QString &campo);

// The five fields of the typeable line of `codigo`, joined by two spaces.
QString MontarLinhaDigitavel(const QString &codigo);

// While one lives, the routines' messages are gathered into `avisos` (each once) instead of being
// shown: the print builds every slip's code before its preview and shows them there.
class ColetorAvisosCodigoBarras {
public:
    explicit ColetorAvisosCodigoBarras(QStringList *avisos);
    ~ColetorAvisosCodigoBarras();
    ColetorAvisosCodigoBarras(const ColetorAvisosCodigoBarras &) = delete;
    ColetorAvisosCodigoBarras &operator=(const ColetorAvisosCodigoBarras &) = delete;

private:
    QStringList *m_anterior;
};
