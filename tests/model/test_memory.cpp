#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/cities.h"
#include "model/distances.h"
#include "model/memory_budget.h"
#include "model/real_table.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "tests/support/process_limits.h"

namespace {

using model::TabelaReal;

TabelaReal tabela_de_exemplo(int n) {
    TabelaReal t(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) t[i][j] = 10.0 * i + j;
    }
    return t;
}

// A copy reads the same block; the first write through either side gives that side a
// block of its own, and the other keeps its values.
TEST(TabelaReal, CopiaCompartilhaAteAPrimeiraEscrita) {
    const std::uint64_t antes = TabelaReal::bytes_em_uso();
    TabelaReal a = tabela_de_exemplo(50);
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, TabelaReal::bytes_do_bloco(50));
    TabelaReal b = a;
    EXPECT_TRUE(b.compartilha_com(a));
    EXPECT_TRUE(a.compartilhada());
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, TabelaReal::bytes_do_bloco(50));
    EXPECT_EQ(std::as_const(b)[3][4], 34.0);  // a read through a const table: still shared
    EXPECT_TRUE(b.compartilha_com(a));

    b[3][4] = -1.0;
    EXPECT_FALSE(b.compartilha_com(a));
    EXPECT_EQ(a[3][4], 34.0);
    EXPECT_EQ(b[3][4], -1.0);
    EXPECT_EQ(b[49][49], 539.0);
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, 2 * TabelaReal::bytes_do_bloco(50));
    EXPECT_FALSE(a == b);
    b[3][4] = 34.0;
    EXPECT_TRUE(a == b);

    TabelaReal c = std::move(b);
    EXPECT_TRUE(b.vazia());
    EXPECT_EQ(b.dados(), nullptr);
    EXPECT_EQ(c.linhas(), 50);
    c = TabelaReal{};
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, TabelaReal::bytes_do_bloco(50));
}

struct CasoRedimensionar {
    int de;
    int para;
};

class Redimensionar : public ::testing::TestWithParam<CasoRedimensionar> {};

TEST_P(Redimensionar, MantemOComumEZeraOResto) {
    const auto [de, para] = GetParam();
    TabelaReal t = tabela_de_exemplo(de);
    const TabelaReal copia = t;
    t.redimensionar(para);
    ASSERT_EQ(t.linhas(), para < 0 ? 0 : para);
    for (int i = 0; i < t.linhas(); ++i) {
        for (int j = 0; j < t.linhas(); ++j) {
            EXPECT_EQ(t[i][j], i < de && j < de ? 10.0 * i + j : 0.0) << i << "," << j;
        }
    }
    EXPECT_EQ(copia, tabela_de_exemplo(de));
}

INSTANTIATE_TEST_SUITE_P(Casos, Redimensionar,
                         ::testing::Values(CasoRedimensionar{3, 5}, CasoRedimensionar{5, 2}, CasoRedimensionar{4, 4},
                                           CasoRedimensionar{0, 3}, CasoRedimensionar{3, 0}, CasoRedimensionar{3, -1}));

// Sizes are exact for any count, so a message names the true need: 2^31 rows of 2^31
// doubles are 2^65 bytes, which a 64-bit count would have saturated at 2^64 - 1.
TEST(Orcamento, TamanhosExatosParaQualquerContagem) {
    constexpr std::int32_t maior = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(model::bytes_da_tabela(maior), (rt::Bytes(1) << 65) + 64);
    EXPECT_GT(model::memoria_para_abrir(maior), model::bytes_da_tabela(maior));
    // 2^31 rows of 2^31 Integers, each row and the row array a block with 16 bytes of its
    // allocator's bookkeeping.
    const rt::Bytes linhas = rt::Bytes(1) << 31;
    EXPECT_EQ(model::bytes_da_populacao(maior, maior), linhas * 24 + 16 + linhas * ((linhas * 4) + 16));
    EXPECT_EQ(model::bytes_da_tabela(-5), 0u);
    EXPECT_EQ(model::bytes_da_populacao(-1, 10), 0u);
}

// The estimate an open asks for covers what the cities and their table make the program
// hold, and the accounting sees a table that only a copy (the distance view) keeps alive.
TEST(Orcamento, OcupadoContaOQueFicaVivo) {
    cidades = Tcidades{};
    distancias = Tdistancias{};
    const rt::Bytes vazio = model::memoria_ocupada();
    cidades.numerodecidades = 400;
    cidades.x.assign(401, 3);
    cidades.y.assign(401, 4);
    calcular_distancias();
    const rt::Bytes aberto = model::memoria_ocupada() - vazio;
    EXPECT_LE(aberto, model::memoria_para_abrir(400));
    EXPECT_GE(aberto, 401u * 401u * sizeof(double));

    const Tdistancias vista = distancias;
    EXPECT_EQ(model::memoria_ocupada() - vazio, aberto);
    cidades.x[1] = 90;
    calcular_distancias();  // replaced whole: the view's table stays alive beside the new one
    EXPECT_EQ(model::memoria_ocupada() - vazio, aberto + model::bytes_da_tabela(400));
}

