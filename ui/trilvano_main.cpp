/*
 * Builds the main window and acts as the window the solvers use. A frame widget is the central
 * widget and holds the drawing surface at a 10-pixel border. The drawn components are added to the
 * surface in the order they are painted, then the Qt widgets are created, then the menu. Every
 * handler goes through `tratar` or `tratar_execucao`. The window's size follows the surface's
 * content through `ajustar_tamanho`, which runs when a drawn component signals `geometria_mudou`
 * and when the code changes a widget's visibility. The solvers' view (fields, captions, progress,
 * button locking) and the filling of both tables from `cidades` and `distancias` come last.
 */
#include "ui/trilvano_main.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLayout>
#include <utility>

#include "model/cities.h"
#include "runtime/conversions.h"
#include "ui/about.h"
#include "ui/application.h"

namespace {

// The border around the client area, on every side.
constexpr int borda = 10;

}  // namespace

Tmainform::Tmainform(QWidget* pai) : QMainWindow(pai) {
    // The creation handler's solver writes into the window through `mainform`.
    mainform = this;

    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Problema do Trilvano Dorvesa (algoritmos genéticos e colônia de formigas)"));
    // The flags leave out a maximize button, which matches the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(ui::icone_do_programa()));
    move(305, 133);

    criar_componentes();
    criar_menu();

    // With a fixed-size constraint, the window takes its size from the layout's size hint, which
    // follows the fixed size `ajustar_tamanho` gives the frame.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The signal is connected before the first sizing, so any later change to a drawn component's
    // geometry resizes the window too.
    connect(superficie_, &ui::Superficie::geometria_mudou, this, &Tmainform::ajustar_tamanho);
    ajustar_tamanho();
    // The whole image's design is painted only after the final size is set, so the image covers
    // the whole client area.
    superficie_->pintar_design(superficie_->imagem().rect());

    // FormCreate runs last, once every component and menu item it might touch exists.
    ui::executar_comando([this] { FormCreate(); });
}

Tmainform::~Tmainform() {
    // The global is cleared only if it still points at this window, so a newer window set there is
    // kept. The cast is needed because `mainform` holds the base type.
    if (mainform == static_cast<Tjanela*>(this)) mainform = nullptr;
}

