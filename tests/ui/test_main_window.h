// Tests of the main window on real widgets (offscreen): its layout, tables and button
// lock, the map drawing and the pheromone view. Each test starts from a fresh window and
// fresh globals.
#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <vector>

#include "ui/application.h"

class Tmainform;

class TestJanela : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Layout, components and tables (test_layout.cpp).
    void componentes_do_projeto_data();
    void componentes_do_projeto();
    void janela_e_fonte();
    void cores_do_mapa();
    void menu_data();
    void menu();
    void marca_muda_so_pelo_programa();
    void ordem_de_tabulacao();
    void tamanho_do_cliente_com_e_sem_distancias();
    void componentes_ocultos_nao_ocupam_lugar();
    void campos_e_legendas_pela_interface();
    void barra_de_progresso();
    void grade_de_cidades_data();
    void grade_de_cidades();
    void linhas_removidas_perdem_o_texto();
    void grade_de_distancias_data();
    void grade_de_distancias();
    void grade_de_distancias_mostra_o_que_recebeu();
    void travar_e_destravar();
    void clique_na_grade_de_cidades();
    void foco_visivel_nas_grades_data();
    void foco_visivel_nas_grades();
    void pressao_no_mapa_vai_ao_componente_de_cima();
    void repintar_apaga_o_desenho_e_o_sistema_nao();

    // Map drawing (test_map_drawing.cpp).
    void ponto_da_cidade();
    void sem_cidades_nada_muda();
    void linha_vermelha_e_textos_da_rota();
    void pontas_de_seta_data();
    void pontas_de_seta();
    void sem_ponta_de_seta_data();
    void sem_ponta_de_seta();
    void apagar_e_desenhar_deixa_a_mesma_figura();
    void rota_vazia_so_desenha_os_pontos();
    void rota_do_reset();
    void rota_que_nao_corresponde_as_cidades();
    void coordenadas_enormes_nao_quebram_o_desenho();

    // Pheromone view (test_pheromone_view.cpp).
    void setcolorrgb_limita_e_arredonda_data();
    void setcolorrgb_limita_e_arredonda();
    void feromonio_apos_reset_em_azul_255();
    void metade_do_maximo_em_azul_128();
    void cruzamento_mescla_128_com_64();
    void tabela_vazia_nao_desenha_nada();
    void rotulo_repintado_e_caneta_preparada();
    void tabela_menor_que_as_cidades();
    void sem_feromonio_positivo_nada_desenhado();
    void menu_feromonios();

private:
    QColor pixel(int x, int y) const;
    // Whether every pixel of the black map inside its outline is black, the length label
    // aside.
    bool mapa_preto() const;
    // Sets the city set from coordinate pairs (cities 1..N).
    static void definir_cidades(const std::vector<QPoint>& pontos);

    Tmainform* janela = nullptr;
    std::vector<ui::CaixaRegistrada> caixas;
};
