#pragma once

// Schema upgrade: brings the database to the current version at every start. What it guarantees:
//  1. The version is CONFIG.Atualizacao (LerVersaoBanco). It is read once per start, and every
//     step numbered above it runs, in order, up to VersaoAtualBanco; at the current version a
//     start runs that one query and nothing else.
//  2. Each step is one transaction: its statements and the write of its number into
//     CONFIG.Atualizacao commit together or not at all.
//  3. A step whose guarded main statement fails with SQLite's plain SQLITE_ERROR (its change is
//     already there, or its object missing) is rolled back and skipped silently; its number is
//     not written. Steps 27 and 42 drop only the main statement's work and still write theirs;
//     step 29 has no guard.
//  4. Any other failure (read-only, locked, busy, full or damaged file, an unguarded statement)
//     rolls the step back and throws platform::DbError: the file stays as the step found it, at
//     the version before it (the steps before stay committed), and the next start runs it again.
//  5. A step that rebuilds a table runs with foreign-key enforcement off around its transaction
//     (no cascade fires), checks the foreign keys of the table and of the tables that refer to it
//     before it commits, and leaves enforcement on whatever happens.
//  6. Seed rows are bound as parameters; nothing of ours (collation, function) enters the stored
//     schema.
//  7. Steps 30 to 33 and 35 to 39 open the data module's configuration row (30 to 33 and 35 then
//     copy the prices of its state): without a data module they fail and the start stops.
// The runner (UnDmWebExecucao), the steps table (UnDmWebPassos) and the seed rows (UnDmWebCarga)
// know nothing of the data module: TDMQ::AbrirBanco runs them with DMQ's configuration row.
// VersaoAtualBanco, TruncaCentavos, LerVersaoBanco and the tests' UpgradeTesting hooks come from
// there through this header.
#include "data/UnDmWebPassos.h"

// The upgrade on DMQ's database and configuration row (see above).
void AtualizarBanco();

// Copies the prices of the configured state (DMQ->QrConfig's cod_est) from Precos into the
// products whose codquorv matches: Venda as it is, the other eight price columns cut to cents.
// Needs DMQ. Reports nothing; throws platform::DbError when a statement fails.
void AtualizarPrecosProdutos();
