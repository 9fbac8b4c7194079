#pragma once

#include "data/LeitorJet.h"

#include <functional>
#include <memory>

// The supplier's price database: download, import of new products, the local copy of the price
// list and the apply of the configured state's prices.

// The whole run, with its own messages: the download beside the local file, then both tables
// read into memory through the Jet reader and the file closed; only a file so read replaces the
// local one (a web page, a damaged or cut file leave the last good one). Then one transaction:
// new products, the local Precos, the apply. The run date is written and "Atualização de
// PREÇOS Concluída." shown only after the commit. Needs DMQ.
void BaixarPrecos();
// Downloads the price file to ArquivoPrecosBaixado() (complete, or not at all); on failure the
// warning with the reason.
bool BaixarArquivoPrecos();
// Where the download lands before it is read: the local price file's name + ".novo".
QString ArquivoPrecosBaixado();
// The supplier's two tables, read whole.
struct TabelasPreco {
    TabelaJet produtos;
    TabelaJet precos;
};
// Reads both tables of the source; throws ErroJet when one is missing or unreadable.
TabelasPreco LerTabelasPreco(FontePrecos &fonte);
// Checks both tables and writes them in the caller's transaction (or one of its own). Throws
// ErroJet with the reason when a column is missing, a code is empty or longer than five
// characters, or a price is no number; nothing is written then.
void ImportarPrecos(const TabelasPreco &tabelas);
// Appends the catalogue's products of country 1 whose code no local product has (one product
// per code; codes trimmed). Part of ImportarPrecos.
void ImportarProdutos(const TabelaJet &produtos);
// The next local product code: the highest + 1, 1 for an empty table.
int ProximoCodigoProduto();

namespace PrecosTesting {
// Replaces the Jet reader that BaixarPrecos opens on the downloaded file; nullptr: the reader.
void setFonte(std::function<std::unique_ptr<FontePrecos>(const QString &arquivo)> abrir);
} // namespace PrecosTesting
