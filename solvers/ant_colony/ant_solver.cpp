// The ant colony's pheromone update and its run cycle.
#include "solvers/ant_colony/ant_solver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "solvers/ant_colony/ant_step.h"

namespace {

// The stored (double) form of an extended value; a finite value that would round to an
// infinity traps instead of being stored.
inline double armazenar(long double valor) {
    const double r = static_cast<double>(valor);
    if (std::isinf(r) && !std::isinf(valor)) rt::estouro_ponto_flutuante();
    return r;
}

// One row of the evaporation: the product is taken in extended precision and rounded to a
// double, then raised to the floor. With `verificar` each product is tested before it is
// stored, so an overflow leaves this cell and the ones after it untouched.
template <bool verificar>
void evaporar_linha(double* linha, std::int32_t n, long double fator) {
    for (std::int32_t j = 1; j <= n; ++j) {
        const double p = verificar ? armazenar(linha[j] * fator) : static_cast<double>(linha[j] * fator);
        linha[j] = p < 0.1 ? 0.1 : p;
    }
}

// Whether the run's state covers the current cities: the shapes the walk, the deposit and
// the ranking index into. Anything else (cities changed since the reset, no reset yet)
// would read outside the tables.
void exigir_estado_do_reset() {
    const std::int32_t n = cidades.numerodecidades;
    const std::int32_t t = populacao.tampopulacao;
    if (n < 1) throw rt::ErroOperacaoInvalida("Não há cidades para as formigas percorrerem");
    if (feromonio.linhas() < n + 1 || distancias.linhas() < n + 1 || t < 1 || iniordem.size() < 2) {
        throw rt::ErroOperacaoInvalida("A colônia de formigas não foi preparada para as " + rt::IntToStr(n) +
                                       " cidades atuais: use \"Resetar e rodar\"");
    }
}

}  // namespace

Tferomonio& atualiza_feromonio(const Tindividuo& indiv, Tferomonio& feromonio) {
    const std::int32_t n = cidades.numerodecidades;
    if (n < 1 || indiv.size() < static_cast<std::size_t>(n) + 2) return feromonio;
    const int lf = feromonio.linhas();
    const int ld = distancias.linhas();
    const int limite = lf < ld ? lf : ld;
    double* f = feromonio.dados();
    const double* d = std::as_const(distancias).dados();  // a read: never a copy of a shared table
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t a = indiv[static_cast<std::size_t>(k)];
        const std::int32_t b = indiv[static_cast<std::size_t>(k) + 1];
        if (a < 0 || b < 0 || a >= limite || b >= limite) continue;
        const std::size_t ab = static_cast<std::size_t>(a) * lf + b;
        const double valor = armazenar(100.0L / static_cast<long double>(d[static_cast<std::size_t>(a) * ld + b]) +
                                       static_cast<long double>(f[ab]));
        f[ab] = valor;
        f[static_cast<std::size_t>(b) * lf + a] = valor;
    }
    return feromonio;
}

Tferomonio& evapora(Tferomonio& feromonio, double txevaporacao) {
    std::int32_t n = cidades.numerodecidades;
    if (n > feromonio.linhas() - 1) n = feromonio.linhas() - 1;
    if (n < 1) return feromonio;
    const long double fator = txevaporacao;
    // |value x factor| <= |value| when the factor is at most 1 in magnitude, so only a
    // larger factor can overflow and pay for the test.
    const bool pode_estourar = !(std::fabs(txevaporacao) <= 1.0);
    double* const base = feromonio.dados();
    const auto largura = static_cast<std::size_t>(feromonio.linhas());
    for (std::int32_t i = 1; i <= n; ++i) {
        double* const linha = base + static_cast<std::size_t>(i) * largura;
        if (pode_estourar) {
            evaporar_linha<true>(linha, n, fator);
        } else {
            evaporar_linha<false>(linha, n, fator);
        }
    }
    return feromonio;
}

rt::Bytes formigas::memoria_do_reset(std::int32_t numero_de_formigas, std::int32_t numcidades) {
    rt::Bytes total = model::bytes_da_tabela(numcidades);
    for (const rt::Bytes parte : {model::bytes_da_populacao(numero_de_formigas, numcidades),
                                  model::bytes_da_classificacao(numero_de_formigas)}) {
        total = rt::somar_bytes(total, parte);
    }
    return total;
}

Tformigas::Tformigas() {
    Tjanela& j = exigir_janela();
    for (const Componente c : componentes_do_genetico) j.definir_visivel(c, false);
    j.definir_texto(Campo::edt_numgeracoes, "500");
    // 0.1 percent, written so that the field reads back under the locale's separator.
    j.definir_texto(Campo::edt_tx_mutacao_evaporacao, std::string("0") + rt::separador_decimal() + "1");
    j.definir_legenda(Rotulo::lbl_tx_mutacao_evaporacao, "Taxa (%) de evaporação");
    j.definir_legenda(Rotulo::lbl_tamanho_populacao, "Numero de formigas");
}

