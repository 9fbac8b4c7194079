#pragma once

// The referral reports without widgets: the referrals of the customers presented in a window of
// days (both days whole), by customer or by the referral's city and situation.

#include "platform/Report.h"

#include <QDate>

#include <optional>

// NomeCliente, cod_cli, dataini, ORDEM, NomeIndicacao, TELEFONE; by customer name, code, ORDEM.
platform::ReportData LerIndicacoes(const QDate &ini, const QDate &fim);
// The same with Celular, Endereco, COD_CID, nome_cid, COD_SIT, desc_sit, Obs, for the referrals
// whose city and situation exist; only city `cidade` and situation `situacao` when given. By
// city, situation, customer and ORDEM.
platform::ReportData LerIndicacoesCidades(const QDate &ini, const QDate &fim, std::optional<int> cidade,
                                          std::optional<int> situacao);

platform::Report LayoutIndicacoes();
platform::Report LayoutIndicacoesCidades();
