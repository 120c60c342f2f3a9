// The main window: the map on which cities are placed and tours drawn, the city table,
// the solver's parameter fields, the two result texts, the run buttons with the progress
// bar, the distance table view (hidden until the View menu shows it) and the main menu.
//
// The client area, inside a 10-pixel border, is one drawing surface (ui::Superficie):
// every component position and every city coordinate is a pixel of it. The window sizes
// itself to its visible components: 641 x 449, or 641 x 561 with the distance view.
#pragma once

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>

#include "model/window_interface.h"
#include "ui/dialogs.h"
#include "ui/drawn_components.h"
#include "ui/map_drawing.h"
#include "ui/menu_item.h"
#include "ui/progress_bar.h"
#include "ui/surface.h"
#include "ui/table_views.h"

class QCloseEvent;

class Tmainform : public QMainWindow, public Tjanela {
    Q_OBJECT
public:
    // Sets `mainform` to the new window before anything else, builds every component
    // with its design values, then runs the creation handler FormCreate.
    explicit Tmainform(QWidget* pai = nullptr);
    ~Tmainform() override;

    // Components, each Qt object named after its member.
    ui::GradeDeTexto* grid_cidades;
    QPushButton* btn_rodar;
    QLineEdit* edt_por_mantem;
    QLineEdit* edt_tx_mutacao_evaporacao;
    QLineEdit* edt_por_reproduz;
    ui::GradeDeDistancias* grid_mon;
    QMenuBar* MainMenu1;
    QMenu* Arquivo1;
    ui::ItemDeMenu* Sair1;
    QMenu* Exibir1;
    ui::ItemDeMenu* tabeladedistancias;
    ui::ItemDeMenu* Sobre1;
    QLineEdit* edt_numgeracoes;
    ui::BarraDeProgresso* ProgressBar;
    QLineEdit* edt_tampopulacao;
    QLineEdit* edt_por_random;
    QPushButton* btn_maisumageracao;
    ui::Etiqueta* Label1;
    ui::Etiqueta* lbl_tamanho_populacao;
    ui::Etiqueta* lbl_tx_mutacao_evaporacao;
    ui::Etiqueta* lbl_elitismo;
    ui::Etiqueta* lbl_crossover;
    ui::Etiqueta* lbl_geracao_aleatoria;
    ui::ItemDeMenu* Salvar1;
    ui::ItemDeMenu* Abrir1;
    static constexpr ui::Dialogo opendialog = ui::Dialogo::opendialog;  // run with ui::executar_dialogo
    static constexpr ui::Dialogo savedialog = ui::Dialogo::savedialog;
    QMenu* Opes1;
    ui::ItemDeMenu* Limparcidades1;
    QLineEdit* edt_melhor;
    QMenu* Algoritmo1;
    ui::ItemDeMenu* set_algoritmo_genetico;
    ui::ItemDeMenu* set_colonia_de_formigas;
    ui::Etiqueta* Label7;
    ui::Etiqueta* lbl_tempo_execucao;
    ui::Forma* shape_interno;
    ui::Forma* shape_externo;
    ui::Etiqueta* label_menor_distancia;
    QPushButton* Button1;
    ui::ItemDeMenu* ExportarFiguraAtual1;
    ui::Imagem* image_bmp_export;
    static constexpr ui::Dialogo SavePictureDialog = ui::Dialogo::SavePictureDialog;
    ui::ItemDeMenu* Retraarmelhorrota1;
    QMenu* Editar1;
    ui::ItemDeMenu* Copiarfigura1;
    ui::ItemDeMenu* Feromnios1;

    // The drawing surface of the client area and its canvas.
    ui::Superficie* superficie() { return superficie_; }
    ui::Tela& tela() { return superficie_->tela(); }
    // The widget inside the window frame: the client area with its border.
    QWidget* moldura() { return moldura_; }

    // The window as the solvers see it.
    std::string texto(Campo campo) const override;
    void definir_texto(Campo campo, const std::string& texto) override;
    void definir_legenda(Rotulo rotulo, const std::string& legenda) override;
    void definir_visivel(Componente componente, bool visivel) override;
    std::int32_t progresso_maximo() const override;
    void definir_progresso_maximo(std::int32_t maximo) override;
    std::int32_t progresso_posicao() const override;
    void definir_progresso_posicao(std::int32_t posicao) override;
    void repintar_mapa() override;
    void repintar_janela() override;
    void processar_mensagens() override;

    // The run-button lock: travar_botoes clears `cancelar`, then disables "Resetar e
    // rodar" and "Continuar"; destravar_botoes enables both. One unlock undoes any number
    // of locks; "Cancelar" is never disabled. Keyboard focus on a run button as it is
    // locked moves to "Cancelar" (not on to the next field, where a typed digit would
    // replace a parameter), and the unlock gives it back to that button, unless the user
    // has put it elsewhere in between.
    void travar_botoes() override;
    void destravar_botoes() override;

