#pragma once

// The seed rows that the upgrade steps write into the tables they create.
#include <span>

namespace atualizacao::carga {

// PesoIdeal of one height: heights as metre texts, weights in kilograms for frames G, M and P.
struct PesoIdeal {
    const char *altura, *ini, *fim;
    int g1, g2, m1, m2, p1, p2;
};

struct Historico {
    int grupo; // COD_GRU: 1-based place in gruposHistorico
    const char *desc;
};

struct Imc {
    int ini, fim;
    const char *desc;
};

struct Dia {
    int dia;
    const char *desc;
    const char *postal; // nullptr: none
};

struct Estado {
    const char *nome, *uf;
};

struct TipoVenda {
    int cod;
    const char *desc, *campo;
};

extern const std::span<const PesoIdeal> pesoMulher;  // 'M'
extern const std::span<const PesoIdeal> pesoHomem;   // 'H', as first shipped
extern const std::span<const int[2]> pesoHomemGNovo; // 'H' frame G that replaced it, row by row
extern const std::span<const char *const> gruposHistorico;
extern const std::span<const Historico> historicos;
extern const std::span<const int[4]> pdoUso; // Kgi, Kgf, MesesPerder, MesesManter
extern const std::span<const Imc> imc;
extern const std::span<const Dia> diasNutricaoExterna;    // cod_tpr 2
extern const std::span<const Dia> postaisNutricaoInterna; // cod_tpr 1: postcards of the existing days
extern const std::span<const Estado> estados;             // cod_est 1.. in this order
extern const std::span<const TipoVenda> tiposVenda;

} // namespace atualizacao::carga