void Tmainform::criar_componentes() {
    moldura_ = new QWidget(this);
    moldura_->setObjectName(QStringLiteral("moldura"));
    moldura_->setAutoFillBackground(true);
    moldura_->setFont(ui::fonte_da_janela());
    setCentralWidget(moldura_);

    // The window's own face and text colors are used as the surface background and as the labels'
    // colors, so drawn labels look like the rest of the window.
    const QColor face = moldura_->palette().color(QPalette::Window);
    const QColor cor_do_texto = moldura_->palette().color(QPalette::WindowText);
    const QFont fonte = ui::fonte_da_janela();

    superficie_ = new ui::Superficie(moldura_, face);
    superficie_->setObjectName(QStringLiteral("superficie"));
    superficie_->move(borda, borda);
    // The map is drawn with the surface's canvas, so its drawing goes straight into the surface
    // image.
    desenho_do_mapa_ = std::make_unique<ui::DesenhoDoMapa>(superficie_->tela());

    // Drawn components, in the order they are painted.
    auto etiqueta = [&](const char* nome, const QRect& projeto, const char* texto) {
        return superficie_->adicionar<ui::Etiqueta>(QString::fromLatin1(nome), projeto, QString::fromUtf8(texto), fonte,
                                                    cor_do_texto, face);
    };
    // The outer shape is added first so it lies beneath everything. The inner shape is added after
    // the labels, and the export image is added last, over the map area.
    shape_externo =
        superficie_->adicionar<ui::Forma>(QStringLiteral("shape_externo"), QRect(0, 0, 641, 249), ui::cor_verde);
    Label1 = etiqueta("Label1", QRect(248, 264, 99, 13), "Número de gerações");
    lbl_tamanho_populacao = etiqueta("lbl_tamanho_populacao", QRect(384, 264, 113, 13), "Tamanho da população");
    lbl_tx_mutacao_evaporacao = etiqueta("lbl_tx_mutacao_evaporacao", QRect(520, 264, 100, 13), "Taxa (%) de mutação");
    lbl_elitismo = etiqueta("lbl_elitismo", QRect(248, 312, 61, 13), "% de Elitismo");
    lbl_crossover = etiqueta("lbl_crossover", QRect(384, 312, 73, 13), "% de Crossover");
    lbl_geracao_aleatoria = etiqueta("lbl_geracao_aleatoria", QRect(520, 312, 111, 13), "% de Geração Aleatória");
    Label7 = etiqueta("Label7", QRect(248, 376, 72, 13), "Melhor solução");
    lbl_tempo_execucao = superficie_->adicionar<ui::Etiqueta>(
        QStringLiteral("lbl_tempo_execucao"), QRect(525, 376, 115, 13), QString::fromUtf8("Tempo de execução: 0s"),
        fonte, cor_do_texto, face, true);
    shape_interno =
        superficie_->adicionar<ui::Forma>(QStringLiteral("shape_interno"), QRect(8, 8, 625, 233), ui::cor_preta);
    label_menor_distancia = superficie_->adicionar<ui::Etiqueta>(
        QStringLiteral("label_menor_distancia"), QRect(16, 16, 136, 20), QString::fromUtf8("Menor Distância:"),
        ui::fonte_da_janela(16, true), ui::cor_verde, ui::cor_da_area_de_trabalho);
    image_bmp_export = superficie_->adicionar<ui::Imagem>(QStringLiteral("image_bmp_export"), QRect(0, 8, 641, 241));
    // The export image starts hidden and disabled, so it neither paints nor enlarges the content
    // size.
    image_bmp_export->definir_visivel(false);
    image_bmp_export->definir_habilitado(false);

    // Windowed components, in the order they are created (later ones lie over earlier).
    auto colocar = [](auto* componente, const char* nome, const QRect& lugar) {
        componente->setObjectName(QString::fromLatin1(nome));
        componente->setGeometry(lugar);
        return componente;
    };
    auto campo_de_texto = [&](const char* nome, const QRect& lugar, const char* texto) {
        return colocar(new QLineEdit(QString::fromUtf8(texto), superficie_), nome, lugar);
    };
    auto botao = [&](const char* nome, const QRect& lugar, const char* legenda) {
        return colocar(new QPushButton(QString::fromUtf8(legenda), superficie_), nome, lugar);
    };
    // Three columns by two rows, with a fixed header row and a fixed numbering column: the header
    // plus one empty row.
    grid_cidades =
        colocar(new ui::GradeDeTexto(3, 2, true, true, superficie_), "grid_cidades", QRect(0, 264, 241, 153));
    btn_rodar = botao("btn_rodar", QRect(552, 424, 89, 25), "Resetar e rodar");
    edt_por_mantem = campo_de_texto("edt_por_mantem", QRect(248, 328, 121, 21), "5");
    edt_tx_mutacao_evaporacao = campo_de_texto("edt_tx_mutacao_evaporacao", QRect(520, 280, 121, 21), "1");
    edt_por_reproduz = campo_de_texto("edt_por_reproduz", QRect(384, 328, 121, 21), "85");
    grid_mon = colocar(new ui::GradeDeDistancias(superficie_), "grid_mon", QRect(0, 456, 641, 105));
    // The distance table starts hidden. It lies at y = 456, below everything else, so only showing
    // it makes the window taller.
    grid_mon->hide();
    edt_numgeracoes = campo_de_texto("edt_numgeracoes", QRect(248, 280, 121, 21), "5");
    ProgressBar = colocar(new ui::BarraDeProgresso(superficie_), "ProgressBar", QRect(0, 428, 417, 17));
    edt_tampopulacao = campo_de_texto("edt_tampopulacao", QRect(384, 280, 121, 21), "300");
    edt_por_random = campo_de_texto("edt_por_random", QRect(520, 328, 121, 21), "10");
    btn_maisumageracao = botao("btn_maisumageracao", QRect(488, 424, 57, 25), "Continuar");
    edt_melhor = campo_de_texto("edt_melhor", QRect(248, 392, 393, 21), "");
    Button1 = botao("Button1", QRect(424, 424, 57, 25), "Cancelar");

    // The tab chain follows the creation order. Each pair links one widget to the next.
    QWidget* const ordem_de_tabulacao[] = {
        grid_cidades,       btn_rodar,       edt_por_mantem, edt_tx_mutacao_evaporacao, edt_por_reproduz,
        grid_mon,           edt_numgeracoes, ProgressBar,    edt_tampopulacao,          edt_por_random,
        btn_maisumageracao, edt_melhor,      Button1};
    // The loop starts at 1 so each step links element k - 1 to element k. Thirteen widgets give
    // twelve links.
    for (std::size_t k = 1; k < std::size(ordem_de_tabulacao); ++k) {
        QWidget::setTabOrder(ordem_de_tabulacao[k - 1], ordem_de_tabulacao[k]);
    }

    // Handlers. Each runs through executar_comando: a failure ends it in the error box.
    auto comando = [this](void (Tmainform::*tratador)()) { return [this, tratador] { tratar(tratador); }; };
    auto execucao = [this](void (Tmainform::*tratador)()) { return [this, tratador] { tratar_execucao(tratador); }; };
    // Presses on the inner shape, which is the map area, are passed on with the button, the
    // modifier keys and the coordinates the shape reports.
    shape_interno->ao_pressionar = [this](Qt::MouseButton botao_, Qt::KeyboardModifiers teclas, int x, int y) {
        ui::executar_comando([&] { Shape1MouseDown(botao_, teclas, x, y); });
    };
    connect(grid_cidades, &ui::Grade::clicado, this, comando(&Tmainform::grid_cidadesClick));
    connect(btn_rodar, &QPushButton::clicked, this, execucao(&Tmainform::btn_rodarClick));
    connect(btn_maisumageracao, &QPushButton::clicked, this, execucao(&Tmainform::btn_maisumageracaoClick));
    connect(Button1, &QPushButton::clicked, this, comando(&Tmainform::Button1Click));
}

