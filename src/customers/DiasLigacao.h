#pragma once

// The call days: the schedule register's database work and the rule that says which sale lines
// are due for a call (and a postcard) on a day, shared by the reminders, the calls report, the
// postal-card list and the address labels.

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

// The sale lines due for a call on a day, as one SELECT with a single positional parameter, the
// day (bind LigacoesDoDiaParametros). A line is due when the day minus its sale's date equals a
// DiaLigacao.dia of its product's type; every sale and line counts, delivered or not, where the
// customer, the sale type and the product type exist. A sale counts in its day, whatever time of
// day it stores, so for each schedule row the sales sought are those of the day minus `dia`, a
// range the index on Venda.data finds (computing the difference for every line instead reads the
// whole table).
// Columns: dias, desc_dia, NomePostal, postal (1 when a postcard is due), id_ven, data (the sale's
// day, "YYYY-MM-DD"), tipo,
// desc_tpv, cod_cli, nome, telefone, fonepro, celular, endereco, bairro, cep, cidade, uf, COD_PRO,
// DESC_PRO, QTD, cod_tpr, desc_tpr.
// Use it as a subquery: "SELECT DISTINCT nome, data FROM (" + LigacoesDoDiaSql() + ")".
QString LigacoesDoDiaSql();
QVariantList LigacoesDoDiaParametros(const QDate &dia);

// The schedule register.
struct DiaLigacaoRow {
    int dia = 0;
    int codTpr = 0;
    QString descricao;
    QString postal;
};
// The highest day of the whole schedule + 1 (over every type; 1 for an empty table).
int ProximoDiaLigacao();
std::optional<DiaLigacaoRow> LerDiaLigacao(int dia, int codTpr);
// Writes the row (new or changed) in one transaction; an empty description throws
// std::invalid_argument and writes nothing.
void SalvarDiaLigacao(const DiaLigacaoRow &row);
void ExcluirDiaLigacao(int dia, int codTpr);
