/*
 * Supplies the fixed rows that seed new tables, as constant arrays private to this unit and
 * published as spans that carry their own length, so adding a row needs no count changed. Some
 * tables are tied by position rather than by a key: a history row names its group by place, the
 * new male G weights pair with the male rows by index, and a state's code is its place. Reordering
 * those changes what the numbers mean.
 */
#include "data/UnDmWebCarga.h"

// The rows as the program first shipped them, texts exactly as written there (trailing blanks,
// accents and quotes included).
namespace atualizacao::carga {

namespace {
// clang-format off

// Women ('M'): frames G, M, P.
const PesoIdeal kPesoMulher[] = {
    {"1.47", "1.40", "1.48", 47, 54, 44, 49, 42, 45}, {"1.50", "1.49", "1.51", 48, 56, 45, 50, 43, 46},
    {"1.52", "1.52", "1.53", 50, 58, 46, 51, 44, 47}, {"1.55", "1.54", "1.56", 51, 59, 47, 53, 45, 49},
    {"1.57", "1.57", "1.58", 52, 60, 49, 54, 46, 50}, {"1.60", "1.59", "1.61", 54, 61, 50, 56, 48, 51},
    {"1.62", "1.62", "1.63", 55, 63, 51, 57, 49, 53}, {"1.65", "1.64", "1.66", 57, 65, 53, 59, 51, 54},
    {"1.68", "1.67", "1.69", 58, 66, 55, 61, 52, 56}, {"1.70", "1.70", "1.71", 60, 68, 56, 63, 54, 58},
    {"1.73", "1.72", "1.74", 62, 70, 58, 65, 56, 60}, {"1.75", "1.75", "1.76", 64, 72, 60, 67, 57, 61},
    {"1.78", "1.77", "1.79", 66, 74, 62, 69, 59, 64}, {"1.80", "1.80", "1.82", 67, 76, 64, 71, 61, 66},
    {"1.83", "1.83", "2.00", 70, 79, 66, 72, 63, 67},
};

// Men ('H'): frames G, M, P as first shipped.
const PesoIdeal kPesoHomem[] = {
    {"1.57", "1.50", "1.58", 54, 59, 54, 59, 51, 55}, {"1.60", "1.59", "1.61", 55, 60, 55, 60, 52, 56},
    {"1.62", "1.62", "1.63", 56, 62, 56, 62, 54, 57}, {"1.65", "1.64", "1.66", 58, 63, 58, 63, 55, 59},
    {"1.68", "1.67", "1.68", 59, 65, 59, 65, 56, 60}, {"1.70", "1.69", "1.71", 61, 67, 61, 67, 58, 62},
    {"1.73", "1.72", "1.74", 63, 69, 63, 69, 60, 64}, {"1.75", "1.75", "1.76", 65, 71, 65, 71, 62, 66},
    {"1.78", "1.77", "1.79", 66, 73, 66, 73, 64, 68}, {"1.80", "1.80", "1.81", 68, 75, 68, 75, 66, 70},
    {"1.83", "1.82", "1.83", 70, 77, 70, 77, 67, 72}, {"1.85", "1.84", "1.86", 72, 80, 72, 80, 69, 74},
    {"1.88", "1.87", "1.89", 74, 82, 74, 82, 71, 76}, {"1.90", "1.90", "1.91", 76, 84, 76, 84, 73, 78},
    {"1.93", "1.92", "2.00", 78, 86, 78, 86, 75, 80},
};

// The large male frame that replaced the first one (1.90 m holds 88 to 91 kg as shipped).
const int kPesoHomemGNovo[][2] = {
    {57, 64}, {59, 66}, {60, 67}, {61, 69}, {63, 71}, {65, 73}, {67, 75}, {69, 77},
    {71, 79}, {72, 81}, {75, 84}, {76, 86}, {79, 88}, {88, 91}, {83, 93},
};

// Numbered from 1 by place, so Moradia is 1 and Outras Receitas is 11; a name added anywhere but
// at the end would shift groups used in kHistorico.
const char *const kGrupoHis[] = {
    "Moradia", "Alimentação", "Apresentação Pessoal", "Transporte", "Educação", "Lazer",
    "Saúde", "Presente", "Doação", "Financeiros", "Outras Receitas",
};

// The row {2, "Padaria / Lanches"} belongs to Alimentação, the second group. The apostrophes in
// the Diversão text need no escaping because the rows are bound as parameters.
const Historico kHistorico[] = {
    {1, "Aluguel ou Prestação"}, {1, "Condomínio"}, {1, "Seguro"}, {1, "Água"}, {1, "Luz"},
    {1, "Telefone"}, {1, "Gás"}, {1, "Empregada / Prest. De Serviço"},
    {1, "Reforma / Pintura / Manutenção / ETC"},
    {2, "Supermercado - Mat. De Limpeza"}, {2, "Supermercado - Alimentação"},
    {2, "Padaria / Lanches"}, {2, "Nutrição Interna QVT"}, {2, "Nutrição Externa QVT"},
    {3, "Roupas"}, {3, "Calçados"}, {3, "Cabeleireiro / Manicuri / Estética"},
    {4, "Combustível"}, {4, "Mecânica"}, {4, "Revisões"}, {4, "Passagens"}, {4, "Taxis"},
    {4, "IPVA / Seg. Obrig."}, {4, "Seguros"},
    {5, "Mensalidades"}, {5, "Cursos"},
    {6, "Viagens"}, {6, "Filmes"}, {6, "Livros"}, {6, "Restaurantes / Bares"},
    {6, "Diversão - 'Bailes, Festas, Etc'"},
    {7, "Plano de Saúde"}, {7, "Consultas"}, {7, "Medicamentos"}, {7, "Hospitais"},
    {7, "Exames"}, {7, "Dentista"},
    {8, "Para sí"}, {8, "Para os Outros"},
    {9, "Dízimo"}, {9, "Doações "},
    {10, "Desp. Bancárias"}, {10, "Juros / Encargos"},
    {11, "Sistema Mensal"}, {11, "Treinamentos Corporativos"}, {11, "Transporte / Locomoção "},
    {11, "Despesas de Viagem (Tour)"}, {11, "Telefone Fixo"}, {11, "Celular"},
    {11, "Computador / Internet"}, {11, "Material de Apoio (Ferramentas de Trabalho)"},
    {11, "Desp. Administrativa (Xerox, Livraria, Correio)"}, {11, "Confraternizações"},
    {11, "Divulgação"},
};

// Read {8, 12, 3, 3} as 8 to 12 kg, three months to lose it and three to keep it; only the first
// two rows give the two phases different lengths.
const int kPdoUso[][4] = {
    {1, 4, 1, 2}, {5, 7, 2, 3}, {8, 12, 3, 3}, {13, 16, 4, 4}, {17, 22, 5, 5}, {23, 28, 6, 6},
    {29, 34, 7, 7}, {35, 40, 8, 8}, {41, 59, 9, 9}, {51, 63, 10, 10}, {64, 78, 11, 11},
    {78, 90, 12, 12},
};

// Each fim is the next row's ini, which leaves no gap for fractions: 24.9 lies between 20 and 25.
// Exactly 25 touches two rows, so a lookup has to pick one side.
const Imc kImc[] = {
    {0, 10, "Desnutrição III"}, {10, 15, "Desnutrição II"}, {15, 20, "Desnutrição I"},
    {20, 25, "Nível de Saúde"}, {25, 30, "Sobrepeso"}, {30, 35, "Obesidade I"},
    {35, 100, "Obesidade II"},
};

// Day 1 has no postcard, so code that reads these rows needs to test postal for nullptr before
// making text of it.
const Dia kDiasNutricaoExterna[] = {
    {1, "Você usou os produtos? Qual a sensação?", nullptr},
    {7, "Você está gostando dos produtos?", "20, 30, 40, 50 ... Não importa qual é a sua idade."},
    {30, "Como esta o estoque de produtos?", "Cada ruga conta uma história."},
    {60, "Algum dos seus produtos esta no fim?", "Qual é a sua velocidade de envelhecimento?"},
    {90, "Postal NE 4", "Bem-estar. Isso tudo que eu preciso."},
    {120, "Postal NE 5", "Qual é a sua forma?"},
    {150, "Postal NE 6", "Como vai a saúde da sua pele?"},
    {180, "Postal NE 7", "Será que eles pensam que o meu estômago é um lixo?"},
};

// Here desc is the nullptr, because the days already exist; dia tells which one takes the postal
// text.
const Dia kPostaisNutricaoInterna[] = {
    {28, nullptr, "Qual é a sua forma?"},
    {60, nullptr, "Bem-estar. Isso tudo que eu preciso"},
    {90, nullptr, "Qual é a sua velocidade de envelhecimento?"},
    {120, nullptr, "Como vai a saúde da sua pele"},
};

// With codes taken from the order, Acre is 1 and São Paulo 25. The configured state's prices are
// chosen by cod_est, so moving a row would point that code at another state.
const Estado kEstados[] = {
    {"Acre", "AC"}, {"Alagoas", "AL"}, {"Amapá", "AP"}, {"Amazonas", "AM"}, {"Bahia", "BA"},
    {"Ceará", "CE"}, {"Distrito Federal", "DF"}, {"Espírito Santo", "ES"}, {"Goias", "GO"},
    {"Maranhão", "MA"}, {"Mato Grosso", "MT"}, {"Mato Grosso do Sul", "MS"},
    {"Minas Gerais", "MG"}, {"Pará", "PA"}, {"Paraíba", "PB"}, {"Paraná", "PR"},
    {"Pernambuco", "PE"}, {"Piauí", "PI"}, {"Rio de Janeiro", "RJ"},
    {"Rio Grande do Norte", "RN"}, {"Rio Grande do Sul", "RS"}, {"Rondônia", "RO"},
    {"Roraima", "RR"}, {"Santa Catarina", "SC"}, {"São Paulo", "SP"}, {"Sergipe", "SE"},
    {"Tocantins", "TO"},
};

// These codes are written out, 5 to 9, so the order is free; each campo repeats the percentage of
// its desc, as V35 does for 35%.
const TipoVenda kTiposVenda[] = {
    {5, "Consultor Sénior (30%)", "V30"}, {6, "Consultor Sénior (35%)", "V35"},
    {7, "Consultor Sénior (38%)", "V38"}, {8, "Consultor Sénior (40%)", "V40"},
    {9, "Consultor Sénior (41%)", "V41"},
};
// clang-format on

} // namespace

// The header's extern declarations give these const objects external linkage; without that include
// they would be private to this unit and other units could not link to them.
const std::span<const PesoIdeal> pesoMulher = kPesoMulher;
const std::span<const PesoIdeal> pesoHomem = kPesoHomem;
// Matches pesoHomem index by index, 15 rows each: {57, 64} replaces the 54 to 59 of the 1.57 m
// row. A row added to one needs a partner in the other.
const std::span<const int[2]> pesoHomemGNovo = kPesoHomemGNovo;
const std::span<const char *const> gruposHistorico = kGrupoHis;
const std::span<const Historico> historicos = kHistorico;
const std::span<const int[4]> pdoUso = kPdoUso;
const std::span<const Imc> imc = kImc;
const std::span<const Dia> diasNutricaoExterna = kDiasNutricaoExterna;
const std::span<const Dia> postaisNutricaoInterna = kPostaisNutricaoInterna;
const std::span<const Estado> estados = kEstados;
const std::span<const TipoVenda> tiposVenda = kTiposVenda;

} // namespace atualizacao::carga
