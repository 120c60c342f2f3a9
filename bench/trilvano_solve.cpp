// Headless runner: one seeded, reproducible solver run from the command line, with the
// inert window in place of the main window.
//
//   trilvano_solve --solver ga|aco --cities FILE.cty --seed S [--generations G]
//                  [--population T] [--elite P] [--crossover P] [--rate R]
//   trilvano_solve --help
//
// FILE may be a pipe (`--cities <(…)`) or a device, which the window refuses to open.
// S is the generator's 32-bit state in decimal; R is written with a point. Options left
// out keep the defaults the solver's constructor writes into the window's fields. Prints
//   best_length <length, %.17g>
//   best_tour <positions 1..N of the best tour>
//   seconds <wall time of the reset and the run>
// and exits 0; --help anywhere on the line prints the usage and exits 0. Any bad argument,
// bad file, error of the run, failed allocation or output that cannot be written (a full
// disk, a file size limit, a pipe whose reader has gone) gives one line on stderr and exit
// status 2.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "model/cities.h"
#include "model/inert_window.h"
#include "model/tours.h"
#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "runtime/random.h"
#include "runtime/safe_file.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/genetic/genetic_solver.h"

namespace {

constexpr const char* uso =
    "uso: trilvano_solve --solver ga|aco --cities ARQUIVO.cty --seed S [--generations G] [--population T] "
    "[--elite P] [--crossover P] [--rate R]";

// What --help prints: the usage line above, then what each option means.
constexpr const char* ajuda =
    "\n"
    "Uma execução semeada e reprodutível de um resolvedor, sem janela.\n"
    "  --solver ga|aco    algoritmo genético (ga) ou colônia de formigas (aco)\n"
    "  --cities ARQUIVO   arquivo de cidades .cty; também um pipe, como --cities <(comando)\n"
    "  --seed S           estado inicial do gerador, inteiro de 0 a 4294967295\n"
    "  --generations G    número de gerações (iterações da colônia)\n"
    "  --population T     tamanho da população (número de formigas)\n"
    "  --elite P          porcentagem mantida (genético)\n"
    "  --crossover P      porcentagem reproduzida (genético)\n"
    "  --rate R           taxa (%) de mutação ou de evaporação, com ponto decimal (0.5)\n"
    "As opções omitidas ficam com os valores padrão do resolvedor.\n"
    "Imprime best_length, best_tour e seconds, uma linha cada, e sai com status 0;\n"
    "um erro dá uma linha em stderr e status 2.\n";

// A bad command line.
class ErroDeUso : public rt::Erro {
public:
    explicit ErroDeUso(const std::string& mensagem) : rt::Erro(mensagem + " (" + uso + ")") {}
};

// The solver named on the command line. Its constructor writes its defaults into the
// window's fields, so the window must be in place first.
std::unique_ptr<Talgoritmo> criar_algoritmo(const std::string& nome) {
    if (nome == "ga") return std::make_unique<Tgenetico>();
    if (nome == "aco") return std::make_unique<Tformigas>();
    throw ErroDeUso("resolvedor desconhecido ou indisponível: " + rt::citar(nome));
}

// The options that go into a window field, and the field each goes into.
const std::map<std::string, Campo, std::less<>> campos_das_opcoes{
    {"--generations", Campo::edt_numgeracoes},    {"--population", Campo::edt_tampopulacao},
    {"--elite", Campo::edt_por_mantem},           {"--crossover", Campo::edt_por_reproduz},
    {"--rate", Campo::edt_tx_mutacao_evaporacao},
};

struct Argumentos {
    std::string solver;
    std::string cidades;
    std::string semente;
    std::map<Campo, std::string> campos;
};

Argumentos ler_argumentos(int argc, char** argv) {
    Argumentos a;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view opcao = argv[i];
        if (i + 1 >= argc) throw ErroDeUso("falta o valor de " + rt::citar(opcao));
        const std::string valor = argv[i + 1];
        if (opcao == "--solver") {
            a.solver = valor;
        } else if (opcao == "--cities") {
            a.cidades = valor;
        } else if (opcao == "--seed") {
            a.semente = valor;
        } else if (const auto campo = campos_das_opcoes.find(opcao); campo != campos_das_opcoes.end()) {
            a.campos[campo->second] = valor;
        } else {
            throw ErroDeUso("opção desconhecida: " + rt::citar(opcao));
        }
    }
    if (a.solver.empty()) throw ErroDeUso("falta --solver");
    if (a.cidades.empty()) throw ErroDeUso("falta --cities");
    if (a.semente.empty()) throw ErroDeUso("falta --seed");
    return a;
}