// A reserve counts while it holds anything, counts as released in a budget check, and the
// check that passes releases it.
TEST(Orcamento, ReservaContadaELiberadaPelaVerificacao) {
    std::vector<double> guardado(1000000, 1.0);
    model::Reserva reserva([&] { return model::bytes_do_vetor(guardado.capacity(), sizeof(double)); },
                           [&] { guardado = std::vector<double>{}; });
    const rt::Bytes bytes = model::bytes_do_vetor(1000000, sizeof(double));
    EXPECT_EQ(model::bytes_das_reservas(), bytes);
    const rt::Bytes ocupado = model::memoria_ocupada();
    {
        // Nothing free, but the reserve: an ask of its size fits and releases it.
        const rt::MaquinaFixada maquina(0);
        EXPECT_THROW(model::garantir_memoria(bytes + 1, 0, "o teste"), rt::ErroMemoria);
        EXPECT_EQ(guardado.size(), 1000000u);
        model::garantir_memoria(bytes, 0, "o teste");
    }
    EXPECT_TRUE(guardado.empty());
    EXPECT_EQ(model::bytes_das_reservas(), 0u);
    EXPECT_EQ(model::memoria_ocupada(), ocupado - bytes);
}

TEST(Orcamento, MensagemNomeiaOPedidoEOQueHa) {
    rt::definir_separador_decimal(',');
    const rt::MaquinaFixada maquina(rt::Bytes(3) << 29);
    try {
        model::garantir_memoria(rt::Bytes(4) << 30, 0, "23169 cidades");
        FAIL() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_STREQ(e.what(),
                     "Memória insuficiente para 23169 cidades: seriam necessários 4,0 GB, e há 1,5 GB disponíveis");
    }
}

// A thread's stack is address space the system reserves, not memory it uses: with memory
// for the table's block alone the table is built, whatever the stacks of the threads that
// share the work would reserve.
TEST(Orcamento, PilhasDasThreadsNaoRecusamUmaTabelaQueCabe) {
    constexpr std::int32_t n = 3000;
    EXPECT_EQ(model::memoria_para_abrir(n), model::bytes_das_cidades(n) + model::bytes_da_tabela(n));
    cidades.numerodecidades = n;
    cidades.x.assign(n + 1, 1);
    cidades.y.assign(n + 1, 2);
    distancias = Tdistancias{};
    {
        const rt::MaquinaFixada maquina(model::bytes_da_tabela(n) - 1);
        EXPECT_THROW(calcular_distancias(), rt::ErroMemoria);
        EXPECT_TRUE(distancias.vazia());
    }
    {
        const rt::MaquinaFixada maquina(model::bytes_da_tabela(n));
        calcular_distancias();
    }
    EXPECT_EQ(distancias.linhas(), n + 1);
    distancias = Tdistancias{};
    cidades = Tcidades{};
}

struct CasoTrabalhadores {
    const char* nome;
    unsigned desejados;
    // Stacks that fit under each limit beyond the margin (-1: no such limit).
    int pilhas_nos_enderecos;
    int pilhas_nos_dados;
    unsigned esperados;
};

class Trabalhadores : public ::testing::TestWithParam<CasoTrabalhadores> {};

