#include "solvers/genetic/genetic_solver.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "runtime/random.h"

namespace {

std::int32_t cidades_atuais() { return std::max<std::int32_t>(cidades.numerodecidades, 0); }

// The individual at rank k, or 0 (an empty row) for a rank the ranking does not hold.
std::int32_t individuo_na_ordem(const Tordem& ordem, std::int32_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < ordem.size() ? ordem[static_cast<std::size_t>(k)] : 0;
}

// The run reads the first-ranked row of every generation.
void exigir_populacao() {
    const std::int32_t t = populacao.tampopulacao;
    if (t < 1 || populacao.individuos.size() < static_cast<std::size_t>(t) + 1 ||
        iniordem.size() < static_cast<std::size_t>(t) + 1) {
        throw rt::ErroOperacaoInvalida("Não há população para continuar (" + rt::IntToStr(t) +
                                       " indivíduos): resete o algoritmo");
    }
}

}  // namespace

namespace genetico {

std::int64_t contagem_da_parcela(std::int32_t parcela, std::int32_t tampopulacao) {
    return rt::Round(static_cast<long double>(parcela) / 100.0L * static_cast<long double>(tampopulacao));
}

Parcelas ler_parcelas(std::int32_t tampopulacao) {
    Tjanela& j = exigir_janela();
    const std::int64_t mantem = contagem_da_parcela(rt::StrToInt(j.texto(Campo::edt_por_mantem)), tampopulacao);
    const std::int64_t reproduz = contagem_da_parcela(rt::StrToInt(j.texto(Campo::edt_por_reproduz)), tampopulacao);
    const std::int64_t t = std::max<std::int32_t>(tampopulacao, 0);
    Parcelas p;
    p.por_mantem = static_cast<std::int32_t>(std::clamp<std::int64_t>(mantem, 0, t));
    p.por_reproduz = p.por_mantem + static_cast<std::int32_t>(std::clamp<std::int64_t>(reproduz, 0, t - p.por_mantem));
    return p;
}

void reproduzir_populacao_em(const Tpopulacao& populacao, const Tordem& ordem, Tfitness& fitness, Tpopulacao& saida,
                             RascunhoDaGeracao& rascunho) {
    const std::int32_t t = std::max<std::int32_t>(populacao.tampopulacao, 0);
    const std::int32_t n = cidades_atuais();
    const auto tam_linha = static_cast<std::size_t>(n) + 1;
    const Parcelas parcelas = ler_parcelas(t);

    saida.tampopulacao = t;
    saida.individuos.resize(static_cast<std::size_t>(t) + 1);
    saida.individuos[0].assign(tam_linha, 0);
    // Elite: whole rows in rank order (copy-assignment keeps each row's storage).
    for (std::int32_t k = 1; k <= parcelas.por_mantem; ++k) {
        saida.individuos[static_cast<std::size_t>(k)] = linha(populacao, individuo_na_ordem(ordem, k));
    }

    soma_cumulativa_em(fitness, rascunho.cumsum);
    const double tx_mutacao =
        static_cast<double>(rt::StrToFloat(exigir_janela().texto(Campo::edt_tx_mutacao_evaporacao)) / 100.0L);

    for (std::int32_t k = parcelas.por_mantem + 1; k <= parcelas.por_reproduz; ++k) {
        std::int32_t mae = 0;
        std::int32_t pai = 0;
        escolher_roleta(rascunho.cumsum, mae, pai);
        cross_over_em(populacao, individuo_na_ordem(ordem, pai), individuo_na_ordem(ordem, mae), tx_mutacao,
                      saida.individuos[static_cast<std::size_t>(k)], rascunho.marcas);
    }

    // Fresh tours, as gerar_populacao makes them: the identity tour shuffled once for the
    // first, and each further one the one before shuffled once more.
    for (std::int32_t k = parcelas.por_reproduz + 1; k <= t; ++k) {
        Tindividuo& nova = saida.individuos[static_cast<std::size_t>(k)];
        if (k == parcelas.por_reproduz + 1) {
            nova.resize(tam_linha);
            for (std::int32_t c = 0; c <= n; ++c) nova[static_cast<std::size_t>(c)] = c;
        } else {
            nova = saida.individuos[static_cast<std::size_t>(k) - 1];
        }
        embaralhar(nova.data(), n, n);
    }
}

rt::Bytes Trabalho::bytes() const {
    const MarcasDoCruzamento& marcas = rascunho.marcas;
    rt::Bytes total = model::bytes_de(proxima);
    for (const rt::Bytes parte :
         {model::bytes_de(rascunho.cumsum), model::bytes_de(marcas.marca), model::bytes_de(marcas.resto),
          model::bytes_de(marcas.pai_completo), model::bytes_de(marcas.mae_completa)}) {
        total = rt::somar_bytes(total, parte);
    }
    return total;
}

void Trabalho::liberar() {
    proxima = Tpopulacao{};
    rascunho = RascunhoDaGeracao{};
}

rt::Bytes memoria_do_reset(std::int32_t tampopulacao, std::int32_t numcidades) {
    const std::int64_t t = tampopulacao;
    const std::int64_t n = numcidades;
    const rt::Bytes populacao_e_reserva = rt::multiplicar_bytes(2, model::bytes_da_populacao(t, n));
    const rt::Bytes roleta =
        model::bytes_do_vetor(static_cast<std::uint64_t>(std::max<std::int64_t>(t, 0)) + 1, sizeof(double));
    const rt::Bytes cruzamento = rt::multiplicar_bytes(
        2, model::bytes_do_vetor(static_cast<std::uint64_t>(std::max<std::int64_t>(n, 0)) + 1, sizeof(std::int32_t)));
    rt::Bytes total = model::bytes_da_tabela(n);
    for (const rt::Bytes parte : {populacao_e_reserva, model::bytes_da_classificacao(t), roleta, cruzamento}) {
        total = rt::somar_bytes(total, parte);
    }
    return total;
}

}  // namespace genetico

