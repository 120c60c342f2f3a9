// The main window's commands on real widgets (offscreen): city editing and city files,
// the run commands with the run time, the choice of solver, the map picture's export,
// copy and redraw, "&Sair" and "&Sobre", and the canvas's quick drawing of the figures a
// run redraws at every improvement. Dialogs and message boxes are answered through
// their seams; each test starts from a fresh window and fresh globals.
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/application.h"

class QImage;
class QPushButton;
class Tmainform;

class TestComandos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Creation and city commands (test_cidades.cpp).
    void criacao_da_janela();
    void pressao_no_mapa_data();
    void pressao_no_mapa();
    void clique_duplo_e_pressoes_repetidas();
    void pressao_no_rotulo_ou_na_moldura_nada_adiciona();
    void comandos_de_cidades_durante_a_execucao();
    void salvar_e_abrir_ida_e_volta();
    void salvar_sem_cidades();
    void abrir_arquivo_ruim_mantem_as_cidades_data();
    void abrir_arquivo_ruim_mantem_as_cidades();
    void abrir_arquivo_com_texto_enorme_ou_binario_da_caixa_curta_data();
    void abrir_arquivo_com_texto_enorme_ou_binario_da_caixa_curta();
    void abrir_fila_ou_dispositivo_recusado_sem_esperar_data();
    void abrir_fila_ou_dispositivo_recusado_sem_esperar();
    void salvar_com_falha_mantem_o_arquivo_anterior();
    void dialogos_cancelados_nada_mudam();
    void limpar_e_pressionar_de_novo();
    void limpar_sem_cidades();
    void destaque_da_cidade();
    void caracteres_digitados_nao_movem_as_grades_data();
    void caracteres_digitados_nao_movem_as_grades();

    // Run commands and solver choice (test_execucao.cpp).
    void poucas_cidades_data();
    void poucas_cidades();
    void execucao_curta_data();
    void execucao_curta();
    void cancelar_de_dentro_da_bomba_data();
    void cancelar_de_dentro_da_bomba();
    void cancelar_sem_execucao();
    void continuar_soma_o_tempo_data();
    void continuar_soma_o_tempo();
    void continuar_recusado_data();
    void continuar_recusado();
    void zero_geracoes();
    void troca_de_algoritmo();
    void troca_de_algoritmo_durante_a_execucao();
    void execucao_que_falha_limpa_rodando_data();
    void execucao_que_falha_limpa_rodando();
    void sair_sem_execucao_fecha();
    void sair_durante_a_execucao_espera_o_fim_data();
    void sair_durante_a_execucao_espera_o_fim();
    void fechar_durante_execucao_que_falha_mostra_o_erro_sobre_a_janela_data();
    void fechar_durante_execucao_que_falha_mostra_o_erro_sobre_a_janela();
    void botao_travado_passa_o_foco_a_cancelar_data();
    void botao_travado_passa_o_foco_a_cancelar();
    void foco_posto_durante_a_execucao_fica_onde_esta();

    // Map picture and About box (test_figura.cpp).
    void exportar_bmp_data();
    void exportar_bmp();
    void exportar_de_novo_substitui();
    void exportar_antes_de_qualquer_execucao();
    void exportar_para_arquivo_impossivel();
    void exportar_com_falha_mantem_a_figura_anterior_data();
    void exportar_com_falha_mantem_a_figura_anterior();
    void exportar_por_ligacao_substitui_o_alvo();
    void exportar_para_cada_alvo_data();
    void exportar_para_cada_alvo();
    void copiar_figura();
    void retracar_apaga_o_feromonio();
    void desenho_com_cidades_de_outro_reset();
    void sobre();

    // The memory budget seen from the window (test_memoria.cpp).
    void vista_mostra_a_tabela_sem_a_manter();
    void reset_acima_do_orcamento_data();
    void reset_acima_do_orcamento();
    void abrir_recusado_pelo_sistema_refaz_a_tabela();
    void alocacao_recusada_pelo_sistema_data();
    void alocacao_recusada_pelo_sistema();

    // The canvas's quick drawing of a run's figures (test_desenho.cpp).
    void ponto_do_molde_igual_ao_do_qt_data();
    void ponto_do_molde_igual_ao_do_qt();
    void pontas_de_seta_em_toda_direcao();
    void rota_mostrada_antes_de_tracar_rota_voltar();

private:
    // A press (and release) of `botao` at a point of the client area.
    void pressionar(QPoint ponto, Qt::MouseButton botao = Qt::LeftButton);
    void pressionar(const std::vector<QPoint>& pontos);
    // `quantas` distinct cities inside the black map, clear of the length label.
    static std::vector<QPoint> pontos_aleatorios(int quantas, unsigned semente);
    void definir_campos(const char* geracoes, const char* populacao);
    void clicar(QPushButton* botao);
    // Selects the city table's cell in column 1 of `linha` with the mouse.
    void selecionar_linha(int linha);
    QColor pixel(int x, int y) const;
    // Pixels of the colour inside the map frame.
    int contar(const QColor& cor) const;
    static int contar(const QImage& imagem, const QColor& cor);
    // Whether each edge of the best tour shows red at (or next to) its midpoint.
    bool rota_desenhada() const;
    QString celula(int coluna, int linha) const;
    // Runs the application's message loop until it ends: its exit code, or 3 if it is
    // still running after a minute.
    static int laco_da_aplicacao();
    // Five cities, a short genetic run, then the export of the map to `caminho`.
    void rodar_e_exportar(const QString& caminho, unsigned semente);
    // A file's bytes, empty when it cannot be read.
    static QByteArray bytes_do_arquivo(const QString& caminho);
    // The names in a folder, hidden ones included, sorted.
    static QStringList conteudo_da_pasta(const QString& pasta);
    // Takes the one recorded box and checks that it is the error box of the application
    // and that its text holds `trecho`.
    void conferir_caixa_de_erro(const QString& trecho);
    // Takes the one recorded box, failing the test if there is not exactly one.
    ui::CaixaRegistrada uma_caixa();

    Tmainform* janela = nullptr;
    std::vector<ui::CaixaRegistrada> caixas;
};