// The threads that build a table are as many as the address-space and data limits hold
// with their stacks, beside what the rest of the process maps and the margin; always the
// calling one.
TEST_P(Trabalhadores, TantosQuantosOsLimitesComportam) {
    const CasoTrabalhadores& c = GetParam();
    // The process maps 1 GiB beside the program's storage.
    const rt::Bytes em_uso = (rt::Bytes(1) << 30) + model::memoria_ocupada();
    const auto limite = [&](int pilhas) {
        if (pilhas < 0) return rt::bytes_sem_limite;
        // One byte short of one more stack.
        return em_uso + rt::margem_do_programa.enderecos + model::bytes_da_pilha_do_trabalhador() * (pilhas + 1) - 1;
    };
    rt::fixar_memoria_da_maquina(rt::MemoriaDaMaquina{rt::bytes_sem_limite, limite(c.pilhas_nos_enderecos), em_uso,
                                                      limite(c.pilhas_nos_dados), em_uso});
    EXPECT_EQ(model::trabalhadores_que_cabem(c.desejados), c.esperados);
    rt::fixar_memoria_da_maquina(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Casos, Trabalhadores,
                         ::testing::Values(CasoTrabalhadores{"sem_limites", 8, -1, -1, 8},
                                           CasoTrabalhadores{"um_so_desejado", 1, 0, 0, 1},
                                           CasoTrabalhadores{"nenhuma_pilha_cabe", 8, 0, -1, 1},
                                           CasoTrabalhadores{"tres_pilhas_nos_enderecos", 8, 3, -1, 4},
                                           CasoTrabalhadores{"duas_pilhas_nos_dados", 8, -1, 2, 3},
                                           CasoTrabalhadores{"o_menor_dos_dois_limites", 8, 5, 1, 2},
                                           CasoTrabalhadores{"mais_pilhas_que_as_desejadas", 4, 100, 100, 4}),
                         [](const ::testing::TestParamInfo<CasoTrabalhadores>& i) {
                             return std::string(i.param.nome);
                         });

#if !defined(__SANITIZE_ADDRESS__)
// What a toolkit dialog adds to the window once it is up: the most every dialog and command
// added was measured at 18 MiB of address space, a few MiB of it touched; this takes more.
constexpr std::size_t tamanho_de_um_dialogo = std::size_t{48} << 20;

// A real limit of the process: the address space against what it maps, or the data against
// its data mappings.
struct LimiteReal {
    const char* nome;
    int recurso;
    const char* campo;
};

// In the child, under a real limit 400 MiB above what the process takes of it: the largest
// count the budget takes is opened and its table built on the threads the limit holds; the
// next count is refused. Then, as a dialog would, a thread starts and the dialog's worth of
// memory is allocated and written. Exits 0 when all of it works; a refusal, a failed
// allocation or a crash shows in the status.
[[noreturn]] void abrir_na_beirada_e_depois_um_dialogo(const std::string& pasta, const LimiteReal& real) {
    cidades = Tcidades{};
    distancias = Tdistancias{};
    const apoio::LimiteDoProcesso limite(real.recurso, real.campo, std::uint64_t{400} << 20);
    if (!limite.ativo()) std::_Exit(10);
    rt::preparar_alocador();  // as the program does when it starts under a limit
    const auto cabe = [](std::int32_t n) {
        return rt::cabe_na_memoria(model::memoria_ocupada(), distancias.bytes_exclusivos(),
                                   model::memoria_para_abrir(n), rt::memoria_da_maquina());
    };
    std::int32_t aceito = 0;
    std::int32_t recusado = 1 << 20;
    while (recusado - aceito > 1) {
        const std::int32_t meio = aceito + (recusado - aceito) / 2;
        (cabe(meio) ? aceito : recusado) = meio;
    }
    if (aceito < 1000) std::_Exit(11);
    const auto arquivo = [&](std::int32_t n) {
        const std::string nome = pasta + "/c" + std::to_string(n) + ".cty";
        std::ofstream(nome) << "numerodecidades;" << n << "\r\n1;2\r\n";
        return nome;
    };
    try {
        carrega_cidades(arquivo(recusado));
        std::_Exit(12);
    } catch (const rt::ErroMemoria&) {}
    try {
        cidades = carrega_cidades(arquivo(aceito));
        for (std::int32_t k = 1; k <= aceito; ++k) {
            cidades.x[static_cast<std::size_t>(k)] = k;
            cidades.y[static_cast<std::size_t>(k)] = 0;
        }
        calcular_distancias();
    } catch (const std::exception&) {
        std::_Exit(13);
    }
    if (model::trabalhadores_para(aceito) < 2 || std::as_const(distancias)[aceito][1] != aceito - 1) std::_Exit(14);
    std::vector<char*> blocos;
    bool alocado = true;
    std::thread dialogo([&] {
        for (std::size_t feito = 0; feito < tamanho_de_um_dialogo && alocado; feito += std::size_t{1} << 20) {
            blocos.push_back(static_cast<char*>(std::malloc(std::size_t{1} << 20)));
            if (blocos.back() == nullptr)
                alocado = false;
            else
                std::memset(blocos.back(), 1, std::size_t{1} << 20);
        }
    });
    dialogo.join();
    std::_Exit(alocado ? 0 : 15);
}

void PrintTo(const LimiteReal& limite, std::ostream* saida) { *saida << limite.nome; }

class OrcamentoDeathTest : public ::testing::TestWithParam<LimiteReal> {};

// After the largest open that the budget takes under a real limit, the margin it keeps is
// there: a dialog's thread and memory fit.
TEST_P(OrcamentoDeathTest, AbertoNaBeiradaCabeUmDialogo) {
    const std::string pasta = ::testing::TempDir();
    EXPECT_EXIT(abrir_na_beirada_e_depois_um_dialogo(pasta, GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Limites, OrcamentoDeathTest,
                         ::testing::Values(LimiteReal{"enderecos", RLIMIT_AS, "VmSize"},
                                           LimiteReal{"dados", RLIMIT_DATA, "VmData"}),
                         [](const ::testing::TestParamInfo<LimiteReal>& i) { return std::string(i.param.nome); });
#endif

}  // namespace