void Tmainform::criar_menu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    auto submenu = [](auto* dono, const char* nome, const char* legenda) {
        QMenu* menu = dono->addMenu(QString::fromUtf8(legenda));
        menu->setObjectName(QString::fromLatin1(nome));
        return menu;
    };
    // A null menu is allowed for an item that is placed somewhere else, as the About item is
    // placed on the menu bar below.
    auto item = [this](QMenu* menu, const char* nome, const char* legenda, void (Tmainform::*tratador)()) {
        auto* i = new ui::ItemDeMenu(QString::fromLatin1(nome), QString::fromUtf8(legenda), this);
        if (menu != nullptr) menu->addAction(i);
        connect(i, &ui::ItemDeMenu::clicado, this, [this, tratador] { tratar(tratador); });
        return i;
    };

    Arquivo1 = submenu(MainMenu1, "Arquivo1", "&Arquivo");
    Abrir1 = item(Arquivo1, "Abrir1", "&Abrir cidades", &Tmainform::Abrir1Click);
    Salvar1 = item(Arquivo1, "Salvar1", "&Salvar cidades", &Tmainform::Salvar1Click);
    ExportarFiguraAtual1 =
        item(Arquivo1, "ExportarFiguraAtual1", "&Exportar Figura Atual", &Tmainform::ExportarFiguraAtual1Click);
    Sair1 = item(Arquivo1, "Sair1", "&Sair", &Tmainform::Sair1Click);

    Editar1 = submenu(MainMenu1, "Editar1", "&Editar");
    Copiarfigura1 = item(Editar1, "Copiarfigura1", "&Copiar figura", &Tmainform::Copiarfigura1Click);

    Exibir1 = submenu(MainMenu1, "Exibir1", "&Exibir");
    tabeladedistancias =
        item(Exibir1, "tabeladedistancias", "Tabela de &distâncias", &Tmainform::tabeladedistanciasClick);
    Retraarmelhorrota1 =
        item(Exibir1, "Retraarmelhorrota1", "&Retraçar melhor rota", &Tmainform::Retraarmelhorrota1Click);
    Feromnios1 = item(Exibir1, "Feromnios1", "&Feromônios", &Tmainform::Feromnios1Click);

    Opes1 = submenu(MainMenu1, "Opes1", "Opções");
    Algoritmo1 = submenu(Opes1, "Algoritmo1", "&Algoritmo");
    set_algoritmo_genetico =
        item(Algoritmo1, "set_algoritmo_genetico", "&Genético", &Tmainform::set_algoritmo_geneticoClick);
    // The genetic algorithm is the one checked when the window opens.
    set_algoritmo_genetico->definir_marcado(true);
    set_colonia_de_formigas =
        item(Algoritmo1, "set_colonia_de_formigas", "Colônia de &formigas", &Tmainform::set_colonia_de_formigasClick);
    Limparcidades1 = item(Opes1, "Limparcidades1", "&Limpar cidades", &Tmainform::Limparcidades1Click);

    // The About item is not in any submenu. It sits directly on the menu bar as an action.
    Sobre1 = item(nullptr, "Sobre1", "&Sobre", &Tmainform::Sobre1Click);
    MainMenu1->addAction(Sobre1);
}

