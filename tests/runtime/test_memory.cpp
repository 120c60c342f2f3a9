#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
        // The data limit counts the same way against the process's data (VmData), and the
        // smaller of the two limits holds.
        CasoOrcamento{"limite_de_dados", 3 * GB, 0, 6 * GB, {sem, sem, 0, 10 * GB, 4 * GB}, true},
        CasoOrcamento{"alem_do_limite_de_dados", 3 * GB, 0, 6 * GB + 1, {sem, sem, 0, 10 * GB, 4 * GB}, false},
        CasoOrcamento{
            "dados_abaixo_dos_enderecos", 3 * GB, 0, 6 * GB + 1, {sem, 20 * GB, 4 * GB, 10 * GB, 4 * GB}, false},
        CasoOrcamento{
            "enderecos_abaixo_dos_dados", 3 * GB, 0, 2 * GB + 1, {sem, 10 * GB, 8 * GB, 20 * GB, 4 * GB}, false},
        CasoOrcamento{"margem_dos_dados_um_byte_alem",
                      3 * GB,
                      0,
                      4 * GB + 1,
                      {sem, sem, 0, 10 * GB, 4 * GB},
                      false,
                      {GB, 2 * GB}},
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

// A control-group tree in a temporary folder: the membership file and the files of the
// groups, each given as "path=content" (a content of "/" makes a folder in the file's place,
// which cannot be read as a file).
struct CasoGrupo {
    const char* nome;
    const char* associacao;
    std::vector<std::pair<std::string, std::string>> arquivos;
    rt::Bytes livre;
};

class GrupoDeControle : public ::testing::TestWithParam<CasoGrupo> {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/trilvano_cgroup_XXXXXX";
        ASSERT_NE(::mkdtemp(modelo), nullptr);
        pasta_ = modelo;
    }
    void TearDown() override { std::filesystem::remove_all(pasta_); }

    rt::GruposDeControle montar(const CasoGrupo& c) const {
        namespace fs = std::filesystem;
        for (const auto& [caminho, conteudo] : c.arquivos) {
            const fs::path alvo = fs::path(pasta_) / "raiz" / caminho;
            fs::create_directories(alvo.parent_path());
            if (conteudo == "/") {
                fs::create_directories(alvo);
            } else {
                std::ofstream(alvo) << conteudo;
            }
        }
        fs::create_directories(fs::path(pasta_) / "raiz");
        const std::string associacao = pasta_ + "/cgroup";
        if (c.associacao != nullptr) std::ofstream(associacao) << c.associacao;
        return {associacao, pasta_ + "/raiz"};
    }

    std::string pasta_;
};

constexpr rt::Bytes MB = rt::Bytes(1) << 20;

TEST_P(GrupoDeControle, LivreNoGrupo) {
    const CasoGrupo& c = GetParam();
    EXPECT_EQ(rt::memoria_livre_do_grupo(montar(c)), c.livre);
}

// The free memory the budget works with is the smaller of the machine's and the group's.
TEST_F(GrupoDeControle, MaquinaTomaOMenorDosDois) {
    const rt::GruposDeControle grupos =
        montar({"", "0::/g\n", {{"g/memory.max", "268435456\n"}, {"g/memory.current", "67108864\n"}}, 0});
    rt::fixar_grupos_de_controle(grupos);
    const rt::MemoriaDaMaquina m = rt::memoria_da_maquina();
    rt::fixar_grupos_de_controle(std::nullopt);
    EXPECT_EQ(m.disponivel, 192 * MB);
    EXPECT_GT(rt::memoria_da_maquina().disponivel, 192 * MB);  // this machine, beyond such a group
}

std::string mb(std::uint64_t n) { return std::to_string(n << 20) + "\n"; }

