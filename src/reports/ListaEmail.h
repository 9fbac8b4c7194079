#pragma once

// The customers' e-mail addresses without widgets: the list for a message's recipients and the
// name and address grid of customers or team members with its workbook.

#include "platform/ExcelWriter.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The distinct stored addresses of the customers (case ignored, before trimming), each trimmed,
// the empty ones left out, joined by " ; "; nothing when there is no customer at all.
std::optional<QString> ListarEmails();

// Names and addresses of the customers, or of the team members, by name then code; with
// `somenteComEmail` only those with a non-blank address, blank meaning what ListarEmails skips
// (platform::trimBlanks: spaces, tabs, line breaks). One row is {nome, email}.
QList<QVariantList> LerListaEmail(bool distribuidores, bool somenteComEmail);

// The workbook of a list: the export date, the titles "Nome " and "E-mail", then the rows.
platform::ExcelResult ExportarListaEmail(const QString &path, const QList<QVariantList> &rows);
