#pragma once

// Ten years of a busy distributor, for benchmarks: a database file filled with customers,
// referrals, team, products, sales with their lines, purchases, cheques and income entries.
//
//   #include "BusyDistributor.h"                  // every bench links quorvanta_benchdata
//   TempProgramFolder folder;                     // holds a fresh base-form QuorvRV.qvd
//   BusyDistributor::fill(folder.databasePath()); // the base-form tables, version 0
//   DMQ = new TDMQ; DMQ->DataModuleCreate();      // upgrades it to the current version
//   BusyDistributor::fillCurrent(folder.databasePath()); // measurements, credits, slips, expenses
//
// or from the shell: build/bench/busy-distributor FILE [--current] (FILE: a copy of the base
// form, e.g. build/db/QuorvRV-base.qvd copied; --current also upgrades and fills the step tables).
// The data is the same on every run (fixed seed); the figures below are the defaults.

#include <QString>

namespace BusyDistributor {

struct Scale {
    int customers = 20000;
    int sales = 200000;
    int linesPerSale = 3; // distinct products per sale: 600,000 lines
    int products = 300;
    int years = 10; // sales from 1 January of (2025 - years) to 31 December 2024
    int team = 150; // team members; the first five are the distributor's own recruits
    unsigned seed = 20240101;
};

// Fills the base-form tables of the file (at version 0, or any later version: it writes only
// base columns). Throws std::runtime_error with SQLite's message.
void fill(const QString &databasePath, const Scale &scale = {});

// On a file at the current version already holding fill()'s data: body measurements (3 per
// customer), photo rows, credits of the direct sales, collection slips, expenses, the state
// price list (every product in every state), and one sale in a hundred (id_ven a multiple of 100)
// undelivered, its lines planned over the first half of 2025 (every other line delivered on its
// sale date, as the upgrade leaves them).
void fillCurrent(const QString &databasePath, const Scale &scale = {});

} // namespace BusyDistributor
