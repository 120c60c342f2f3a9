// The main window's commands: the creation handler, the choice of solver, the run
// commands with the run time, the city commands (map press, open, save, clear, highlight),
// the map picture's export, copy and redraw, "&Sair" and "&Sobre".
//
// A run executes inside the click handler of its button; the solver pumps the window's
// messages once per generation or iteration, so every other command runs nested inside a
// run. The four commands that change or write the city set do nothing while `rodando` is
// set.

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <string>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/random.h"
#include "runtime/safe_file.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/genetic/genetic_solver.h"
#include "ui/about.h"
#include "ui/application.h"
#include "ui/tictoc.h"
#include "ui/trilvano_main.h"

std::shared_ptr<Talgoritmo> algoritmo;
long double tempo = 0;

namespace {

// The file name as the file system spells it.
std::string nome_no_disco(const QString& nome) { return QFile::encodeName(nome).toStdString(); }

// The 641 x 249 map frame, its green border included, as the window shows it: copied from
// the window's drawing surface at the frame's own place, so neither the window's frame nor
// another window lying over it changes the picture.
void ScreenShot(Tmainform& janela, QImage& destBitmap) {
    destBitmap = janela.superficie()->imagem().copy(janela.shape_externo->limites());
}

// The picture the export and the copy write: the window repainted, the cities and the best
// tour drawn afresh, the map frame captured and its copy put into image_bmp_export.
void capturar_figura(Tmainform& janela) {
    QImage bitmap;
    janela.repintar_janela();
    janela.tracar_rota(melhorindividuo, false);
    ScreenShot(janela, bitmap);
    janela.image_bmp_export->figura = bitmap;
}

// A clear pen and a solid brush, both in `cor`: the look of a city's dot with no outline.
void preparar_ponto_sem_contorno(ui::Tela& tela, const QColor& cor) {
    tela.caneta.estilo = ui::EstiloCaneta::nenhum;
    tela.caneta.cor = cor;
    tela.pincel.estilo = ui::EstiloPincel::solido;
    tela.pincel.cor = cor;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation

void Tmainform::FormCreate() {
    rodando = false;
    exib_feromonio = false;
    rt::Randomize();
    cidades.numerodecidades = 0;
    algoritmo = std::make_shared<Tgenetico>();
}

// ---------------------------------------------------------------------------------------
// Solver choice

void Tmainform::set_algoritmo_geneticoClick() {
    algoritmo = std::make_shared<Tgenetico>();
    set_algoritmo_genetico->definir_marcado(true);
    set_colonia_de_formigas->definir_marcado(false);
}

void Tmainform::set_colonia_de_formigasClick() {
    algoritmo = std::make_shared<Tformigas>();
    set_algoritmo_genetico->definir_marcado(false);
    set_colonia_de_formigas->definir_marcado(true);
}

// ---------------------------------------------------------------------------------------
// Run commands

namespace {

// A run in progress: `rodando` is set for its length and cleared on every way out, a
// failure included, as the solver unlocks the buttons.
class EmExecucao {
public:
    EmExecucao() { rodando = true; }
    ~EmExecucao() { rodando = false; }
    EmExecucao(const EmExecucao&) = delete;
    EmExecucao& operator=(const EmExecucao&) = delete;
};

// A run command from its click to its end, the error box of a failure included: a close
// asked for meanwhile is carried out when the outermost one has returned, so that box lies
// over the window that is still working and the program ends once it is closed.
class ComandoDeExecucao {
public:
    ComandoDeExecucao(int& em_curso, bool& fechar, Tmainform& janela)
        : em_curso_(em_curso), fechar_(fechar), janela_(janela) {
        ++em_curso_;
    }
    ~ComandoDeExecucao() {
        if (--em_curso_ == 0 && fechar_) {
            fechar_ = false;
            janela_.close();
        }
    }
    ComandoDeExecucao(const ComandoDeExecucao&) = delete;
    ComandoDeExecucao& operator=(const ComandoDeExecucao&) = delete;

private:
    int& em_curso_;
    bool& fechar_;
    Tmainform& janela_;
};

}  // namespace

void Tmainform::executar(bool resetar) {
    // The solver that starts the run sees it to its end, whatever is chosen meanwhile.
    const std::shared_ptr<Talgoritmo> executando = algoritmo;
    if (executando == nullptr) throw rt::ErroOperacaoInvalida("Nenhum algoritmo foi escolhido");
    const EmExecucao em_execucao;
    tic();
    const std::int32_t numgeracoes = rt::StrToInt(edt_numgeracoes->text().toStdString());
    // Set once the count is read, so that a count that is no number leaves the total.
    if (resetar) {
        tempo = 0;
        // Until the reset has completed, the arrays fit no known state.
        ultimo_reset_.reset();
        executando->resseta_algoritmo();
        ultimo_reset_ = UltimoReset{&typeid(*executando), versao_das_cidades_, cidades.numerodecidades};
    }
    executando->executa_algoritmo(numgeracoes);
    tempo += number_toc();
    lbl_tempo_execucao->definir_texto(QString::fromUtf8("Tempo de execução: ") +
                                      QString::fromStdString(rt::FloatToStr(tempo)) + QStringLiteral("s"));
}

void Tmainform::tratar(void (Tmainform::*tratador)()) {
    ui::executar_comando([this, tratador] { (this->*tratador)(); });
}

void Tmainform::tratar_execucao(void (Tmainform::*tratador)()) {
    const ComandoDeExecucao em_curso(execucoes_em_curso_, fechar_ao_terminar_, *this);
    tratar(tratador);
}

void Tmainform::btn_rodarClick() {
    if (cidades.numerodecidades <= 2) {
        ui::caixa_de_mensagem(this, QStringLiteral("Erro!"),
                              QString::fromUtf8("Mais de duas cidades são necessárias! Marque mais cidades! "),
                              ui::Icone::aviso);
        return;
    }
    executar(true);
}

void Tmainform::btn_maisumageracaoClick() {
    // The population, the rankings and the pheromone table were sized by the last reset
    // for its solver and its cities; on any other state the run would work on arrays of
    // another size.
    if (!ultimo_reset_) {
        throw rt::ErroOperacaoInvalida("Não há execução para continuar: use \"Resetar e rodar\" primeiro");
    }
    if (algoritmo == nullptr || typeid(*algoritmo) != *ultimo_reset_->tipo) {
        throw rt::ErroOperacaoInvalida(
            "O algoritmo escolhido não é o da última execução: use \"Resetar e rodar\" para começar com ele");
    }
    if (versao_das_cidades_ != ultimo_reset_->versao_das_cidades ||
        cidades.numerodecidades != ultimo_reset_->numerodecidades) {
        throw rt::ErroOperacaoInvalida(
            "As cidades mudaram desde a última execução: use \"Resetar e rodar\" para começar com elas");
    }
    executar(false);
}

void Tmainform::Button1Click() {
    cancelar = true;
    rodando = false;
}

void Tmainform::Sair1Click() { close(); }

void Tmainform::closeEvent(QCloseEvent* evento) {
    if (execucoes_em_curso_ > 0) {
        fechar_ao_terminar_ = true;
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

// ---------------------------------------------------------------------------------------
// City commands

void Tmainform::Shape1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (rodando) return;
    ui::ModeloGrade& celulas = grid_cidades->celulas();
    celulas.definir_celula(0, 0, QStringLiteral("#"));
    celulas.definir_celula(1, 0, QStringLiteral("Coord X"));
    celulas.definir_celula(2, 0, QStringLiteral("Coord Y"));

    // Both arrays take their new length before the count grows, so a failure to grow
    // them leaves the city set as it was.
    const std::int32_t n = cidades.numerodecidades + 1;
    cidades.x.resize(std::size_t(n) + 1);
    cidades.y.resize(std::size_t(n) + 1);
    cidades.numerodecidades = n;
    ++versao_das_cidades_;

    X += shape_interno->limites().left();
    Y += shape_interno->limites().top();

    preparar_ponto_sem_contorno(tela(), ui::cor_verde);
    desenho_do_mapa_->ponto_da_cidade(X, Y);

    cidades.x[std::size_t(n)] = X;
    cidades.y[std::size_t(n)] = Y;

    celulas.definir_linhas(n + 2);
    celulas.definir_celula(0, n, QString::number(n));
    celulas.definir_celula(1, n, QString::number(X));
    celulas.definir_celula(2, n, QString::number(Y));
}

void Tmainform::Abrir1Click() {
    if (rodando) return;
    const std::optional<QString> nome = ui::executar_dialogo(this, opendialog);
    if (!nome) return;
    shape_interno->repintar();

    // The set is replaced only once the whole file has been read and its distances built.
    Tcidades lidas = carrega_cidades(nome_no_disco(*nome));
    std::swap(cidades, lidas);
    const int linhas_antes = distancias.linhas();
    try {
        calcular_distancias();
    } catch (...) {
        std::swap(cidades, lidas);
        if (distancias.linhas() != linhas_antes) refazer_distancias();
        throw;
    }
    ++versao_das_cidades_;
    preencher_grid_distancias();
    preencher_grid_coordenadas();
    colocar_cidades(cidades, false);
}

void Tmainform::refazer_distancias() {
    // The old table went before the system refused the new one. It is built again for the
    // cities kept, which are the ones it described whenever a run may still be continued on
    // it; should even that fail, no run can be continued.
    try {
        calcular_distancias();
    } catch (const std::exception&) {
        ultimo_reset_.reset();
    }
}

void Tmainform::Salvar1Click() {
    if (rodando) return;
    const std::optional<QString> nome = ui::executar_dialogo(this, savedialog);
    if (!nome) return;
    salvar_cidades(cidades, nome_no_disco(*nome));
}

void Tmainform::Limparcidades1Click() {
    if (rodando) return;
    shape_interno->repintar();
    label_menor_distancia->definir_texto(QString::fromUtf8("Menor Distância: "));
    cidades.numerodecidades = 0;
    ++versao_das_cidades_;
    preencher_grid_distancias();
    ui::ModeloGrade& celulas = grid_cidades->celulas();
    celulas.definir_linhas(2);
    for (int coluna = 0; coluna < 3; ++coluna) celulas.definir_celula(coluna, 1, QString());
}

void Tmainform::grid_cidadesClick() {
    colocar_cidades(cidades, false);
    preparar_ponto_sem_contorno(tela(), ui::cor_azul);
    const int r = grid_cidades->linha_selecionada();
    if (r >= 1 && r <= cidades.numerodecidades && std::size_t(r) < cidades.x.size() &&
        std::size_t(r) < cidades.y.size()) {
        const std::int64_t x = cidades.x[std::size_t(r)], y = cidades.y[std::size_t(r)];
        desenho_do_mapa_->ponto_da_cidade(x, y);
    }
}

// ---------------------------------------------------------------------------------------
// Map picture

void Tmainform::ExportarFiguraAtual1Click() {
    const std::optional<QString> nome = ui::executar_dialogo(this, SavePictureDialog, QDir::currentPath());
    if (!nome) return;
    capturar_figura(*this);
    // A Windows bitmap whatever the name's extension, written as the city file is: it
    // replaces the file the name stands for whole or not at all, and anything but a
    // regular file the process may write is refused.
    rt::GravacaoSegura arquivo(nome_no_disco(*nome));
    QByteArray bytes;
    QBuffer memoria(&bytes);
    if (!memoria.open(QIODevice::WriteOnly) || !image_bmp_export->figura.save(&memoria, "BMP")) {
        throw rt::ErroEntradaSaida("Não foi possível gravar a figura no arquivo " +
                                   rt::citar(nome->toStdString(), rt::caracteres_citados_de_nome));
    }
    arquivo.escrever(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    arquivo.concluir();
}

void Tmainform::Copiarfigura1Click() {
    capturar_figura(*this);
    QGuiApplication::clipboard()->setImage(image_bmp_export->figura);
}

void Tmainform::Retraarmelhorrota1Click() {
    repintar_janela();
    tracar_rota(melhorindividuo, false);
}

// ---------------------------------------------------------------------------------------
// About

void Tmainform::Sobre1Click() { TAboutBox::mostrar(); }
