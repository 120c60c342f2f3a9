// Tours, populations, tour lengths, ranking and the shared solver state.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cities.h"
#include "model/real_table.h"

// A tour: positions 1..N hold a permutation of the cities 1..N; element 0 holds 0 (N in a
// tour an ant has just built, which also repeats its start city at N+1).
using Tindividuo = std::vector<std::int32_t>;

// A population: rows 1..tampopulacao are individuals; row 0 is allocated and no tour.
struct Tpopulacao {
    std::int32_t tampopulacao = 0;
    std::vector<Tindividuo> individuos;
};

// Lengths of a population's closed tours; element 0 is 0.
using Tfitness = std::vector<double>;

// A ranking: element k is the individual with the k-th shortest tour; element 0 is 0.
using Tordem = std::vector<std::int32_t>;

// The ant colony's pheromone table, (N+1) x (N+1); empty until the first ant-colony reset.
using Tferomonio = model::TabelaReal;

extern Tpopulacao populacao;
extern Tfitness fitness;
extern Tordem ordem;
extern Tordem iniordem;
extern Tindividuo melhorindividuo;
extern double melhorfitness;
extern Tferomonio feromonio;

// Closed-tour length of every row 1..entrada.tampopulacao over positions 1..N
// (N = cidades.numerodecidades), summed left to right from 0: each addition is done in
// extended precision and rounded to a double (rt::soma_estendida), so a length can differ
// in its last bit from the plain double sum. A row or a distance table too small for N,
// or a row holding a city number outside 0..N, yields 0 for that row instead of reading
// out of bounds.
Tfitness avaliar_populacao(const Tpopulacao& entrada);
// The same, into an existing array (resized to tampopulacao + 1), allocating nothing when
// it already has that size.
void avaliar_populacao_em(const Tpopulacao& entrada, Tfitness& resultado);

// Exchange sort of fitness[1..T] ascending (T = populacao.tampopulacao), carrying a copy
// of iniordem along; returns that ranking. Strictly-less comparisons, passes until one
// exchanges nothing. T is cut to what both arrays hold.
Tordem sort_populacao(Tfitness& fitness, const Tordem& iniordem);
// The same into an existing ranking array (assigned from iniordem first).
void sort_populacao_em(Tfitness& fitness, const Tordem& iniordem, Tordem& resultado);

// An independent copy of row `pos`; an empty tour for a row that does not exist.
Tindividuo get_individuo(const Tpopulacao& entrada, std::int32_t pos);

// Copies positions 1..N of `individuo` into the existing row `pos`, in place; positions
// that either array lacks, and rows that do not exist, are left alone.
void set_individuo(const Tindividuo& individuo, Tpopulacao& populacao, std::int32_t pos);

// Identity ranking of T+1 elements: element k = k.
Tordem ordem_identidade(std::int32_t tamanho);

// The abstract solver. Both operations raise rt::ErroOperacaoAbstrata unless overridden.
class Talgoritmo {
public:
    virtual ~Talgoritmo() = default;
    // Runs `numdegeracoes` generations or iterations from the state the globals hold.
    virtual void executa_algoritmo(std::int32_t numdegeracoes);
    // Starts afresh from the current cities.
    virtual void resseta_algoritmo();
};
