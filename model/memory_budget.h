// The program's one memory budget: what its storage that grows with the city count N or
// the population T takes now, what an operation will add, and the check that comes before
// an operation allocates (runtime/machine_memory.h holds the arithmetic and the machine's
// side).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/tours.h"
#include "runtime/machine_memory.h"

namespace model {

// Sizes in bytes as the program allocates them, each array one block with the allocator's
// bookkeeping; saturating, and 0 for negative counts.
rt::Bytes bytes_da_tabela(std::int64_t n);                     // an (N+1) x (N+1) table
rt::Bytes bytes_das_cidades(std::int64_t n);                   // x and y of N+1 each
rt::Bytes bytes_da_populacao(std::int64_t t, std::int64_t n);  // T+1 rows of N+1
rt::Bytes bytes_da_classificacao(std::int64_t t);              // fitness, ordem, iniordem of T+1
// An array of `elementos` items of `tamanho` bytes (nothing for none).
rt::Bytes bytes_do_vetor(rt::Bytes elementos, rt::Bytes tamanho);

// What opening a file of N cities will hold: the cities and their distance table. The
// stacks of the threads that build the table are address space the system reserves, not
// memory it uses: they are not asked for here, and trabalhadores_que_cabem starts as many
// threads as the limits hold.
rt::Bytes memoria_para_abrir(std::int64_t n);

// What a population holds now (its rows as allocated), and what an array holds now (its
// capacity).
rt::Bytes bytes_de(const Tpopulacao& p);
template <class T>
rt::Bytes bytes_de(const std::vector<T>& v) {
    return bytes_do_vetor(v.capacity(), sizeof(T));
}

// Storage kept only to spare allocations (a solver's spare population): counted by
// memoria_ocupada while it is registered, and released by the first budget check after
// it, since whatever operation asks the budget makes that storage stale. Registered for
// the lifetime of the object.
class Reserva {
public:
    Reserva(std::function<rt::Bytes()> bytes, std::function<void()> liberar);
    ~Reserva();
    Reserva(const Reserva&) = delete;
    Reserva& operator=(const Reserva&) = delete;

private:
    friend rt::Bytes bytes_das_reservas();
    friend void liberar_reservas();
    std::function<rt::Bytes()> bytes_;
    std::function<void()> liberar_;
    Reserva* anterior_ = nullptr;
    Reserva* proxima_ = nullptr;
};
rt::Bytes bytes_das_reservas();
void liberar_reservas();

// What the program holds now, computed from the live objects: every table's block (also
// one that only the distance view keeps alive), the cities, the population, the ranking
// arrays, the best tour and the reserves.
rt::Bytes memoria_ocupada();

// How many of `desejados` threads (the calling one among them) may build a distance table
// now: each further one maps a stack (bytes_da_pilha_do_trabalhador), which must fit in
// the address-space and data limits beside what the process maps and the program's
// margin; at least the calling thread, whatever the limits.
unsigned trabalhadores_que_cabem(unsigned desejados);

// The budget check, before an operation allocates: raises rt::ErroMemoria when holding
// `pedido` more bytes, after the operation has released `liberado` of what it holds, does
// not fit in what the machine can give. The message names `oque` (the count, the
// population asked for), what it needs and what there is. The reserves count as released;
// they are released when the check passes.
void garantir_memoria(rt::Bytes pedido, rt::Bytes liberado, const std::string& oque);

}  // namespace model
