#include <gtest/gtest.h>

#include <string>

#include "runtime/conversions.h"
#include "runtime/machine_memory.h"

namespace {

constexpr rt::Bytes sem = rt::bytes_sem_limite;
constexpr rt::Bytes GB = rt::Bytes(1) << 30;

struct CasoOrcamento {
    const char* nome;
    rt::Bytes ocupado;
    rt::Bytes liberado;
    rt::Bytes pedido;
    rt::MemoriaDaMaquina maquina;
    bool cabe;
    rt::Margem margem = rt::sem_margem;
};

class Orcamento : public ::testing::TestWithParam<CasoOrcamento> {};

TEST_P(Orcamento, CabeOuNao) {
    const CasoOrcamento& c = GetParam();
    EXPECT_EQ(rt::cabe_na_memoria(c.ocupado, c.liberado, c.pedido, c.maquina, c.margem), c.cabe);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Orcamento,
    ::testing::Values(
        CasoOrcamento{"exatamente_o_livre", 0, 0, 3 * GB, {3 * GB}, true},
        CasoOrcamento{"um_byte_alem_do_livre", 0, 0, 3 * GB + 1, {3 * GB}, false},
        // What the program holds is already taken out of the free memory: not counted twice.
        CasoOrcamento{"o_que_ja_ocupa_nao_conta_de_novo", 8 * GB, 0, 3 * GB, {3 * GB}, true},
        CasoOrcamento{"o_liberado_antes_volta", 8 * GB, 2 * GB, 5 * GB, {3 * GB}, true},
        CasoOrcamento{"o_liberado_antes_volta_e_nada_mais", 8 * GB, 2 * GB, 5 * GB + 1, {3 * GB}, false},
        CasoOrcamento{"nao_se_libera_mais_do_que_se_ocupa", 1 * GB, 4 * GB, 2 * GB, {0}, false},
        CasoOrcamento{"liberar_tudo_o_que_se_ocupa", 1 * GB, 4 * GB, 1 * GB, {0}, true},
        // Address space: 10 GB limit, 4 GB mapped of which 3 GB are the program's storage, so
        // the rest of the process takes 1 GB and the storage may reach 9 GB.
        CasoOrcamento{"limite_de_enderecos", 3 * GB, 0, 6 * GB, {sem, 10 * GB, 4 * GB}, true},
        CasoOrcamento{"alem_do_limite_de_enderecos", 3 * GB, 0, 6 * GB + 1, {sem, 10 * GB, 4 * GB}, false},
        CasoOrcamento{"o_menor_dos_dois_limites", 3 * GB, 0, 2 * GB + 1, {2 * GB, 10 * GB, 4 * GB}, false},
        CasoOrcamento{"mapeado_abaixo_do_ocupado", 3 * GB, 0, 7 * GB, {sem, 10 * GB, 1 * GB}, true},
        CasoOrcamento{"limite_ja_tomado", 3 * GB, 0, 1, {sem, 10 * GB, 13 * GB}, false},
        // The program's margin is kept free on both sides: 1 GB of memory and 2 GB of address
        // space here.
        CasoOrcamento{"margem_da_memoria", 8 * GB, 0, 2 * GB, {3 * GB}, true, {GB, 2 * GB}},
        CasoOrcamento{"margem_da_memoria_um_byte_alem", 8 * GB, 0, 2 * GB + 1, {3 * GB}, false, {GB, 2 * GB}},
        CasoOrcamento{"margem_dos_enderecos", 3 * GB, 0, 4 * GB, {sem, 10 * GB, 4 * GB}, true, {GB, 2 * GB}},
        CasoOrcamento{
            "margem_dos_enderecos_um_byte_alem", 3 * GB, 0, 4 * GB + 1, {sem, 10 * GB, 4 * GB}, false, {GB, 2 * GB}},
        CasoOrcamento{"margem_maior_que_o_livre", 0, 0, 1, {GB}, false, {GB, 0}},
        // The program's own margin: an operation may take all but it.
        CasoOrcamento{
            "margem_do_programa", 0, 0, 4 * GB, {4 * GB + rt::margem_do_programa.fisica}, true, rt::margem_do_programa},
        CasoOrcamento{"margem_do_programa_nos_enderecos",
                      0,
                      0,
                      4 * GB + 1,
                      {sem, 4 * GB + rt::margem_do_programa.enderecos, 0},
                      false,
                      rt::margem_do_programa},
        // Saturated counts: no machine gives 2^128 - 1 bytes, not even one that reports nothing.
        CasoOrcamento{"pedido_saturado_numa_maquina_sem_limite", 0, 0, sem, {}, false},
        CasoOrcamento{"pedido_enorme_numa_maquina_sem_limite", 0, 0, sem - 1, {}, true},
        CasoOrcamento{"ocupado_mais_pedido_sem_volta", sem - 1, 0, 2, {sem, sem - 4, sem - 1}, false}),
    [](const ::testing::TestParamInfo<CasoOrcamento>& i) { return std::string(i.param.nome); });

TEST(Orcamento, AritmeticaSaturada) {
    EXPECT_EQ(rt::somar_bytes(sem - 1, 1), sem);
    EXPECT_EQ(rt::somar_bytes(sem, sem), sem);
    EXPECT_EQ(rt::multiplicar_bytes(rt::Bytes(1) << 64, rt::Bytes(1) << 64), sem);
    EXPECT_EQ(rt::multiplicar_bytes(rt::Bytes(1) << 63, rt::Bytes(1) << 64), rt::Bytes(1) << 127);
    EXPECT_EQ(rt::subtrair_bytes(3, 5), 0u);
    EXPECT_EQ(rt::memoria_disponivel_para(8 * GB, 2 * GB, {3 * GB}, rt::sem_margem), 5 * GB);
    EXPECT_EQ(rt::memoria_disponivel_para(8 * GB, 2 * GB, {3 * GB}, {GB, 0}), 4 * GB);
    EXPECT_EQ(rt::memoria_disponivel_para(3 * GB, 0, {sem, 10 * GB, 13 * GB}, rt::sem_margem), 0u);
}

TEST(Orcamento, MaquinaFixadaEDepoisAMaquina) {
    {
        const rt::MaquinaFixada fixada(12345);
        const rt::MemoriaDaMaquina m = rt::memoria_da_maquina();
        EXPECT_EQ(m.disponivel, 12345u + rt::margem_do_programa.fisica);
        EXPECT_EQ(m.limite_de_enderecos, sem);
    }
    // This machine reports its free memory.
    EXPECT_LT(rt::memoria_da_maquina().disponivel, sem);
}

struct CasoTexto {
    rt::Bytes bytes;
    const char* texto;
};

class TextoDeBytes : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoDeBytes, UmaDecimalNaMaiorUnidade) {
    rt::definir_separador_decimal(',');
    EXPECT_EQ(rt::texto_de_bytes(GetParam().bytes), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoDeBytes,
                         ::testing::Values(CasoTexto{0, "0,0 KB"}, CasoTexto{1536, "1,5 KB"},
                                           CasoTexto{1048575, "1,0 MB"}, CasoTexto{4 * GB, "4,0 GB"},
                                           CasoTexto{4294967296ull * 1024 * 3 / 2, "6,0 TB"},
                                           CasoTexto{rt::Bytes(1) << 65, "32,0 EB"},
                                           CasoTexto{rt::Bytes(3) << 69, "1,5 ZB"}));

}  // namespace
