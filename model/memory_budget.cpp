/*
 * Sizes the program's storage the way the allocator hands it out: each array is one block plus
 * fixed bookkeeping, added with saturating rt arithmetic. memoria_ocupada adds the live tables,
 * the global arrays and every registered Reserva. garantir_memoria weighs that total and the
 * request against the machine, and releases the reserves only when the check passes. Reserves form
 * a doubly linked list headed by primeira_reserva: each is pushed on construction and unlinked on
 * destruction.
 */
#include "model/memory_budget.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "model/cities.h"
#include "model/distances.h"
#include "model/real_table.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"

namespace model {

namespace {

// The allocator's bookkeeping and alignment for each block it hands out.
constexpr rt::Bytes sobrecarga_do_bloco = 16;

// Clamps negative counts to zero so they cannot wrap into a huge unsigned size.
rt::Bytes contagem(std::int64_t n) { return n < 0 ? 0 : static_cast<rt::Bytes>(n); }

// Head of the reserve list; the newest Reserva comes first.
Reserva* primeira_reserva = nullptr;

}  // namespace

rt::Bytes bytes_do_vetor(rt::Bytes elementos, rt::Bytes tamanho) {
    if (elementos == 0) return 0;
    return rt::somar_bytes(rt::multiplicar_bytes(elementos, tamanho), sobrecarga_do_bloco);
}

rt::Bytes bytes_da_tabela(std::int64_t n) {
    // Indexing from 1 needs N+1 rows of N+1, so n = 3 asks for a 4 x 4 block.
    return n < 0 ? 0 : TabelaReal::bytes_do_bloco(static_cast<std::int64_t>(contagem(n)) + 1);
}

rt::Bytes bytes_das_cidades(std::int64_t n) {
    if (n < 0) return 0;
    // Two separate blocks of N+1 int32, one for x and one for y: n = 9 gives 2 x (40 + 16) = 112.
    return rt::multiplicar_bytes(2, bytes_do_vetor(contagem(n) + 1, sizeof(std::int32_t)));
}

rt::Bytes bytes_da_populacao(std::int64_t t, std::int64_t n) {
    if (t < 0 || n < 0) return 0;
    const rt::Bytes linhas = contagem(t) + 1;
    const rt::Bytes linha = bytes_do_vetor(contagem(n) + 1, sizeof(std::int32_t));
    // The outer array of T+1 row objects, plus each row's own block of N+1 int32.
    return rt::somar_bytes(bytes_do_vetor(linhas, sizeof(Tindividuo)), rt::multiplicar_bytes(linhas, linha));
}

rt::Bytes bytes_da_classificacao(std::int64_t t) {
    if (t < 0) return 0;
    const rt::Bytes entradas = contagem(t) + 1;
    return rt::somar_bytes(bytes_do_vetor(entradas, sizeof(double)),
                           rt::multiplicar_bytes(2, bytes_do_vetor(entradas, sizeof(std::int32_t))));
}

rt::Bytes memoria_para_abrir(std::int64_t n) { return rt::somar_bytes(bytes_das_cidades(n), bytes_da_tabela(n)); }

rt::Bytes bytes_de(const Tpopulacao& p) {
    rt::Bytes total = bytes_de(p.individuos);
    // Counts capacity, not size, for the outer array and for each row, so spare capacity counts as
    // held.
    for (const Tindividuo& linha : p.individuos) total = rt::somar_bytes(total, bytes_de(linha));
    return total;
}

Reserva::Reserva(std::function<rt::Bytes()> bytes, std::function<void()> liberar)
    : bytes_(std::move(bytes)), liberar_(std::move(liberar)), proxima_(primeira_reserva) {
    // The old head points back here, so the destructor can unlink in constant time.
    if (proxima_ != nullptr) proxima_->anterior_ = this;
    primeira_reserva = this;
}

Reserva::~Reserva() {
    if (anterior_ != nullptr) anterior_->proxima_ = proxima_;
    if (proxima_ != nullptr) proxima_->anterior_ = anterior_;
    // Only the head has no predecessor, so the head pointer moves on when the head itself leaves.
    if (primeira_reserva == this) primeira_reserva = proxima_;
}

rt::Bytes bytes_das_reservas() {
    rt::Bytes total = 0;
    for (const Reserva* r = primeira_reserva; r != nullptr; r = r->proxima_)
        total = rt::somar_bytes(total, r->bytes_());
    return total;
}

void liberar_reservas() {
    for (Reserva* r = primeira_reserva; r != nullptr; r = r->proxima_) r->liberar_();
}

rt::Bytes memoria_ocupada() {
    rt::Bytes total = TabelaReal::bytes_em_uso();
    for (const rt::Bytes parte :
         {bytes_de(cidades.x), bytes_de(cidades.y), bytes_de(populacao), bytes_de(fitness), bytes_de(ordem),
          bytes_de(iniordem), bytes_de(melhorindividuo), bytes_das_reservas()}) {
        total = rt::somar_bytes(total, parte);
    }
    return total;
}

unsigned trabalhadores_que_cabem(unsigned desejados) {
    // Asking for zero or one thread still runs on the calling thread.
    if (desejados <= 1) return 1;
    const rt::Bytes sobra = rt::enderecos_disponiveis_para(memoria_ocupada(), 0, rt::memoria_da_maquina());
    const rt::Bytes pilhas = sobra / bytes_da_pilha_do_trabalhador();
    // The calling thread needs no new stack, so only the other desejados - 1 are capped: 8 wanted
    // with room for 3 stacks gives 4.
    return 1 + static_cast<unsigned>(std::min<rt::Bytes>(desejados - 1, pilhas));
}

void garantir_memoria(rt::Bytes pedido, rt::Bytes liberado, const std::string& oque) {
    const rt::Bytes ocupado = memoria_ocupada();
    // Reserves count as freeable because a passing check releases them.
    const rt::Bytes liberavel = rt::somar_bytes(liberado, bytes_das_reservas());
    const rt::MemoriaDaMaquina maquina = rt::memoria_da_maquina();
    if (!rt::cabe_na_memoria(ocupado, liberavel, pedido, maquina)) {
        throw rt::ErroMemoria(
            "Memória insuficiente para " + oque + ": seriam necessários " + rt::texto_de_bytes(pedido) + ", e há " +
            rt::texto_de_bytes(rt::memoria_disponivel_para(ocupado, liberavel, maquina)) + " disponíveis");
    }
    // Runs only after the check passes, so a refused operation keeps its spare storage.
    liberar_reservas();
}

}  // namespace model