void Tformigas::resseta_algoritmo() {
    Tjanela& j = exigir_janela();
    j.repintar_mapa();
    cancelar = false;
    melhorfitness = -1;
    calcular_distancias();

    const std::string texto = j.texto(Campo::edt_tampopulacao);
    const std::int32_t t = rt::StrToInt(texto);
    if (t < 1) {
        throw rt::ErroConversao(rt::citar(texto) +
                                " não é um número de formigas válido: é preciso ao menos uma formiga");
    }
    const std::int32_t n = std::max<std::int32_t>(cidades.numerodecidades, 0);
    // The pheromone table is set in place when it has the size and a block of its own;
    // otherwise the old one and the old rows go before the new ones are made, so that
    // the two are never held at once.
    const bool tabela_no_lugar = feromonio.reaproveitavel(n + 1);
    const rt::Bytes pedido =
        rt::subtrair_bytes(formigas::memoria_do_reset(t, n), tabela_no_lugar ? model::bytes_da_tabela(n) : 0);
    const rt::Bytes liberado =
        rt::somar_bytes(model::bytes_de(populacao), tabela_no_lugar ? 0 : feromonio.bytes_exclusivos());
    const std::string oque = rt::IntToStr(t) + " formigas em " + rt::IntToStr(n) + " cidades";
    model::garantir_memoria(pedido, liberado, oque);

    const auto linhas = static_cast<std::size_t>(t) + 1;
    const auto largura = static_cast<std::size_t>(n) + 1;
    // Should the system refuse what the budget let through (a limit it cannot read, memory
    // taken meanwhile), what the reset allocated (the pheromone table, the ants' rows, the
    // ranking arrays) goes before the error is shown, and no run is left to continue.
    const auto liberar_o_reset = [] {
        populacao = Tpopulacao{};
        feromonio = Tferomonio{};
        iniordem = Tordem{};
        ordem = Tordem{};
        fitness = Tfitness{};
    };
    populacao.tampopulacao = t;
    try {
        if (!tabela_no_lugar) {
            feromonio = Tferomonio{};
            feromonio = Tferomonio(n + 1);
        }
        // 1 off the diagonal, 0 on it and in row 0 and column 0 (also over a table set in place).
        double* const f = feromonio.dados();
        for (std::size_t i = 0; i < largura; ++i) {
            for (std::size_t j = 0; j < largura; ++j) f[i * largura + j] = i != j && i > 0 && j > 0 ? 1.0 : 0.0;
        }
        iniordem = ordem_identidade(t);
        melhorindividuo.assign(largura, 0);
        populacao.individuos = std::vector<Tindividuo>{};
        populacao.individuos.assign(linhas, Tindividuo(largura, 0));
        fitness.assign(linhas, 0.0);
        ordem.assign(linhas, 0);
    } catch (const std::bad_alloc&) {
        liberar_o_reset();
        throw rt::ErroMemoria("Memória insuficiente para " + oque);
    } catch (const rt::ErroMemoria&) {
        liberar_o_reset();
        throw;
    }
}

void Tformigas::executa_algoritmo(std::int32_t numdegeracoes) {
    Tjanela& janela = exigir_janela();
    janela.travar_botoes();
    DestravaAoSair destrava(janela);
    janela.definir_progresso_maximo(numdegeracoes);
    janela.definir_progresso_posicao(0);
    const double txevaporacao =
        static_cast<double>(1.0L - rt::StrToFloat(janela.texto(Campo::edt_tx_mutacao_evaporacao)) / 100.0L);

    // One tour and one set of the walk's buffers serve every ant of the call.
    Tindividuo indiv;
    formigas::Rascunho rascunho;
    // The walk's buffers and the tour grow at the first ant of the call: should the system
    // refuse them, they go as the run ends, before the error is shown.
    try {
        for (std::int32_t loopgeracoes = 1; loopgeracoes <= numdegeracoes; ++loopgeracoes) {
            janela.processar_mensagens();
            if (cancelar) break;
            exigir_estado_do_reset();
            const std::int32_t t = populacao.tampopulacao;
            for (std::int32_t loopformigas = 1; loopformigas <= t; ++loopformigas) {
                formigas::encontra_caminho_formigas_em(feromonio, indiv, rascunho);
                atualiza_feromonio(indiv, feromonio);
                evapora(feromonio, txevaporacao);
                set_individuo(indiv, populacao, loopformigas);
            }
            avaliar_populacao_em(populacao, fitness);
            sort_populacao_em(fitness, iniordem, ordem);
            const double melhoragora = fitness[1];
            if (melhoragora < melhorfitness || melhorfitness == -1) {
                if (exib_feromonio) janela.exibir_feromonio(feromonio);
                janela.tracar_rota(melhorindividuo, true);
                melhorindividuo = get_individuo(populacao, ordem[1]);
                melhorfitness = melhoragora;
                janela.tracar_rota(melhorindividuo, false);
            }
            if (loopgeracoes % 10 == 0) {
                janela.repintar_janela();
                if (exib_feromonio) janela.exibir_feromonio(feromonio);
                janela.tracar_rota(melhorindividuo, true);
                janela.tracar_rota(melhorindividuo, false);
                janela.definir_progresso_posicao(loopgeracoes);
            }
            janela.definir_progresso_posicao(janela.progresso_posicao() + 1);
        }
    } catch (const std::bad_alloc&) {
        throw rt::ErroMemoria("Memória insuficiente para o caminho das formigas em " +
                              rt::IntToStr(cidades.numerodecidades) + " cidades");
    }
    janela.definir_progresso_posicao(janela.progresso_maximo());
}
