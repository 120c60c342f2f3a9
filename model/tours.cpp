#include "model/tours.h"

#include <algorithm>
#include <utility>

#include "runtime/errors.h"

Tpopulacao populacao;
Tfitness fitness;
Tordem ordem;
Tordem iniordem;
Tindividuo melhorindividuo;
double melhorfitness = 0.0;
Tferomonio feromonio;

void avaliar_populacao_em(const Tpopulacao& entrada, Tfitness& resultado) {
    const std::int32_t t = entrada.tampopulacao < 0 ? 0 : entrada.tampopulacao;
    resultado.assign(static_cast<std::size_t>(t) + 1, 0.0);
    const std::int32_t n = cidades.numerodecidades;
    if (n < 1 || distancias.linhas() < n + 1) return;
    const std::int32_t linhas = std::min<std::int32_t>(t, static_cast<std::int32_t>(entrada.individuos.size()) - 1);
    const int largura = distancias.linhas();
    const double* d = std::as_const(distancias).dados();  // a read: never a copy of a shared table
    for (std::int32_t k = 1; k <= linhas; ++k) {
        const Tindividuo& rota = entrada.individuos[static_cast<std::size_t>(k)];
        if (rota.size() < static_cast<std::size_t>(n) + 1) continue;
        const std::int32_t* p = rota.data();
        // City numbers outside 0..N (never produced by the solvers) give the row length 0.
        const auto fora = [n](std::int32_t c) { return static_cast<std::uint32_t>(c) > static_cast<std::uint32_t>(n); };
        if (fora(p[1])) continue;
        double soma = 0.0;
        bool valida = true;
        for (std::int32_t i = 1; i < n; ++i) {
            if (fora(p[i + 1])) {
                valida = false;
                break;
            }
            soma += d[static_cast<std::size_t>(p[i]) * largura + p[i + 1]];
        }
        if (!valida) continue;
        soma += d[static_cast<std::size_t>(p[n]) * largura + p[1]];
        resultado[static_cast<std::size_t>(k)] = soma;
    }
}

Tfitness avaliar_populacao(const Tpopulacao& entrada) {
    Tfitness resultado;
    avaliar_populacao_em(entrada, resultado);
    return resultado;
}

void sort_populacao_em(Tfitness& fitness, const Tordem& iniordem, Tordem& resultado) {
    resultado = iniordem;
    std::int32_t t = populacao.tampopulacao;
    t = std::min<std::int32_t>(t, static_cast<std::int32_t>(fitness.size()) - 1);
    t = std::min<std::int32_t>(t, static_cast<std::int32_t>(resultado.size()) - 1);
    double* f = fitness.data();
    std::int32_t* r = resultado.data();
    // One pass gives the result of passes-until-no-exchange: once step i is done no later
    // element is less than element i (and later steps only move elements above i), so a
    // second pass never exchanges. Element i is held in a register while j runs; an
    // exchange leaves the held value at j and takes element j, as exchanging the two does.
    for (std::int32_t i = 1; i <= t; ++i) {
        double menor = f[i];
        std::int32_t individuo = r[i];
        for (std::int32_t j = i + 1; j <= t; ++j) {
            if (f[j] < menor) {
                std::swap(menor, f[j]);
                std::swap(individuo, r[j]);
            }
        }
        f[i] = menor;
        r[i] = individuo;
    }
}

Tordem sort_populacao(Tfitness& fitness, const Tordem& iniordem) {
    Tordem resultado;
    sort_populacao_em(fitness, iniordem, resultado);
    return resultado;
}

Tindividuo get_individuo(const Tpopulacao& entrada, std::int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= entrada.individuos.size()) return {};
    return entrada.individuos[static_cast<std::size_t>(pos)];
}

void set_individuo(const Tindividuo& individuo, Tpopulacao& populacao, std::int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= populacao.individuos.size()) return;
    Tindividuo& linha = populacao.individuos[static_cast<std::size_t>(pos)];
    const std::size_t fim = std::min<std::size_t>(
        {static_cast<std::size_t>(std::max<std::int32_t>(cidades.numerodecidades, 0)) + 1, linha.size(), individuo.size()});
    for (std::size_t k = 1; k < fim; ++k) linha[k] = individuo[k];
}

Tordem ordem_identidade(std::int32_t tamanho) {
    Tordem r(static_cast<std::size_t>(std::max<std::int32_t>(tamanho, 0)) + 1);
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = static_cast<std::int32_t>(k);
    return r;
}

void Talgoritmo::executa_algoritmo(std::int32_t) { throw rt::ErroOperacaoAbstrata(); }

void Talgoritmo::resseta_algoritmo() { throw rt::ErroOperacaoAbstrata(); }
