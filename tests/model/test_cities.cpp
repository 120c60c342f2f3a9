/*
 * Tests reading and writing city files and building the distance table. The ArquivoDeCidades
 * fixture gives each test a temporary folder named after the process and the test, removed
 * afterwards, with helpers that write and read raw bytes. Saves are checked for their CR LF text,
 * for leaving the old file whole with no stray file when a write, sync or close fails, for file
 * modes, for following symbolic links, and for refusing targets that are not plain files. Reads
 * are checked for line format, line-length bounds, pipes and devices, and the memory budget, and
 * the distance tests set the global cidades and distancias directly, calling calcular_distancias
 * after each change.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "runtime/safe_file.h"
#include "tests/support/fifo_rescue.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/write_targets.h"

namespace {

namespace fs = std::filesystem;

class ArquivoDeCidades : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep each test in a folder of its own;
        // create_directories also builds any level the name needs.
        pasta = fs::temp_directory_path() / ("trilvano_cidades_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta);
    }
    // Removes the folder with everything a test left in it, links and pipes included.
    void TearDown() override { fs::remove_all(pasta); }

    std::string caminho(const std::string& nome) const { return (pasta / nome).string(); }

    std::string escrever(const std::string& nome, const std::string& conteudo) const {
        // Binary mode keeps the bytes exactly, so cases can hold lone CRs or LFs without
        // translation; the path is returned for the call under test.
        std::ofstream f(caminho(nome), std::ios::binary);
        f << conteudo;
        return caminho(nome);
    }

    static std::string ler(const std::string& nome) {
        // Reads the whole file as raw bytes, CRs included, so saved text can be compared byte for
        // byte.
        std::ifstream f(nome, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path pasta;
};

TEST_F(ArquivoDeCidades, GravaComCrLfELeDeVolta) {
    Tcidades c;
    c.numerodecidades = 2;
    c.x = {0, 10, 30};
    c.y = {0, 20, 40};
    // A name without extension gets .cty added; each line ends in CR LF and slot 0 of x and y is
    // not written, so 2 cities give the header plus two lines.
    salvar_cidades(c, caminho("a"));
    EXPECT_EQ(ler(caminho("a.cty")), "numerodecidades;2\r\n10;20\r\n30;40\r\n");
    const Tcidades lido = carrega_cidades(caminho("a.cty"));
    EXPECT_EQ(lido.numerodecidades, 2);
    EXPECT_EQ(lido.x, (std::vector<std::int32_t>{0, 10, 30}));
    EXPECT_EQ(lido.y, (std::vector<std::int32_t>{0, 20, 40}));
    // Saving under the chosen existing name replaces that file, not "a.cty.cty".
    c.x[1] = -5;
    salvar_cidades(lido.numerodecidades == 2 ? c : lido, caminho("a.cty"));
    EXPECT_FALSE(fs::exists(caminho("a.cty.cty")));
    EXPECT_EQ(ler(caminho("a.cty")), "numerodecidades;2\r\n-5;20\r\n30;40\r\n");
    // An upper-case .CTY is taken as the extension, so the file keeps exactly that name.
    salvar_cidades(c, caminho("B.CTY"));
    EXPECT_TRUE(fs::exists(caminho("B.CTY")));
}

TEST_F(ArquivoDeCidades, SemCidadesSoOCabecalho) {
    Tcidades c;
    // A default Tcidades saves as the header with count 0 and reads back with only slot 0 in x and
    // y.
    salvar_cidades(c, caminho("vazio"));
    EXPECT_EQ(ler(caminho("vazio.cty")), "numerodecidades;0\r\n");
    const Tcidades lido = carrega_cidades(caminho("vazio.cty"));
    EXPECT_EQ(lido.numerodecidades, 0);
    EXPECT_EQ(lido.x.size(), 1u);
    EXPECT_EQ(lido.y.size(), 1u);
}

// One file text and what reading it must give; the expected x and y include slot 0.
struct CasoLeitura {
    const char* nome;
    const char* conteudo;
    std::int32_t n;  // -1: conversion error expected
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
};

// Deriving from the fixture gives each format case its own folder.
class LeituraCasos : public ArquivoDeCidades, public ::testing::WithParamInterface<CasoLeitura> {};

TEST_P(LeituraCasos, LeComoEsperado) {
    const CasoLeitura& c = GetParam();
    const std::string nome = escrever("caso.cty", c.conteudo);
    if (c.n < 0) {
        EXPECT_THROW(carrega_cidades(nome), rt::ErroConversao);
        return;
    }
    const Tcidades lido = carrega_cidades(nome);
    EXPECT_EQ(lido.numerodecidades, c.n);
    EXPECT_EQ(lido.x, c.x);
    EXPECT_EQ(lido.y, c.y);
}

// Line ends may be CR LF or LF and the last may be missing; a CR without LF fails unless it lies
// past the lines N requires. The header's word before ';' is ignored and may be absent, leading
// blanks are accepted and trailing ones refused, a '$' or 'x' prefix reads hexadecimal ($a = 10,
// x10 = 16), a short file leaves missing cities at 0, lines past N are ignored, and a city line
// without ';' stays at (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Formato, LeituraCasos,
    ::testing::Values(CasoLeitura{"lf", "numerodecidades;2\n10;20\n30;40\n", 2, {0, 10, 30}, {0, 20, 40}},
                      CasoLeitura{"semfimdelinha", "numerodecidades;2\r\n10;20\r\n30;40", 2, {0, 10, 30}, {0, 20, 40}},
                      CasoLeitura{"crnofimdoarquivo", "numerodecidades;3\r\n1;2\r\n3;4\r\n5;6\r", -1, {}, {}},
                      CasoLeitura{"cabecalhocomcrnofimdoarquivo", "numerodecidades;3\r", -1, {}, {}},
                      CasoLeitura{"crsemlfnomeio", "numerodecidades;2\r\n1;2\r3;4\r\n", -1, {}, {}},
                      CasoLeitura{"doiscrantesdolf", "numerodecidades;1\r\r\n1;2\r\n", -1, {}, {}},
                      CasoLeitura{"crdepoisdaultimalida", "numerodecidades;1\r\n1;2\r\n\r", 1, {0, 1}, {0, 2}},
                      CasoLeitura{"socontagem", "2\r\n1;2\r\n3;4\r\n", 2, {0, 1, 3}, {0, 2, 4}},
                      CasoLeitura{"outrapalavra", "cidades;1\r\n7;8\r\n", 1, {0, 7}, {0, 8}},
                      CasoLeitura{"palavravazia", ";1\r\n7;8\r\n", 1, {0, 7}, {0, 8}},
                      CasoLeitura{"espacoantes", "numerodecidades; 1\r\n 7; 8\r\n", 1, {0, 7}, {0, 8}},
                      CasoLeitura{"curto", "numerodecidades;4\r\n1;2\r\n3;4\r\n", 4, {0, 1, 3, 0, 0}, {0, 2, 4, 0, 0}},
                      CasoLeitura{
                          "longo", "numerodecidades;2\r\n1;2\r\n3;4\r\n5;6\r\nlixo\r\n", 2, {0, 1, 3}, {0, 2, 4}},
                      CasoLeitura{"semponto", "numerodecidades;2\r\n15\r\n3;4\r\n", 2, {0, 0, 3}, {0, 0, 4}},
                      CasoLeitura{"sinais", "numerodecidades;1\r\n-3;+4\r\n", 1, {0, -3}, {0, 4}},
                      CasoLeitura{"hex", "numerodecidades;$2\r\n$a;x10\r\n0;0\r\n", 2, {0, 10, 0}, {0, 16, 0}},
                      CasoLeitura{"vazio", "", -1, {}, {}},
                      CasoLeitura{"espacodepois", "numerodecidades;2 \r\n", -1, {}, {}},
                      CasoLeitura{"segundopontoevirgula", "numerodecidades;2;\r\n", -1, {}, {}},
                      CasoLeitura{"negativo", "numerodecidades;-1\r\n", -1, {}, {}},
                      CasoLeitura{"linhacomdoispontos", "numerodecidades;1\r\n1;2;3\r\n", -1, {}, {}},
                      CasoLeitura{"ladovazio", "numerodecidades;1\r\n;2\r\n", -1, {}, {}},
                      CasoLeitura{"espacoantesdoponto", "numerodecidades;1\r\n1 ;2\r\n", -1, {}, {}},
                      CasoLeitura{"letras", "numerodecidades;1\r\nab;cd\r\n", -1, {}, {}}),
    [](const ::testing::TestParamInfo<CasoLeitura>& i) { return std::string(i.param.nome); });

TEST_F(ArquivoDeCidades, ArquivoInexistenteDaErroDeEntradaSaida) {
    // Reading a path that does not exist raises an I/O error, not a conversion error.
    EXPECT_THROW(carrega_cidades(caminho("nao_existe.cty")), rt::ErroEntradaSaida);
}

TEST_F(ArquivoDeCidades, PastaInexistenteNaoGrava) {
    Tcidades c;
    // Saving into a folder that does not exist raises an I/O error.
    EXPECT_THROW(salvar_cidades(c, caminho("nao/existe")), rt::ErroEntradaSaida);
}

// What a folder holds, by name, sorted.
std::vector<std::string> conteudo_da_pasta(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const fs::directory_entry& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
    // Sorted so comparisons do not depend on the order the directory lists its entries in.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Each line of these cities is 16 bytes, e.g. 100001;-200001 plus CR LF, so 5000 cities with their
// 22-byte header make 22 + 80000 = 80022 bytes.
Tcidades cidades_em_linha(std::int32_t n) {
    Tcidades c;
    c.numerodecidades = n;
    c.x.assign(std::size_t(n) + 1, 0);
    c.y.assign(std::size_t(n) + 1, 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        c.x[std::size_t(k)] = 100000 + k;
        c.y[std::size_t(k)] = -200000 - k;
    }
    return c;
}

mode_t permissoes(const std::string& nome) {
    // Masks to the permission bits, set-id and sticky bits included; a failing stat is recorded as
    // a test failure and the zeroed stat gives 0.
    struct stat st {};
    EXPECT_EQ(::stat(nome.c_str(), &st), 0) << nome;
    return st.st_mode & 07777;
}

// The process's umask for as long as the object lives.
class Mascara {
public:
    // umask returns the mask it replaces, which the destructor puts back; copying is deleted so
    // the old mask is restored only once.
    explicit Mascara(mode_t m) : anterior_(::umask(m)) {}
    ~Mascara() { ::umask(anterior_); }
    Mascara(const Mascara&) = delete;
    Mascara& operator=(const Mascara&) = delete;

private:
    mode_t anterior_;
};

struct CasoGravacaoInterrompida {
    const char* nome;
    rlim_t limite;  // bytes any file may reach
    std::int32_t cidades;
};

class GravacaoInterrompida : public ArquivoDeCidades, public ::testing::WithParamInterface<CasoGravacaoInterrompida> {};

// A save that fails part-way (a full disk) used to leave the old file cut short, and the
// stub read back as a whole set with the missing cities at (0, 0).
TEST_P(GravacaoInterrompida, FalhaAoGravarMantemOArquivoAntigo) {
    // An 80022-byte file of 5000 cities is saved first, then the limited save must throw;
    // afterwards the file must be byte for byte as before and the folder hold nothing but
    // mapa.cty, so no temporary file survives.
    const CasoGravacaoInterrompida& c = GetParam();
    salvar_cidades(cidades_em_linha(5000), caminho("mapa"));
    const std::string antes = ler(caminho("mapa.cty"));
    ASSERT_GT(antes.size(), 70000u);
    {
        const LimiteDeArquivo limite(c.limite);
        ASSERT_TRUE(limite.ativo());
        EXPECT_THROW(salvar_cidades(cidades_em_linha(c.cidades), caminho("mapa")), rt::ErroEntradaSaida);
    }
    EXPECT_EQ(ler(caminho("mapa.cty")), antes);
    EXPECT_EQ(conteudo_da_pasta(pasta), (std::vector<std::string>{"mapa.cty"}));
}

// With 16-byte city lines, 6000 cities make 22 + 96000 = 96022 bytes, so a 90000-byte limit stops
// the write near its end, while 2 cities make 19 + 32 = 51 bytes against a 10-byte limit.
INSTANTIATE_TEST_SUITE_P(Limites, GravacaoInterrompida,
                         ::testing::Values(CasoGravacaoInterrompida{"nenhumbyte", 0, 3},
                                           CasoGravacaoInterrompida{"nofimaodescarregar", 10, 2},
                                           CasoGravacaoInterrompida{"nomeiodaescrita", 4096, 6000},
                                           CasoGravacaoInterrompida{"quasetudo", 90000, 6000}),
                         [](const ::testing::TestParamInfo<CasoGravacaoInterrompida>& i) {
                             return std::string(i.param.nome);
                         });

// A sync or a close that fails (a failing disk, a write the system deferred) fails the
// save like a failed write: the old file stays and the temporary file goes.
TEST_F(ArquivoDeCidades, FalhaAoSincronizarOuFecharMantemOArquivoAntigo) {
    salvar_cidades(cidades_em_linha(5), caminho("mapa"));
    const std::string antes = ler(caminho("mapa.cty"));
    // Each simulated failure must yield an I/O error whose message begins with the given text,
    // leave the old file unchanged and leave no other file in the folder.
    const std::pair<rt::FalhaDeGravacao, const char*> casos[] = {{rt::FalhaDeGravacao::sincronizar, "Erro ao gravar"},
                                                                 {rt::FalhaDeGravacao::fechar, "Erro ao fechar"}};
    for (const auto& [falha, mensagem] : casos) {
        // The simulated failure lasts only for this pass of the loop, ending with the object.
        const rt::FalhaDeGravacaoSimulada simulada(falha);
        try {
            salvar_cidades(cidades_em_linha(7), caminho("mapa"));
            ADD_FAILURE() << mensagem << ": sem erro";
        } catch (const rt::ErroEntradaSaida& e) {
            EXPECT_EQ(std::string(e.what()).rfind(mensagem, 0), 0u) << e.what();
        }
        EXPECT_EQ(ler(caminho("mapa.cty")), antes) << mensagem;
        EXPECT_EQ(conteudo_da_pasta(pasta), (std::vector<std::string>{"mapa.cty"})) << mensagem;
    }
}

TEST_F(ArquivoDeCidades, ArquivoNovoTemAsPermissoesDaMascara) {
    // A new file gets 0666 less the umask bits: 022 gives 0644, 077 gives 0600, 0 gives 0666.
    const std::pair<mode_t, mode_t> casos[] = {{022, 0644}, {077, 0600}, {0, 0666}, {027, 0640}};
    for (const auto& [mascara, esperadas] : casos) {
        const Mascara m(mascara);
        const std::string nome = "novo" + std::to_string(mascara);
        salvar_cidades(cidades_em_linha(2), caminho(nome));
        EXPECT_EQ(permissoes(caminho(nome + ".cty")), esperadas) << "umask " << std::oct << mascara;
    }
}

TEST_F(ArquivoDeCidades, ArquivoSubstituidoMantemAsPermissoes) {
    const Mascara m(022);
    // Under umask 022 a new file would get 0644, so modes such as 0600, 0604 and 0755 surviving
    // the second save show the old file's mode is carried over; the folder still holds just
    // velho.cty.
    for (const mode_t modo : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0604), mode_t(0755)}) {
        salvar_cidades(cidades_em_linha(1), caminho("velho"));
        ASSERT_EQ(::chmod(caminho("velho.cty").c_str(), modo), 0);
        salvar_cidades(cidades_em_linha(3), caminho("velho"));
        EXPECT_EQ(permissoes(caminho("velho.cty")), modo) << std::oct << modo;
        EXPECT_EQ(carrega_cidades(caminho("velho.cty")).numerodecidades, 3);
    }
    EXPECT_EQ(conteudo_da_pasta(pasta), (std::vector<std::string>{"velho.cty"}));
}

struct CasoLigacao {
    const char* nome;
    // Links made in order, each "name in folder a" -> "what it holds"; the save goes to
    // a/mapa.cty, and `destino` (a path below the fixture's folder) is what it replaces.
    std::vector<std::pair<std::string, std::string>> ligacoes;
    std::string destino;
    // When false, the link dangles and the save must create the target.
    bool destino_existe;
};

class GravacaoPorLigacao : public ArquivoDeCidades, public ::testing::WithParamInterface<CasoLigacao> {};

TEST_P(GravacaoPorLigacao, SubstituiOArquivoEMantemALigacao) {
    const CasoLigacao& c = GetParam();
    fs::create_directories(pasta / "a");
    fs::create_directories(pasta / "b");
    if (c.destino_existe) salvar_cidades(cidades_em_linha(1), caminho(c.destino));
    for (const auto& [ligacao, alvo] : c.ligacoes) {
        const std::string conteudo = alvo[0] == '@' ? caminho(alvo.substr(1)) : alvo;  // "@": absolute
        ASSERT_EQ(::symlink(conteudo.c_str(), caminho("a/" + ligacao).c_str()), 0) << ligacao;
    }
    // Snapshots both folders, so any entry the save adds or removes shows up in the comparison.
    const auto pastas = [&] { return std::pair(conteudo_da_pasta(pasta / "a"), conteudo_da_pasta(pasta / "b")); };
    const auto antes = pastas();

    salvar_cidades(cidades_em_linha(4), caminho("a/mapa.cty"));

    // Every link must still be a link with its text unchanged, and both the link and the final
    // target must read as the new 4-city file.
    for (const auto& [ligacao, alvo] : c.ligacoes) {
        const fs::path p = pasta / "a" / ligacao;
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(p))) << ligacao;
        EXPECT_EQ(fs::read_symlink(p).string(), alvo[0] == '@' ? caminho(alvo.substr(1)) : alvo);
    }
    EXPECT_EQ(carrega_cidades(caminho(c.destino)).numerodecidades, 4);
    EXPECT_EQ(carrega_cidades(caminho("a/mapa.cty")).numerodecidades, 4);
    auto esperado = antes;
    // Only a dangling link's target is new: its name is added to the folder its destino starts
    // with, b/ or else a/.
    if (!c.destino_existe) {
        auto& lista = c.destino.rfind("b/", 0) == 0 ? esperado.second : esperado.first;
        lista.push_back(fs::path(c.destino).filename().string());
        std::sort(lista.begin(), lista.end());
    }
    EXPECT_EQ(pastas(), esperado);
}

// Links may be relative, absolute, point into another folder, chain through a second link, or
// dangle; destino is where the chain ends.
INSTANTIATE_TEST_SUITE_P(
    Ligacoes, GravacaoPorLigacao,
    ::testing::Values(
        CasoLigacao{"relativanamesmapasta", {{"mapa.cty", "real.cty"}}, "a/real.cty", true},
        CasoLigacao{"absolutaparaoutrapasta", {{"mapa.cty", "@b/real.cty"}}, "b/real.cty", true},
        CasoLigacao{"relativaparaoutrapasta", {{"mapa.cty", "../b/real.cty"}}, "b/real.cty", true},
        CasoLigacao{"cadeiadeduas", {{"meio.cty", "../b/real.cty"}, {"mapa.cty", "meio.cty"}}, "b/real.cty", true},
        CasoLigacao{"pendente", {{"mapa.cty", "../b/novo.cty"}}, "b/novo.cty", false}),
    [](const ::testing::TestParamInfo<CasoLigacao>& i) { return std::string(i.param.nome); });

TEST_F(ArquivoDeCidades, CicloDeLigacoesNaoGrava) {
    // a.cty and b.cty point at each other, so following either never ends; the save must fail and
    // leave both links as the folder's only entries.
    ASSERT_EQ(::symlink("b.cty", caminho("a.cty").c_str()), 0);
    ASSERT_EQ(::symlink("a.cty", caminho("b.cty").c_str()), 0);
    EXPECT_THROW(salvar_cidades(cidades_em_linha(1), caminho("a")), rt::ErroEntradaSaida);
    EXPECT_EQ(conteudo_da_pasta(pasta), (std::vector<std::string>{"a.cty", "b.cty"}));
}

TEST_F(ArquivoDeCidades, DestinoQueNaoEArquivoComumNaoEGravado) {
    // A directory and a FIFO take the names the saves will use; each save must be refused as not a
    // regular file, leaving the directory empty and the FIFO in place.
    fs::create_directories(pasta / "pasta.cty");
    ASSERT_EQ(::mkfifo(caminho("fila.cty").c_str(), 0644), 0);
    for (const char* nome : {"pasta", "fila"}) {
        try {
            salvar_cidades(cidades_em_linha(1), caminho(nome));
            ADD_FAILURE() << nome << ": sem erro";
        } catch (const rt::ErroEntradaSaida& e) {
            EXPECT_NE(std::string(e.what()).find("não é um arquivo comum"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(fs::is_directory(pasta / "pasta.cty"));
    EXPECT_TRUE(fs::is_empty(pasta / "pasta.cty"));
    EXPECT_TRUE(fs::is_fifo(pasta / "fila.cty"));
    EXPECT_EQ(conteudo_da_pasta(pasta), (std::vector<std::string>{"fila.cty", "pasta.cty"}));
}

class GravacaoEmAlvo : public ::testing::TestWithParam<alvos::Alvo> {};

TEST_P(GravacaoEmAlvo, RecusadoOuSubstituidoInteiro) {
    // The callback returns an empty string on success and the error's text on failure; conferir's
    // collected text must come out empty, and pulado skips the case when the target cannot be set
    // up.
    bool pulado = false;
    const std::string falhas = alvos::conferir(
        GetParam(), ".cty", "numerodecidades;3\r\n",
        [](const std::string& nome) -> std::string {
            try {
                salvar_cidades(cidades_em_linha(3), nome);
                return "";
            } catch (const rt::ErroEntradaSaida& e) {
                return e.what();
            }
        },
        pulado);
    if (pulado) GTEST_SKIP() << "o alvo não pode ser feito aqui (root?)";
    EXPECT_EQ(falhas, "");
}

INSTANTIATE_TEST_SUITE_P(Alvos, GravacaoEmAlvo, ::testing::ValuesIn(alvos::tabela()),
                         [](const ::testing::TestParamInfo<alvos::Alvo>& i) {
                             std::string nome = i.param.nome;
                             // Spaces are removed because gtest parameter names may hold only
                             // letters, digits and underscores.
                             std::erase(nome, ' ');
                             return nome;
                         });

// A header "numerodecidades;" padded with blanks before the count to `tamanho` characters.
std::string cabecalho_de(std::size_t tamanho, const std::string& contagem) {
    // Worked: tamanho 20 with count 1 adds 20 - 16 - 1 = 3 blanks; tamanho must be at least 16
    // plus the count's length, or the unsigned subtraction wraps.
    const std::string inicio = "numerodecidades;";
    return inicio + std::string(tamanho - inicio.size() - contagem.size(), ' ') + contagem;
}

// A file text and the line whose length the reader must refuse.
struct CasoLinhaLonga {
    const char* nome;
    std::string conteudo;
    std::int64_t linha_do_erro;  // 0: the file reads, with N = 1 and the city (7, 8)
};

class LinhasLongas : public ArquivoDeCidades, public ::testing::WithParamInterface<CasoLinhaLonga> {};

TEST_P(LinhasLongas, RecusadasPeloNumeroDaLinha) {
    const CasoLinhaLonga& c = GetParam();
    const std::string nome = escrever("longa.cty", c.conteudo);
    if (c.linha_do_erro == 0) {
        const Tcidades lido = carrega_cidades(nome);
        EXPECT_EQ(lido.numerodecidades, 1);
        EXPECT_EQ(lido.x, (std::vector<std::int32_t>{0, 7}));
        EXPECT_EQ(lido.y, (std::vector<std::int32_t>{0, 8}));
        return;
    }
    try {
        carrega_cidades(nome);
        FAIL() << "sem erro";
    } catch (const rt::ErroConversao& e) {
        const std::string mensagem = e.what();
        // The message must start with the line number, name the 65536 bound, and stay under 400
        // characters even for an 8 MiB line, so the line's text is not copied into it.
        EXPECT_EQ(mensagem.rfind("A linha " + std::to_string(c.linha_do_erro) + " do arquivo ", 0), 0u) << mensagem;
        EXPECT_NE(mensagem.find(" tem mais de 65536 caracteres"), std::string::npos) << mensagem;
        EXPECT_LT(mensagem.size(), 400u);
    }
}

const std::size_t limite = maximo_de_caracteres_por_linha;

INSTANTIATE_TEST_SUITE_P(
    Limite, LinhasLongas,
    ::testing::Values(CasoLinhaLonga{"cabecalhonolimitecomcrlf", cabecalho_de(limite, "1") + "\r\n7;8\r\n", 0},
                      CasoLinhaLonga{"cabecalhonolimitecomlf", cabecalho_de(limite, "1") + "\n7;8", 0},
                      CasoLinhaLonga{"cidadenolimite", "1\r\n" + std::string(limite - 3, ' ') + "7;8\r\n", 0},
                      CasoLinhaLonga{"cabecalhoumamais", cabecalho_de(limite + 1, "1"), 1},
                      CasoLinhaLonga{"cabecalhoumamaiscomcrlf", cabecalho_de(limite + 1, "1") + "\r\n7;8\r\n", 1},
                      CasoLinhaLonga{"crsolitarioalemdolimite", cabecalho_de(limite, "1") + "\r", 1},
                      CasoLinhaLonga{"terceiralinha",
                                     "numerodecidades;3\r\n1;2\r\n" + std::string(70000, '5') + "\r\n3;4\r\n", 3},
                      CasoLinhaLonga{"variosmegabytessemfimdelinha", "2\r\n1;2\r\n" + std::string(8 << 20, 'x'), 3},
                      CasoLinhaLonga{"alemdaultimalida", "1\r\n7;8\r\n" + std::string(200000, 'x') + "\r\n", 0}),
    [](const ::testing::TestParamInfo<CasoLinhaLonga>& i) { return std::string(i.param.nome); });

// A line without end: a reader that kept the line whole would never finish, nor fit in
// memory.
TEST(LinhaSemFim, DevZeroDaErroNaPrimeiraLinha) {
    // OrigemDasCidades::qualquer lets the device be opened, so the refusal must come from the line
    // bound.
    EXPECT_THROW(carrega_cidades("/dev/zero", OrigemDasCidades::qualquer), rt::ErroConversao);
}

// The window's open used to wait in the open of a pipe until some other program wrote
// into it, and read a device to its line bound: both are refused at once.
TEST_F(ArquivoDeCidades, FilaOuDispositivoRecusadosSemEsperar) {
    // With the default origin, a FIFO, a link to it, two devices and a directory are each refused
    // as not regular; a fresh ResgateDeFila per name must report through liberou() that nothing
    // had to be released.
    ASSERT_EQ(::mkfifo(caminho("fila.cty").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("fila.cty", caminho("ligacao.cty").c_str()), 0);
    fs::create_directories(pasta / "pasta.cty");
    for (const std::string& nome : {caminho("fila.cty"), caminho("ligacao.cty"), std::string("/dev/zero"),
                                    std::string("/dev/null"), caminho("pasta.cty")}) {
        const ResgateDeFila resgate(caminho("fila.cty"));
        try {
            carrega_cidades(nome);
            ADD_FAILURE() << nome << ": sem erro";
        } catch (const rt::ErroEntradaSaida& e) {
            EXPECT_NE(std::string(e.what()).find(": não é um arquivo comum"), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << nome << ": " << e.what();
        }
        EXPECT_FALSE(resgate.liberou()) << nome << ": a abertura esperou por quem escrevesse";
    }
}

// A process of its own that opens the pipe `fila` for writing, an open that waits until the
// pipe has a reader. It reports through a pipe of the test's when that open returns;
// the destructor ends it, whether or not it got through.
class EscritorDeFila {
public:
    explicit EscritorDeFila(const std::string& fila) {
        int canal[2];
        // If the pipe cannot be made, pid_ and aviso_ stay -1 and esperando returns false.
        if (::pipe2(canal, O_CLOEXEC) != 0) return;
        // The path pointer is taken before fork, so the child calls only write, open and _exit.
        const char* const nome = fila.c_str();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child of a process that may have threads.
            const char pronto = 'p';
            // 'p' is sent just before the open, then 'a' once it succeeds or 'e' once it fails.
            if (::write(canal[1], &pronto, 1) != 1) ::_exit(1);
            const char aberto = ::open(nome, O_WRONLY) >= 0 ? 'a' : 'e';
            ::_exit(::write(canal[1], &aberto, 1) == 1 ? 0 : 1);
        }
        ::close(canal[1]);
        // The parent keeps only the read end; once the child exits, reads see end of file.
        aviso_ = canal[0];
    }
    ~EscritorDeFila() {
        // The child may still be blocked in open, so it is killed and reaped rather than awaited.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (aviso_ >= 0) ::close(aviso_);
    }
    EscritorDeFila(const EscritorDeFila&) = delete;
    EscritorDeFila& operator=(const EscritorDeFila&) = delete;

    // Whether the writer is asleep in its open within 5 s: it reports once it is about to
    // open, and nothing else it does then sleeps.
    bool esperando() {
        // After 'p', polls the child's state up to 500 x 10 ms; the state follows the last ')'
        // because the command name may itself hold ')' or blanks, and S marks an interruptible
        // sleep.
        if (pid_ <= 0 || proximo_aviso(5000) != 'p') return false;
        const std::string estado = "/proc/" + std::to_string(pid_) + "/stat";
        for (int k = 0; k < 500; ++k) {
            std::ifstream f(estado);
            std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            const std::size_t fim_do_nome = texto.rfind(')');
            if (fim_do_nome != std::string::npos && texto.compare(fim_do_nome, 3, ") S") == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Whether its open has returned, waiting up to `ms` milliseconds for it.
    bool abriu(int ms) {
        // A true result is kept because its 'a' byte has already been read and will not come
        // again.
        if (!abriu_) abriu_ = proximo_aviso(ms) == 'a';
        return abriu_;
    }

private:
    // The next byte the writer reports, or 0 when none comes within `ms` milliseconds.
    char proximo_aviso(int ms) const {
        // Timeout, poll error, failed read and end of file all give 0, which matches none of 'p',
        // 'a' or 'e'.
        pollfd p{aviso_, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, ms) != 1 || ::read(aviso_, &c, 1) != 1) return 0;
        return c;
    }

    pid_t pid_ = -1;
    int aviso_ = -1;
    bool abriu_ = false;
};

// Refusing a pipe must not open it: a program held in its open for writing until a
// reader comes would be let through by the refusal, and then write to nobody. The writer is
// released by a reader of the test's own afterwards, which shows it waited on this pipe.
TEST_F(ArquivoDeCidades, FilaRecusadaSemLiberarQuemEscreve) {
    // Each pass makes a writer blocked in open, requires the refusal under arquivo_comum, then
    // requires the writer still blocked after 200 ms; a non-blocking reader opened next must let
    // it through within 5 s, showing it waited on this FIFO.
    const std::string fila = caminho("fila.cty");
    ASSERT_EQ(::mkfifo(fila.c_str(), 0644), 0);
    ASSERT_EQ(::symlink("fila.cty", caminho("ligacao.cty").c_str()), 0);
    for (const std::string& nome : {fila, caminho("ligacao.cty")}) {
        EscritorDeFila escritor(fila);
        ASSERT_TRUE(escritor.esperando()) << nome << ": o escritor não chegou a esperar na abertura";
        try {
            carrega_cidades(nome, OrigemDasCidades::arquivo_comum);
            ADD_FAILURE() << nome << ": sem erro";
        } catch (const rt::ErroEntradaSaida& e) {
            EXPECT_NE(std::string(e.what()).find(": não é um arquivo comum"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(escritor.abriu(200)) << nome << ": a recusa abriu a fila e liberou o escritor";
        const int leitor = ::open(fila.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(leitor, 0);
        EXPECT_TRUE(escritor.abriu(5000)) << nome << ": o escritor não esperava nesta fila";
        ::close(leitor);
    }
}

// The headless runner reads a pipe, as `--cities <(…)` gives it.
TEST_F(ArquivoDeCidades, FilaLidaQuandoQualquerOrigemServe) {
    const std::string fila = caminho("fila.cty");
    ASSERT_EQ(::mkfifo(fila.c_str(), 0644), 0);
    // Opening the FIFO for writing blocks until carrega_cidades opens it for reading; closing it
    // ends the input, and the thread is joined once the read returns.
    std::thread escritor([&] { std::ofstream(fila, std::ios::binary) << "numerodecidades;2\r\n1;2\r\n3;4\r\n"; });
    const Tcidades lido = carrega_cidades(fila, OrigemDasCidades::qualquer);
    escritor.join();
    EXPECT_EQ(lido.x, (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(lido.y, (std::vector<std::int32_t>{0, 2, 4}));
}

// The count check asks the memory budget for what opening the file will hold (the
// cities and their distance table): a machine that has exactly that free takes the file,
// one byte less refuses it before anything is allocated, naming the count.
TEST_F(ArquivoDeCidades, ContagemAcimaDoOrcamentoRecusadaAntesDeAlocar) {
    // Beyond any machine, and the message names the true need: 8 (N + 1)^2 bytes.
    rt::definir_separador_decimal(',');
    // For N = 2147483647, 8 x (N + 1)^2 = 8 x 2^62 = 2^65 bytes, 32 EB in units of 2^60, written
    // with the ',' separator set above.
    const std::string grande = escrever("grande.cty", "numerodecidades;2147483647\r\n1;1\r\n");
    try {
        carrega_cidades(grande);
        ADD_FAILURE() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("Memória insuficiente para 2147483647 cidades: seriam necessários 32,0 EB", 0),
            0u)
            << e.what();
    }

    const std::string nome = escrever("cinco_mil.cty", "numerodecidades;5000\r\n1;1\r\n");
    // The machine is fixed at exactly the size model::memoria_para_abrir gives for 5000 cities,
    // then at one byte less.
    const rt::Bytes pedido = model::memoria_para_abrir(5000);
    {
        const rt::MaquinaFixada maquina(pedido);
        EXPECT_EQ(carrega_cidades(nome).numerodecidades, 5000);
    }
    // The first fixed machine ended with its block, so only this one is in force.
    const rt::MaquinaFixada maquina(pedido - 1);
    try {
        carrega_cidades(nome);
        ADD_FAILURE() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Memória insuficiente para 5000 cidades: ", 0), 0u) << e.what();
    }
}

TEST(Distancias, TabelaDeExemplos) {
    // Cities (0, 0), (3, 4) and (3, 0): 1 to 2 is 5 both ways, 1 to 3 is 3, the diagonal holds
    // 0.01 and row and column 0 hold 0.
    cidades.numerodecidades = 3;
    cidades.x = {0, 0, 3, 3};
    cidades.y = {0, 0, 4, 0};
    calcular_distancias();
    ASSERT_EQ(distancias.linhas(), 4);
    EXPECT_EQ(distancias[1][2], 5.0);
    EXPECT_EQ(distancias[2][1], 5.0);
    EXPECT_EQ(distancias[1][1], 0.01);
    EXPECT_EQ(distancias[2][2], 0.01);
    EXPECT_EQ(distancias[1][3], 3.0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(distancias[0][k], 0.0);
        EXPECT_EQ(distancias[k][0], 0.0);
    }
    // Same point: 0.01; N = 0: a 1 x 1 table holding 0.
    cidades.x = {0, 7, 7, 1};
    cidades.y = {0, 9, 9, 1};
    // Two distinct cities at one point also get 0.01, and N = 0 leaves a single 0.
    calcular_distancias();
    EXPECT_EQ(distancias[1][2], 0.01);
    cidades.numerodecidades = 0;
    calcular_distancias();
    ASSERT_EQ(distancias.linhas(), 1);
    EXPECT_EQ(distancias[0][0], 0.0);
}

TEST(Distancias, CoordenadasExtremasDaoDistanciasComSentido) {
    // The x and y gaps are 2147483647 - (-2147483648) = 4294967295, beyond int32, so the expected
    // distance shows the difference is taken in a wider type.
    cidades.numerodecidades = 2;
    cidades.x = {0, -2147483647 - 1, 2147483647};
    cidades.y = {0, -2147483647 - 1, 2147483647};
    calcular_distancias();
    EXPECT_DOUBLE_EQ(distancias[1][2], 4294967295.0 * std::sqrt(2.0));
    EXPECT_EQ(distancias[1][2], distancias[2][1]);
}

TEST(Distancias, RaizEmPrecisaoEstendida) {
    // sqrt(2) in extended, then rounded to double, is the correctly rounded double.
    cidades.numerodecidades = 2;
    cidades.x = {0, 0, 1};
    cidades.y = {0, 0, 1};
    calcular_distancias();
    EXPECT_EQ(distancias[1][2], std::sqrt(2.0));
}

// Cities (0, 0) and (3, 4), their distances built.
void duas_cidades_a_cinco() {
    cidades.numerodecidades = 2;
    cidades.x = {0, 0, 3};
    cidades.y = {0, 0, 4};
    calcular_distancias();
}

// The table is replaced whole when a copy shares it (the copy keeps the old values and
// its block), and written in place, in its own block, when it has the size and no copy.
TEST(Distancias, ReconstruidaInteiraQuandoCompartilhadaNoLugarQuandoPropria) {
    duas_cidades_a_cinco();
    // The copy shares the table's block; after city 2 moves to (6, 8), the copy must keep 5 and
    // its block while distancias holds 10 in a block of its own.
    const Tdistancias vista = distancias;
    const double* bloco_da_vista = vista.dados();
    cidades.x[2] = 6;
    cidades.y[2] = 8;
    calcular_distancias();
    EXPECT_EQ(vista[1][2], 5.0);
    EXPECT_EQ(vista.dados(), bloco_da_vista);
    EXPECT_EQ(distancias[1][2], 10.0);
    EXPECT_FALSE(distancias.compartilha_com(vista));

    // Now unshared and of the same size, the table must be rewritten in its own block: city 2 at
    // (0, 1) gives 1, and slot 0 stays 0.
    const double* proprio = std::as_const(distancias).dados();
    cidades.x[2] = 0;
    cidades.y[2] = 1;
    calcular_distancias();
    EXPECT_EQ(std::as_const(distancias).dados(), proprio);
    EXPECT_EQ(distancias[2][1], 1.0);
    EXPECT_EQ(distancias[0][2], 0.0);
}

// A distance table over the budget is refused before the table changes.
TEST(Distancias, TabelaAcimaDoOrcamentoNaoMudaATabela) {
    duas_cidades_a_cinco();
    // Sharing with antes after the refusal shows the table was left untouched.
    const Tdistancias antes = distancias;
    cidades.numerodecidades = 3000;
    cidades.x.assign(3001, 1);
    cidades.y.assign(3001, 2);
    // One byte under the size of the 3000-city table.
    const rt::MaquinaFixada maquina(model::bytes_da_tabela(3000) - 1);
    try {
        calcular_distancias();
        ADD_FAILURE() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_NE(std::string(e.what()).find("tabela de distâncias de 3000 cidades"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(distancias.compartilha_com(antes));
}

TEST(Distancias, CliquesNaoReconstroemATabela) {
    // Adding cities without calling calcular_distancias leaves the 4-row table built for 3 cities;
    // nothing rebuilds it on its own.
    cidades.numerodecidades = 3;
    cidades.x = {0, 1, 2, 3};
    cidades.y = {0, 1, 2, 3};
    calcular_distancias();
    cidades.numerodecidades = 5;
    cidades.x.resize(6, 9);
    cidades.y.resize(6, 9);
    EXPECT_EQ(distancias.linhas(), 4);
}

}  // namespace
