#pragma once

#include "platform/Currency.h"

#include <QList>

// Schema upgrade: brings the database to the current version at every start.
// Each step is one transaction. A step whose guarded main statement finds its change already
// there (or its object missing) is skipped silently; any other failure rolls the step back and
// throws platform::DbError, leaving the file at the version before that step.
void AtualizarBanco();

// The stored schema version: CONFIG.Atualizacao of the first row; 0 when the column, the row or
// the value is missing, or the query fails for any reason.
int LerVersaoBanco();

// The current schema version, the number of the last upgrade step.
constexpr int VersaoAtualBanco = 42;

// Copies the prices of the configured state (DMQ->QrConfig's cod_est) from Precos into the
// products whose codquorv matches: Venda as it is, the other eight price columns cut to cents.
// Needs DMQ. Reports nothing; throws platform::DbError when a statement fails.
void AtualizarPrecosProdutos();

// A money value with everything below one cent cut off toward zero.
platform::Currency TruncaCentavos(platform::Currency value);

// Hooks for the upgrade's tests; the program never sets them.
namespace UpgradeTesting {
// Makes the n-th statement (1-based) that step `step` runs fail with an I/O error; 0 = none.
void failAt(int step, int n);
// Runs no step above `step` (VersaoAtualBanco = all).
void stopAfter(int step);
// Back to no failure and all steps.
void reset();
// Statements run per step by the last AtualizarBanco (index = step; 0 = the version read).
QList<int> statementCounts();
} // namespace UpgradeTesting
