#pragma once

// The expense, cheque and slip reports and the customer credit without widgets: the rows each
// one reads and its layouts. Date windows are half-open ranges on the stored ISO text (the first
// day up to the day after the last), so both days count whole and the date indexes serve.

#include "platform/Report.h"

#include <QDate>
#include <QString>

// Expenses from `ini` to `fim` summed by the texts of group, description and origin (and, with
// `porDia`, by day): Valor, Grupo, [data,] desc_his, desc_ori; by group, description[, day].
platform::ReportData LerDespesas(const QDate &ini, const QDate &fim, bool porDia);
// Cheques due from `ini` to `fim`, with or without a customer: NomeCli, Banco, Agencia, Conta,
// Cheque, Emissao, Vencimento, Mes (month number), Valor, NomeCorrentista; by due date and holder.
platform::ReportData LerCheques(const QDate &ini, const QDate &fim);
// Collection slips due from `ini` to `fim`, of every status: Conta, NomeCli, Emissao,
// Vencimento, Mes, Valor, NN, Acrescimo; by due date and customer.
platform::ReportData LerBoletos(const QDate &ini, const QDate &fim);

// Every column of the valid credits (dated on or after InicioValidadeQuorvaCash() with a
// remaining value above 0) with the customer's Nome_cli, telefone, celular and DataVencimento;
// by customer name, customer code and credit number, newest first.
platform::ReportData LerQuorvaCashValidos();
// Every credit row of the customer, valid, expired and spent alike, with a blank Nome_cli and
// DataVencimento; newest first.
platform::ReportData LerExtratoQuorvaCash(int codCli);

// Names of the elements the forms show or hide.
inline const char *const kOrigem = "desc_ori";

platform::Report LayoutDespesas(bool porDia);
platform::Report LayoutCheques();
platform::Report LayoutBoletos();
platform::Report LayoutQuorvaCashValidos();
