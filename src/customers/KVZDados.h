#pragma once

// The club evenings, without widgets: the list with its totals and its Excel export.

#include "platform/ExcelWriter.h"

#include <QString>

namespace platform {
class MemTable;
}

// Declares the list's fields (the grid's columns and titles) and its seven totals: TotalKVZ,
// TotalConvidados, TotalCLientes, Total_Lucro_Fechado, Total_Pontos_Fechado,
// Total_Lucro_Acesso, Total_Pontos_Acesso.
void DefinirListaKVZ(platform::MemTable &lista);
// Reads every evening into the list, the latest date first (then the higher code). Throws
// platform::DbError.
void LerListaKVZ(platform::MemTable &lista);
// Writes the list as it stands in the grid, every column with its title: profits as money,
// points and counts as numbers, dates as date cells.
platform::ExcelResult ExportarListaKVZ(const platform::MemTable &lista, const QString &path);
