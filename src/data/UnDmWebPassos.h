#pragma once

// The upgrade's steps as one table, and the upgrade and the price copy without the data module:
// what they need of the program comes as an Ambiente (UnDmWebExecucao.h).
#include "data/UnDmWebExecucao.h"
#include "platform/Currency.h"

#include <QString>

// The current schema version, the number of the last upgrade step. A new step is one row at the
// end of the table in UnDmWebPassos.cpp and this number (a static_assert holds them together).
constexpr int VersaoAtualBanco = 42;

namespace atualizacao {

// Runs every step above the stored version.
void atualizarBanco(const Ambiente &ambiente);

// Copies the prices of the state `uf` from Precos into the products whose codquorv matches: Venda
// as it is, the other eight price columns cut to cents, in one transaction (a savepoint inside the
// caller's). Throws platform::DbError when a statement fails.
void atualizarPrecos(const QString &uf);

} // namespace atualizacao

// A money value with everything below one cent cut off toward zero.
platform::Currency TruncaCentavos(platform::Currency value);