INSTANTIATE_TEST_SUITE_P(
    Casos, GrupoDeControle,
    ::testing::Values(
        // cgroup v2 alone: the limit less the use, the inactive file cache not counting.
        CasoGrupo{"v2",
                  "0::/app.slice/trilvano.service\n",
                  {{"app.slice/trilvano.service/memory.max", mb(1024)},
                   {"app.slice/trilvano.service/memory.current", mb(600)},
                   {"app.slice/trilvano.service/memory.stat",
                    "anon 400\nfile 200\nactive_file 100\ninactive_file " + std::to_string(100 << 20) + "\n"}},
                  524 * MB},
        CasoGrupo{"v2_max_sem_limite", "0::/g\n", {{"g/memory.max", "max\n"}, {"g/memory.current", mb(600)}}, sem},
        // A container's own group is the root of what it sees.
        CasoGrupo{"v2_na_raiz", "0::/\n", {{"memory.max", mb(512)}, {"memory.current", mb(12)}}, 500 * MB},
        // A group inside a group: each level's limit counts, the tightest wins.
        CasoGrupo{"v2_limite_aninhado_menor",
                  "0::/a/b\n",
                  {{"a/memory.max", mb(4096)},
                   {"a/memory.current", mb(1024)},
                   {"a/b/memory.max", mb(1024)},
                   {"a/b/memory.current", mb(200)}},
                  824 * MB},
        CasoGrupo{"v2_ancestral_mais_apertado",
                  "0::/a/b\n",
                  {{"a/memory.max", mb(1024)},
                   {"a/memory.current", mb(900)},
                   {"a/b/memory.max", mb(2048)},
                   {"a/b/memory.current", mb(500)}},
                  124 * MB},
        // v1 hierarchies beside a v2 one: the v2 groups are under unified/, the memory
        // controller's under memory/, with its hierarchical cache total.
        CasoGrupo{
            "hibrido",
            "9:name=systemd:/s\n4:memory:/m\n0::/u\n",
            {{"u/memory.max", mb(1)},
             {"unified/u/memory.max", mb(2048)},
             {"unified/u/memory.current", mb(48)},
             {"memory/m/memory.limit_in_bytes", mb(3072)},
             {"memory/m/memory.usage_in_bytes", mb(1500)},
             {"memory/m/memory.stat", "inactive_file 0\ntotal_inactive_file " + std::to_string(500 << 20) + "\n"}},
            2000 * MB},
        CasoGrupo{"v1",
                  "5:cpu,memory:/lote/trabalho\n",
                  {{"memory/lote/trabalho/memory.limit_in_bytes", mb(1024)},
                   {"memory/lote/trabalho/memory.usage_in_bytes", mb(800)},
                   {"memory/lote/trabalho/memory.stat", "total_inactive_file " + std::to_string(300 << 20) + "\n"}},
                  524 * MB},
        // v1 writes "no limit" as the largest page-aligned count.
        CasoGrupo{"v1_sem_limite",
                  "4:memory:/\n",
                  {{"memory/memory.limit_in_bytes", "9223372036854771712\n"}, {"memory/memory.usage_in_bytes", mb(10)}},
                  9223372036854771712ull - 10 * MB},
        // What cannot be read: no membership, no limit file, a limit or a use that is a
        // folder; a missing cache counts as none, a cache above the use as all of it.
        CasoGrupo{"sem_associacao", nullptr, {}, sem},
        CasoGrupo{"sem_arquivo_de_limite", "0::/g\n", {{"g/memory.current", mb(5)}}, sem},
        CasoGrupo{"limite_ilegivel", "0::/g\n", {{"g/memory.max", "/"}, {"g/memory.current", mb(5)}}, sem},
        CasoGrupo{"uso_ilegivel", "0::/g\n", {{"g/memory.max", mb(64)}, {"g/memory.current", "/"}}, 64 * MB},
        CasoGrupo{"cache_acima_do_uso",
                  "0::/g\n",
                  {{"g/memory.max", mb(64)},
                   {"g/memory.current", mb(5)},
                   {"g/memory.stat", "inactive_file " + std::to_string(9 << 20) + "\n"}},
                  64 * MB},
        CasoGrupo{"uso_acima_do_limite", "0::/g\n", {{"g/memory.max", mb(64)}, {"g/memory.current", mb(65)}}, 0},
        // Controllers other than memory set no limit.
        CasoGrupo{
            "v1_sem_o_controlador_de_memoria", "3:cpuset:/c\n", {{"memory/c/memory.limit_in_bytes", mb(1)}}, sem}),
    [](const ::testing::TestParamInfo<CasoGrupo>& i) { return std::string(i.param.nome); });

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