// The content size comes from the visible components. With the distance table hidden, the lowest
// ones are the buttons, ending at 424 + 25 = 449, so the content is 641 by 449 and the frame 661
// by 469.
void Tmainform::ajustar_tamanho() {
    const QSize cliente = superficie_->tamanho_do_conteudo();
    superficie_->redimensionar(cliente);
    moldura_->setFixedSize(cliente + QSize(2 * borda, 2 * borda));
    // Activating the layout now makes the window grow or shrink at once, instead of at the next
    // layout pass.
    if (layout() != nullptr) layout()->activate();
}

// ---------------------------------------------------------------------------------------
// The window as the solvers see it

QLineEdit* Tmainform::campo(Campo qual) const {
    switch (qual) {
        case Campo::edt_numgeracoes: return edt_numgeracoes;
        case Campo::edt_tampopulacao: return edt_tampopulacao;
        case Campo::edt_tx_mutacao_evaporacao: return edt_tx_mutacao_evaporacao;
        case Campo::edt_por_mantem: return edt_por_mantem;
        case Campo::edt_por_reproduz: return edt_por_reproduz;
        case Campo::edt_por_random: return edt_por_random;
    }
    // This line is reached only for a value outside the enumeration, which falls back to the
    // generations field.
    return edt_numgeracoes;
}

std::string Tmainform::texto(Campo qual) const { return campo(qual)->text().toStdString(); }

void Tmainform::definir_texto(Campo qual, const std::string& texto) {
    QLineEdit* c = campo(qual);
    c->setText(QString::fromStdString(texto));
    // Putting the cursor at 0 makes a long text show its beginning rather than its end.
    c->setCursorPosition(0);
}

void Tmainform::definir_legenda(Rotulo rotulo, const std::string& legenda) {
    // Any caption other than the population-size one goes to the mutation/evaporation label.
    ui::Etiqueta* e = rotulo == Rotulo::lbl_tamanho_populacao ? lbl_tamanho_populacao : lbl_tx_mutacao_evaporacao;
    e->definir_texto(QString::fromStdString(legenda));
}

void Tmainform::definir_visivel(Componente componente, bool visivel) {
    switch (componente) {
        case Componente::edt_por_mantem: edt_por_mantem->setVisible(visivel); break;
        case Componente::edt_por_reproduz: edt_por_reproduz->setVisible(visivel); break;
        case Componente::edt_por_random: edt_por_random->setVisible(visivel); break;
        case Componente::lbl_elitismo: lbl_elitismo->definir_visivel(visivel); break;
        case Componente::lbl_crossover: lbl_crossover->definir_visivel(visivel); break;
        case Componente::lbl_geracao_aleatoria: lbl_geracao_aleatoria->definir_visivel(visivel); break;
    }
    // Hiding or showing a Qt widget does not emit `geometria_mudou`, so the window is resized here
    // explicitly.
    ajustar_tamanho();
}

