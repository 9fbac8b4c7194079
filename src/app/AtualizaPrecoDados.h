#pragma once

#include "platform/Currency.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class MemTable;
}

// The proportional price update: the four prices of every product raised in the proportion of
// a reference product's new prices.

// The four columns it changes, in the dialog's order: "$ Final", "$ 25%", "$ 42%", "$ 50%".
constexpr int kNumPrecosProporcionais = 4;
using PrecosProporcionais = std::array<std::optional<platform::Currency>, kNumPrecosProporcionais>;

struct ProdutoReferencia {
    int codigo = 0;
    QString descricao; // trimmed
    PrecosProporcionais precos;
};

// The product with that code, or nothing.
std::optional<ProdutoReferencia> LerProdutoReferencia(int codigo);

// Declares the preview's fields: cod_pro, desc_pro (read-only) and the four prices final, v25,
// v42, v50 (Currency, editable, empty allowed).
void PrepararPrevia(platform::MemTable &previa);
// Fills the preview with every product's stored prices, in description order.
void ListarProdutos(platform::MemTable &previa);

// The proportion of each column: the reference's old and new price; the index of the first
// column whose old price is empty or 0 when there is one.
struct Fatores {
    int referencia = 0; // the reference product's code
    std::array<platform::Currency, kNumPrecosProporcionais> antigo;
    std::array<platform::Currency, kNumPrecosProporcionais> novo;
    int semPrecoAnterior = -1;
};
Fatores CalcularFatores(const ProdutoReferencia &referencia,
                        const std::array<platform::Currency, kNumPrecosProporcionais> &novos);

// The new prices of every row: the reference product gets exactly the prices typed; every other
// product old × new ÷ old of the reference, exact and rounded once, the final price to whole
// units and the others to cents (half away from zero); an empty price stays empty. Gives the
// description of a product whose new price would not fit (empty when all did); that row keeps
// its prices.
QString VisualizarAtualizacao(platform::MemTable &previa, const Fatores &fatores);

// Writes the preview's four prices into the products, in one transaction (an empty price is
// stored empty); rows whose product is gone are skipped. Throws platform::DbError.
void SalvarPrecosProporcionais(const platform::MemTable &previa);
