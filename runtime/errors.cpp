#include "runtime/errors.h"

#include <limits>

namespace rt {

void estouro_ponto_flutuante() {
    throw ErroPontoFlutuante("Estouro de ponto flutuante");
}

void garantir_memoria(std::uint64_t elementos, std::uint64_t tamanho, const char* oque) {
    if (tamanho != 0 && elementos > limite_memoria_bytes / tamanho) {
        throw ErroMemoria(std::string("Memória insuficiente para ") + oque);
    }
}

}  // namespace rt