// A decimal 32-bit unsigned state: digits only, 0..4294967295.
std::uint32_t ler_semente(const std::string& texto) {
    if (texto.empty() || texto.size() > 10 ||
        !std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw ErroDeUso(rt::citar(texto) + " não é uma semente válida (0 a 4294967295)");
    }
    const std::uint64_t valor = std::stoull(texto);
    if (valor > 0xFFFFFFFFull) throw ErroDeUso(rt::citar(texto) + " não é uma semente válida (0 a 4294967295)");
    return static_cast<std::uint32_t>(valor);
}

// Writes `texto` to standard output and flushes it, so that a full disk or a closed
// output is reported as an error rather than lost at exit.
void escrever_saida(const std::string& texto) {
    const bool escrito = std::fwrite(texto.data(), 1, texto.size(), stdout) == texto.size();
    if (std::fflush(stdout) != 0 || !escrito || std::ferror(stdout) != 0) {
        throw rt::ErroEntradaSaida("Não foi possível escrever a saída");
    }
}

int executar(int argc, char** argv) {
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::string_view(a) == "--help"; })) {
        escrever_saida(std::string(uso) + "\n" + ajuda);
        return 0;
    }
    const Argumentos args = ler_argumentos(argc, argv);
    const std::uint32_t semente = ler_semente(args.semente);

    JanelaInerte janela;
    mainform = &janela;
    rt::definir_separador_decimal('.');
    cidades = carrega_cidades(args.cidades, OrigemDasCidades::qualquer);
    if (cidades.numerodecidades <= 2) {
        throw rt::ErroOperacaoInvalida("Mais de duas cidades são necessárias! O arquivo " +
                                       rt::citar(args.cidades, rt::caracteres_citados_de_nome) + " tem " +
                                       rt::IntToStr(cidades.numerodecidades));
    }
    const std::unique_ptr<Talgoritmo> algoritmo = criar_algoritmo(args.solver);
    for (const auto& [campo, valor] : args.campos) janela.textos[campo] = valor;
    const std::int32_t geracoes = rt::StrToInt(janela.textos[Campo::edt_numgeracoes]);

    rt::RandSeed = semente;
    const auto inicio = std::chrono::steady_clock::now();
    algoritmo->resseta_algoritmo();
    algoritmo->executa_algoritmo(geracoes);
    const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;

    char numero[64];
    std::snprintf(numero, sizeof numero, "%.17g", melhorfitness);
    std::string saida = std::string("best_length ") + numero + "\nbest_tour";
    for (std::size_t p = 1; p < melhorindividuo.size(); ++p) saida += " " + std::to_string(melhorindividuo[p]);
    std::snprintf(numero, sizeof numero, "%.6f", tempo.count());
    saida += std::string("\nseconds ") + numero + "\n";
    escrever_saida(saida);
    mainform = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Output past a file size limit, or into a pipe that nobody reads any more (`| head`),
    // is then a failed write (status 2), not a kill.
    rt::ignorar_sinal_de_limite_de_tamanho();
    rt::ignorar_sinal_de_tubo_fechado();
    rt::preparar_alocador();
    try {
        return executar(argc, argv);
    } catch (const std::bad_alloc&) {
        // Any allocation of the run may be the one that failed; the text is the window's.
        std::fputs("trilvano_solve: Memória insuficiente\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trilvano_solve: %s\n", e.what());
    }
    mainform = nullptr;
    return 2;
}
