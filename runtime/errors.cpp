#include "runtime/errors.h"

namespace rt {

void estouro_ponto_flutuante() {
    throw ErroPontoFlutuante("Estouro de ponto flutuante");
}

}  // namespace rt