std::int32_t Tmainform::progresso_maximo() const { return ProgressBar->maximo(); }
void Tmainform::definir_progresso_maximo(std::int32_t maximo) { ProgressBar->definir_maximo(maximo); }
std::int32_t Tmainform::progresso_posicao() const { return ProgressBar->posicao(); }
void Tmainform::definir_progresso_posicao(std::int32_t posicao) { ProgressBar->definir_posicao(posicao); }

void Tmainform::repintar_mapa() { shape_interno->repintar(); }
void Tmainform::repintar_janela() { superficie_->repintar_tudo(); }
void Tmainform::processar_mensagens() { QCoreApplication::processEvents(); }

void Tmainform::travar_botoes() {
    // `cancelar` is reset at the start of every locked run, so an earlier Cancel does not stop the
    // new run.
    cancelar = false;
    // The window's focus, also while another application is active.
    QWidget* foco = focusWidget();
    // A button that is about to be disabled loses the focus. If it has the focus, the focus moves
    // to Cancelar first and the button is remembered so the focus can go back to it.
    if (foco == btn_rodar || foco == btn_maisumageracao) {
        foco_ao_destravar_ = static_cast<QPushButton*>(foco);
        Button1->setFocus(Qt::OtherFocusReason);
    }
    btn_rodar->setEnabled(false);
    btn_maisumageracao->setEnabled(false);
}

void Tmainform::destravar_botoes() {
    btn_rodar->setEnabled(true);
    btn_maisumageracao->setEnabled(true);
    // `std::exchange` clears the remembered button. The QPointer becomes null if that button was
    // deleted. The focus is moved back only if it is still on Cancelar, so a focus change the user
    // made meanwhile is kept.
    const QPointer<QPushButton> volta = std::exchange(foco_ao_destravar_, nullptr);
    if (volta != nullptr && focusWidget() == Button1) volta->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------
// Tables

void Tmainform::preencher_grid_coordenadas() {
    ui::ModeloGrade& celulas = grid_cidades->celulas();
    // Shrinking to two rows first means the city rows are added back fresh and empty. Only row 1
    // survives from before.
    celulas.definir_linhas(2);
    celulas.definir_celula(0, 0, QStringLiteral("#"));
    celulas.definir_celula(1, 0, QStringLiteral("Coord X"));
    celulas.definir_celula(2, 0, QStringLiteral("Coord Y"));
    // A negative city count is treated as zero. With n = 3 the grid has 5 rows: the header, cities
    // 1..3, and an empty row 4.
    const std::int32_t n = std::max<std::int32_t>(0, cidades.numerodecidades);
    celulas.definir_linhas(n + 2);
    for (std::int32_t k = 1; k <= n; ++k) {
        celulas.definir_celula(0, k, QString::number(k));
        // A city the coordinate arrays do not hold gets empty coordinate cells.
        const std::size_t i = std::size_t(k);
        celulas.definir_celula(1, k, i < cidades.x.size() ? QString::number(cidades.x[i]) : QString());
        celulas.definir_celula(2, k, i < cidades.y.size() ? QString::number(cidades.y[i]) : QString());
    }
    // The row below the last city is empty (row 1, kept from before, when there is none).
    for (int c = 0; c < celulas.colunas(); ++c) celulas.definir_celula(c, n + 1, QString());
}

// The model receives the cities together with the table built from them, and keeps only their
// coordinates.
void Tmainform::preencher_grid_distancias() { grid_mon->celulas().mostrar(cidades, distancias); }

void Tmainform::tabeladedistanciasClick() {
    tabeladedistancias->definir_marcado(!tabeladedistancias->marcado());
    // `isHidden` gives the current state, so passing it to setVisible flips the table's
    // visibility. The window is then resized because a Qt widget's visibility changed.
    grid_mon->setVisible(grid_mon->isHidden());
    ajustar_tamanho();
}