Tpopulacao reproduzir_populacao(const Tpopulacao& populacao, const Tordem& ordem, Tfitness& fitness) {
    Tpopulacao saida;
    genetico::RascunhoDaGeracao rascunho;
    genetico::reproduzir_populacao_em(populacao, ordem, fitness, saida, rascunho);
    return saida;
}

Tgenetico::Tgenetico() {
    Tjanela& j = exigir_janela();
    for (const Componente c : componentes_do_genetico) j.definir_visivel(c, true);
    j.definir_texto(Campo::edt_numgeracoes, "5000");
    j.definir_texto(Campo::edt_tx_mutacao_evaporacao, "1");
    j.definir_legenda(Rotulo::lbl_tx_mutacao_evaporacao, "Taxa (%) de mutação");
    j.definir_legenda(Rotulo::lbl_tamanho_populacao, "Tamanho da população");
}

void Tgenetico::resseta_algoritmo() {
    Tjanela& j = exigir_janela();
    cancelar = false;
    j.repintar_mapa();
    const std::int32_t n = cidades_atuais();
    melhorindividuo.assign(static_cast<std::size_t>(n) + 1, 0);

    const std::string texto = j.texto(Campo::edt_tampopulacao);
    const std::int32_t t = rt::StrToInt(texto);
    if (t < 1) {
        throw rt::ErroConversao(rt::citar(texto) + " não é um tamanho de população válido: o mínimo é 1");
    }
    // Both budget checks (the whole reset here, the distance table in calcular_distancias)
    // come before anything but the first three steps has changed. The reset releases the
    // old population, and the old distance table unless it writes it in place, before it
    // allocates their successors.
    const std::string oque = "a população de " + rt::IntToStr(t) + " indivíduos de " + rt::IntToStr(n) + " cidades";
    model::garantir_memoria(genetico::memoria_do_reset(t, n),
                            rt::somar_bytes(model::bytes_de(populacao), distancias.bytes_exclusivos()), oque);
    calcular_distancias();
    try {
        iniordem = ordem_identidade(t);
        ordem.assign(static_cast<std::size_t>(t) + 1, 0);
        fitness.assign(static_cast<std::size_t>(t) + 1, 0.0);
        j.preencher_grid_distancias();
        // The old generation goes before the new one is drawn: the two are never held at once.
        populacao = Tpopulacao{};
        genetico::gerar_populacao_em(t, n, populacao);
    } catch (const std::bad_alloc&) {
        // The system refused what the budget let through (a limit it cannot read, memory
        // taken meanwhile): the rows drawn so far and the ranking arrays go before the
        // error is shown, and no run is left to continue.
        populacao = Tpopulacao{};
        iniordem = Tordem{};
        ordem = Tordem{};
        fitness = Tfitness{};
        throw rt::ErroMemoria("Memória insuficiente para " + oque);
    }
    melhorfitness = 0.0;
}

void Tgenetico::executa_algoritmo(std::int32_t numdegeracoes) {
    Tjanela& j = exigir_janela();
    j.travar_botoes();
    const DestravaAoSair destrava(j);
    j.definir_progresso_maximo(numdegeracoes);
    j.definir_progresso_posicao(0);

    for (std::int64_t g = 1; g <= numdegeracoes; ++g) {
        const auto geracao = static_cast<std::int32_t>(g);
        j.processar_mensagens();
        if (cancelar) break;
        exigir_populacao();
        try {
            executar_geracao(g, geracao);
        } catch (const std::bad_alloc&) {
            // The system refused the spare population (or a smaller piece) that the budget
            // counted at the reset: what the generation built goes before the error is
            // shown, and the population it started from stays, so the run can be
            // continued from it.
            trabalho_.liberar();
            throw rt::ErroMemoria("Memória insuficiente para a próxima geração da população de " +
                                  rt::IntToStr(populacao.tampopulacao) + " indivíduos de " +
                                  rt::IntToStr(cidades_atuais()) + " cidades");
        }
    }
    j.definir_progresso_posicao(j.progresso_maximo());
}

void Tgenetico::executar_geracao(std::int64_t g, std::int32_t geracao) {
    Tjanela& j = exigir_janela();
    avaliar_populacao_em(populacao, fitness);
    sort_populacao_em(fitness, iniordem, ordem);
    const double melhoragora = fitness[1];
    if (melhoragora < melhorfitness || g == 1) {
        j.tracar_rota(melhorindividuo, true);
        melhorindividuo = get_individuo(populacao, ordem[1]);
        melhorfitness = melhoragora;
        j.tracar_rota(melhorindividuo, false);
        j.definir_progresso_posicao(geracao);
    }
    const long double fracao = static_cast<long double>(g) / 200.0L;
    if (fracao == static_cast<long double>(rt::Round(fracao))) {
        j.repintar_janela();
        j.tracar_rota(melhorindividuo, false);
        j.definir_progresso_posicao(geracao);
    }

    // The next generation is built in the spare population, whose rows are reused; the
    // old generation becomes the spare.
    genetico::reproduzir_populacao_em(populacao, ordem, fitness, trabalho_.proxima, trabalho_.rascunho);
    std::swap(populacao, trabalho_.proxima);
}