    // Rewrites the city table from `cidades`: the header "#", "Coord X", "Coord Y", one
    // row per city (number, x, y) and one empty row below the last, N + 2 rows in all.
    void preencher_grid_coordenadas();
    // Rewrites the distance table view from `distancias` for N = cidades.numerodecidades:
    // N x N cells, column i-1 and row j-1 showing [i][j]; one empty cell for N = 0. The
    // view keeps what it was given until the next fill.
    void preencher_grid_distancias() override;

    // Map drawing. Dots of cities 1..N of `cidades`, 10 pixels across, green (black to
    // erase); nothing at all, no setting changed, when no city was ever placed or loaded.
    void colocar_cidades(const Tcidades& cidades, bool apagar);
    // The dots, then the tour as a closed chain of 2-pixel lines with an arrowhead before
    // each city an edge arrives at, red (all black to erase); rewrites the length label
    // and the tour text. An empty tour gives the dots alone and leaves both texts.
    void tracar_rota(const Tindividuo& melhorindividuo, bool apagar) override;
    // The filled arrowhead on the edge from city p1 to city p2, with the canvas's current
    // pen and brush: tip 5 and base 15 pixels before p2, 4 pixels wide. Nothing for an
    // edge shorter than 10 pixels or when any coordinate of the two cities is 0.
    void fazer_seta(const Tcidades& cidades, std::int32_t p1, std::int32_t p2);

    // Pheromone view. Sets the brush, then the pen colour from fractions of red, green
    // and blue (each taken into 0..1, then times 255 rounded to nearest, ties to even).
    void setcolorrgb(double R, double G, double B);
    // One 10-pixel line in merge mode for every pair i < j of cities, blue at the level of
    // its pheromone over the largest of the upper triangle. Nothing for an empty table.
    void exibir_feromonio(const Tferomonio& feromonio) override;

public slots:
    // Event handlers. Each runs through ui::executar_comando, so an error it raises ends
    // the command and is shown in the default error box.
    void FormCreate();
    void Shape1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void grid_cidadesClick();
    void btn_rodarClick();
    void btn_maisumageracaoClick();
    void Button1Click();
    void Abrir1Click();
    void Salvar1Click();
    void ExportarFiguraAtual1Click();
    void Sair1Click();
    void Copiarfigura1Click();
    void tabeladedistanciasClick();
    void Retraarmelhorrota1Click();
    void Feromnios1Click();
    void set_algoritmo_geneticoClick();
    void set_colonia_de_formigasClick();
    void Limparcidades1Click();
    void Sobre1Click();

protected:
    // A close asked for while a run command is in progress (the close box, "&Sair") is
    // put off: the window closes, and the program ends, when that command has returned,
    // after the error box of a run that failed.
    void closeEvent(QCloseEvent* evento) override;

private:
    // Run control (commands.cpp). The run's steps for "Resetar e rodar" (resetar) and
    // "Continuar"; the city set's version, raised by every map press, open and clear; what
    // the last successful reset was made for, so that "Continuar" never runs on arrays
    // sized for another solver or city set.
    void executar(bool resetar);
    struct UltimoReset {
        const std::type_info* tipo;
        std::uint64_t versao_das_cidades;
        std::int32_t numerodecidades;
    };
    // Runs a handler through ui::executar_comando; tratar_execucao does so for a run
    // command, counted in execucoes_em_curso_ until its error box, if any, is closed.
    void tratar(void (Tmainform::*tratador)());
    void tratar_execucao(void (Tmainform::*tratador)());
    QPointer<QPushButton> foco_ao_destravar_;  // the run button focus returns to
    int execucoes_em_curso_ = 0;
    bool fechar_ao_terminar_ = false;
    std::uint64_t versao_das_cidades_ = 0;
    std::optional<UltimoReset> ultimo_reset_;
    // After an open whose new distance table the system refused once the old one was
    // released: builds the table again for the cities kept.
    void refazer_distancias();

    QLineEdit* campo(Campo campo) const;
    // Fits the client area (and with it the window) to the visible components.
    void ajustar_tamanho();
    void criar_componentes();
    void criar_menu();

    QWidget* moldura_ = nullptr;
    ui::Superficie* superficie_ = nullptr;
    std::unique_ptr<ui::DesenhoDoMapa> desenho_do_mapa_;  // draws on superficie_'s canvas
};

// The selected solver. A run holds its own reference to the solver that started it, so a
// solver chosen during a run replaces this one at once while the run goes on to its end
// with the old object, which is freed when the run returns.
extern std::shared_ptr<Talgoritmo> algoritmo;

// The accumulated run time in seconds: the last "Resetar e rodar" and every "Continuar"
// after it.
extern long double tempo;
