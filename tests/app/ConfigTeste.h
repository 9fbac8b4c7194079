#pragma once

// Rows the configuration and state tests share, on the fixture's upgraded database: two states
// without abbreviation (30 NULL, 31 blank), one of a country that does not exist (40), the
// configuration on state 21 (RS), and product 1 (supplier code "0101", sale price 100,00) with
// prices of RS (111,11) and BA (122,22) in the price list.

#include "data/UnDMQ.h"
#include "platform/Database.h"

inline void prepararConfig()
{
    platform::exec(QStringLiteral("INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES "
                                  "(30, 'Sem Sigla', 1, NULL), (31, 'Outro Sem Sigla', 1, '  ')"));
    platform::exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    platform::exec(QStringLiteral("INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES "
                                  "(40, 'De País Nenhum', 9, 'XX')"));
    platform::exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    platform::exec(QStringLiteral("UPDATE CONFIG SET cod_est = 21, Usar_QC = 1, Valor_Indi_QC = 100000, "
                                  "DiasValidade_QC = 75"));
    platform::exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, Venda) "
                                  "VALUES (1, '0101', 'Shake', 1000000)"));
    platform::exec(QStringLiteral("INSERT INTO Precos (COD_PRO, UF_EST, COD_PAI, Venda) VALUES "
                                  "('0101', 'RS', 1, 1111100), ('0101', 'BA', 1, 1222200)"));
    DMQ->QrConfig.open();
}

// The sale price of product 1, in ten-thousandths.
inline qlonglong precoVendaProduto()
{
    return platform::scalar(QStringLiteral("SELECT Venda FROM Produtos WHERE Cod_pro = 1")).toLongLong();
}
