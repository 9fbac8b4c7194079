#pragma once

// The customer, anniversary, contract-anniversary, team and call lists without widgets: the
// rows each report reads (also counted by the main window's reminders) and the layouts.

#include "platform/Report.h"
#include "reports/RelatorioComum.h"

#include <QDate>

#include <optional>

// Every customer: Codigo, Nome, Fone, EMail, by name.
platform::ReportData LerClientesGeral();

// Birthdays of customers and of team members and customers' wedding anniversaries, as one set
// union with the columns Codigo, Nome, Fone, Comercial, celular, conjuge, EMail, Anos, Mes, Dia,
// aniver and Tipo ("Aniversários de Nascimento", "Aniversários de Nascimento - Cadastrados",
// "Aniversários de Casamento"). Only filled dates; with `dia`, only those on its day and month in
// any year. Anos is today's year minus the date's year. Ordered by Mes, Dia, Tipo, Nome.
platform::ReportData LerAniversarios(const std::optional<QDate> &dia);
// The rows LerAniversarios(dia) gives, counted (the birthday reminder).
int ContarAniversarios(const QDate &dia);

// Team members' contract anniversaries (dataapre): Codigo, Nome (right-trimmed), Fone, EMail,
// Anos, Mes, Dia, aniver, Tipo "Aniversários de Contrato", ordered by Mes, Dia, Nome. With `dia`,
// those on its day and month whose contract is not of `dia`'s own year, as the reminder counts.
platform::ReportData LerAniversariosContrato(const std::optional<QDate> &dia);
int ContarAniversariosContrato(const QDate &dia);

// Every team member with sponsors and supervisor, by name.
platform::ReportData LerEquipe();

// The sale lines due for a follow-up call on `dia` (the one call-day rule of
// customers/DiasLigacao.h), ordered by days since the sale, customer name, customer code, sale
// type, product type and product: a customer is one group even beside a namesake.
platform::ReportData LerLigacoes(const QDate &dia);
// Customers and sale dates with a call due on `dia` (the calls reminder): namesakes count apart.
int ContarLigacoes(const QDate &dia);

// The call-day lines with a postcard due on `dia`, with Endereco, the customer's address line;
// ordered by days, product type, customer name and code, sale type and product.
platform::ReportData LerPostais(const QDate &dia);
// The postcards LerPostais(dia) prints: one per day, product type and customer.
int ContarPostais(const QDate &dia);

platform::Report LayoutClientesGeral();
platform::Report LayoutAniversarios();
platform::Report LayoutAniversariosContrato();
platform::Report LayoutEquipe();
// The calls of one day: title and distributor in the page header, groups of days since the
// sale (a page each), customer (by code) and sale type (kept together).
platform::Report LayoutLigacoes(const QDate &dia);
platform::Report LayoutPostais(const QDate &dia);
