// One ant's walk: the start draw, then one roulette step per further city. The candidate
// list's order is part of the walk's state (every step sorts it, every removal moves its
// last entry); the walk works in place on the caller's scratch buffers and allocates
// nothing once they have grown.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/cities.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/extended_sum.h"
#include "runtime/random.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/ant_colony/ant_step.h"

namespace {

[[noreturn]] void tabela_nao_cobre(std::int32_t n, int linhas) {
    throw rt::ErroOperacaoInvalida("A tabela de feromônio (" + rt::IntToStr(linhas > 0 ? linhas - 1 : 0) +
                                   " cidades) não cobre as " + rt::IntToStr(n) +
                                   " cidades atuais: use \"Resetar e rodar\"");
}

}  // namespace

namespace formigas {

std::int32_t escolher(const double* w, double* soma, std::int32_t m) {
    // The running sums are extended-precision sums rounded to a double when stored. They
    // run in double, the exact test of rt::somas_em_duvida runs over them, and only a step
    // list where the double rounding can differ is summed again in extended precision.
    soma[1] = w[1];
    for (std::int32_t k = 2; k <= m; ++k) soma[k] = soma[k - 1] + w[k];
    if (m >= 2 && rt::somas_em_duvida(soma + 1, w + 2, soma + 2, static_cast<std::size_t>(m - 1))) {
        for (std::int32_t k = 2; k <= m; ++k) soma[k] = rt::soma_estendida(soma[k - 1], w[k]);
    }
    const double total = soma[m];
    if (std::isinf(total)) {
        // The first infinite running sum traps like any overflowing store when it came from
        // two finite values; an infinite weight (never in the solver's table) just makes
        // the sum infinite.
        std::int32_t k = 1;
        while (!std::isinf(soma[k])) ++k;
        if (!std::isinf(w[k])) rt::estouro_ponto_flutuante();
    }
    const double valor = static_cast<double>(rt::Random() * static_cast<long double>(total));
    for (std::int32_t k = 1; k < m; ++k) {
        if (soma[k] > valor) return k;
    }
    return m;
}

void Rascunho::preparar(std::int32_t m) {
    const std::size_t tamanho = static_cast<std::size_t>(m) + 1;
    if (pesos.size() < tamanho) {
        pesos.resize(tamanho);
        cidades.resize(tamanho);
        somas.resize(tamanho);
    }
}

void encontra_caminho_formigas_em(const Tferomonio& feromonio, Tindividuo& caminho, Rascunho& rascunho) {
    const std::int32_t n = cidades.numerodecidades;
    if (n < 1) throw rt::ErroOperacaoInvalida("Não há cidades para as formigas percorrerem");
    if (feromonio.linhas() < n + 1) tabela_nao_cobre(n, feromonio.linhas());
    caminho.assign(static_cast<std::size_t>(n) + 2, 0);
    rascunho.preparar(n);
    std::int32_t* lista = rascunho.cidades.data();
    double* pesos = rascunho.pesos.data();
    double* somas = rascunho.somas.data();
    for (std::int32_t k = 1; k <= n; ++k) lista[k] = k;
    // The list is still in city order: the start city is 1..N-1.
    const std::int32_t pricid = lista[rt::Random(n - 1) + 1];
    caminho[1] = pricid;
    lista[pricid] = lista[n];
    std::int32_t m = n - 1;
    std::int32_t atual = pricid;
    for (std::int32_t i = 2; i <= n; ++i) {
        const double* linha = feromonio[atual];
        for (std::int32_t k = 1; k <= m; ++k) pesos[k] = linha[lista[k]];
        ordenar_decrescente(pesos, lista, 1, m);
        const std::int32_t k = escolher(pesos, somas, m);
        atual = lista[k];
        // The candidates are distinct, so the chosen position is the first occurrence the
        // removal would find: the last entry moves into it.
        lista[k] = lista[m];
        --m;
        caminho[static_cast<std::size_t>(i)] = atual;
    }
    caminho[static_cast<std::size_t>(n) + 1] = pricid;
    caminho[0] = n;
}

}  // namespace formigas

void remover_da_lista(Tindividuo& lista, std::int32_t numcid) {
    const std::size_t alto = lista.empty() ? 0 : lista.size() - 1;
    for (std::size_t k = 1; k <= alto; ++k) {
        if (lista[k] == numcid) {
            lista[k] = lista[alto];
            lista.pop_back();
            return;
        }
    }
}

void QSort(Tfitness& A, Tindividuo& listacid) {
    const std::size_t comum = std::min(A.size(), listacid.size());
    if (comum < 2) return;
    formigas::ordenar_decrescente(A.data(), listacid.data(), 1, static_cast<std::int32_t>(comum - 1));
}

std::int32_t seleciona_proxima_cidade_formiga(const Tferomonio& feromonio, std::int32_t cid_atual,
                                              Tindividuo& listacid) {
    if (listacid.size() < 2) throw rt::ErroOperacaoInvalida("Nenhuma cidade candidata para a formiga");
    const std::int32_t m = static_cast<std::int32_t>(listacid.size() - 1);
    const auto fora = [&](std::int32_t cid) { return cid < 0 || cid >= feromonio.linhas(); };
    if (fora(cid_atual)) tabela_nao_cobre(cid_atual, feromonio.linhas());
    for (std::int32_t k = 1; k <= m; ++k) {
        if (fora(listacid[k])) tabela_nao_cobre(listacid[k], feromonio.linhas());
    }
    formigas::Rascunho r;
    r.preparar(m);
    const double* linha = feromonio[cid_atual];
    for (std::int32_t k = 1; k <= m; ++k) r.pesos[k] = linha[listacid[k]];
    formigas::ordenar_decrescente(r.pesos.data(), listacid.data(), 1, m);
    return listacid[formigas::escolher(r.pesos.data(), r.somas.data(), m)];
}

Tindividuo encontra_caminho_formigas(const Tferomonio& feromonio) {
    Tindividuo caminho;
    formigas::Rascunho rascunho;
    formigas::encontra_caminho_formigas_em(feromonio, caminho, rascunho);
    return caminho;
}
