// The run commands: the too-few-cities warning, short runs of both solvers through the
// buttons, cancelling from inside the message pump, continuing with the run time added,
// the guard on "Continuar", the choice of solver, failures, and "&Sair" during a run.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/QtTest>
#include <chrono>
#include <functional>
#include <memory>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/genetic/genetic_solver.h"
#include "test_commands.h"
#include "ui/dialogs.h"
#include "ui/tictoc.h"
#include "ui/trilvano_main.h"

namespace {

// A clock that moves on by a quarter of a second at every reading, so each run command
// (one tic, one number_toc) lasts exactly 0.25 s.
std::chrono::steady_clock::time_point instante{};
// The clock starts from wherever earlier tests left it and is never reset here; only differences
// count. A tic that reads T and a number_toc that reads T + 250 ms give 0.25 s whatever T is.
std::chrono::steady_clock::time_point relogio_em_passos() {
    instante += std::chrono::milliseconds(250);
    return instante;
}

// What a case of continuar_recusado does between placing the cities and "Continuar",
// given a fresh folder.
using AntesDeContinuar = std::function<void(const QTemporaryDir&)>;

// Takes the seconds as ready-made text, so the expected label keeps the comma decimal separator
// the window shows, as in "0,25".
QString legenda_do_tempo(const char* segundos) { return QString::fromUtf8("Tempo de execução: %1s").arg(segundos); }

// The closed length of the best tour over the distance table.
double comprimento_da_melhor() {
    // The tour lives in positions 1..n of melhorindividuo, with slot 0 unused. The loop adds edges
    // k→k+1 for k = 1..n-1, and the return adds the closing edge n→1. For n = 3 and tour 2,3,1
    // this is d[2][3] + d[3][1] + d[1][2].
    const int n = cidades.numerodecidades;
    double soma = 0;
    for (int k = 1; k < n; ++k)
        soma += distancias[melhorindividuo[std::size_t(k)]][melhorindividuo[std::size_t(k + 1)]];
    return soma + distancias[melhorindividuo[std::size_t(n)]][melhorindividuo[1]];
}

// Holds for an empty tour as well, since all_of is true on an empty range. It tells a tour that
// was sized but never filled apart from one a solver wrote.
bool tudo_zero(const Tindividuo& rota) {
    return std::all_of(rota.begin(), rota.end(), [](std::int32_t c) { return c == 0; });
}

}  // namespace

// Three cities is the smallest count that runs. Zero and two both get the warning.
void TestComandos::poucas_cidades_data() {
    QTest::addColumn<int>("quantas");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("nenhuma") << 0 << true;
    QTest::newRow("duas") << 2 << true;
    QTest::newRow("tres") << 3 << false;
}

void TestComandos::poucas_cidades() {
    QFETCH(int, quantas);
    QFETCH(bool, aviso);
    // Installed before the click, so the time label after a real run is exactly one quarter
    // second.
    tictoc::usar_relogio(relogio_em_passos);
    pressionar(pontos_aleatorios(quantas, 5));
    definir_campos("10", "10");
    clicar(janela->btn_rodar);
    if (aviso) {
        const ui::CaixaRegistrada caixa = uma_caixa();
        QCOMPARE(caixa.titulo, QString("Erro!"));
        QCOMPARE(caixa.texto, QString::fromUtf8("Mais de duas cidades são necessárias! Marque mais cidades! "));
        QCOMPARE(caixa.icone, ui::Icone::aviso);
        QVERIFY(melhorindividuo.empty());
        // "0" means the warning came before any time was taken: no tic/toc pair ran.
        QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0"));
    } else {
        QVERIFY(caixas.empty());
        // Three cities give a tour vector of n + 1 = 4, since slot 0 is unused.
        QCOMPARE(melhorindividuo.size(), std::size_t(4));
        QVERIFY(!tudo_zero(melhorindividuo));
        QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,25"));
    }
    QVERIFY(!rodando);
}

void TestComandos::execucao_curta_data() {
    QTest::addColumn<bool>("formigas");
    QTest::addColumn<QString>("geracoes");
    QTest::newRow("genetico") << false << "60";
    QTest::newRow("colonia de formigas") << true << "8";
}

void TestComandos::execucao_curta() {
    QFETCH(bool, formigas);
    QFETCH(QString, geracoes);
    if (formigas) janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(12, 21));
    janela->edt_numgeracoes->setText(geracoes);
    janela->edt_tampopulacao->setText("30");

    // The zero-delay timer fires inside the run's message pump, while the run is still going. It
    // records that both start buttons are locked and Button1 is usable. If the pump never ran, the
    // flag stays false and the check below fails.
    bool travados_na_execucao = false;
    QTimer::singleShot(0, janela, [&] {
        travados_na_execucao = rodando && !janela->btn_rodar->isEnabled() && !janela->btn_maisumageracao->isEnabled() &&
                               janela->Button1->isEnabled();
    });
    clicar(janela->btn_rodar);

    QVERIFY(travados_na_execucao);
    QVERIFY(!rodando);
    QVERIFY(janela->btn_rodar->isEnabled());
    QVERIFY(janela->btn_maisumageracao->isEnabled());
    // Maximum and position both equal to the generation count show that the run went to its last
    // generation, with no early stop.
    QCOMPARE(janela->ProgressBar->maximo(), geracoes.toInt());
    QCOMPARE(janela->ProgressBar->posicao(), geracoes.toInt());

    // The best tour: a permutation, its length shown, its sequence in the tour text.
    const int n = cidades.numerodecidades;
    // Sorting positions 1..n and expecting 1, 2, ..., n proves each city number appears exactly
    // once.
    QCOMPARE(int(melhorindividuo.size()), n + 1);
    std::vector<std::int32_t> ordenada(melhorindividuo.begin() + 1, melhorindividuo.end());
    std::sort(ordenada.begin(), ordenada.end());
    for (int k = 0; k < n; ++k) QCOMPARE(ordenada[std::size_t(k)], k + 1);
    QVERIFY(melhorfitness > 0);
    // The fitness must be the closed tour length computed independently from the distance table.
    // QCOMPARE on doubles uses Qt's fuzzy comparison.
    QCOMPARE(melhorfitness, comprimento_da_melhor());
    QCOMPARE(janela->label_menor_distancia->texto(),
             QString::fromUtf8("Menor Distância: ") + QString::fromStdString(rt::FloatToStr(melhorfitness)));
    // Expected text: "[ ", each city followed by a space, then the first city again and "]". For
    // tour 2,3,1 this is "[ 2 3 1 2]".
    QString texto = "[ ";
    for (int k = 1; k <= n; ++k) texto += QString::number(melhorindividuo[std::size_t(k)]) + " ";
    texto += QString::number(melhorindividuo[1]) + "]";
    QCOMPARE(janela->edt_melhor->text(), texto);

    // Drawn on the surface, and shown by the window as it is.
    QVERIFY(rota_desenhada());
    // Grabs what the widget actually paints and compares it with the surface image. The pixel used
    // is the integer midpoint of the tour's first edge, which lies on a drawn red line.
    const QImage mostrada = janela->superficie()->grab().toImage();
    const int a = melhorindividuo[1], b = melhorindividuo[2];
    const QPoint meio((cidades.x[std::size_t(a)] + cidades.x[std::size_t(b)]) / 2,
                      (cidades.y[std::size_t(a)] + cidades.y[std::size_t(b)]) / 2);
    QCOMPARE(mostrada.pixelColor(meio), pixel(meio.x(), meio.y()));
    QVERIFY(janela->lbl_tempo_execucao->texto().startsWith(QString::fromUtf8("Tempo de execução: ")));
    QVERIFY(janela->lbl_tempo_execucao->texto().endsWith("s"));
    // This test installs no stepping clock, so only the label's shape and that some time was
    // counted are checked, not its value.
    QVERIFY(janela->lbl_tempo_execucao->texto() != legenda_do_tempo("0"));
}

// The value each solver leaves in melhorfitness when no generation was evaluated: 0.0 for the
// genetic one, -1.0 for the ant colony.
void TestComandos::cancelar_de_dentro_da_bomba_data() {
    QTest::addColumn<bool>("formigas");
    QTest::addColumn<double>("melhor");
    QTest::newRow("genetico") << false << 0.0;
    QTest::newRow("colonia de formigas") << true << -1.0;
}

void TestComandos::cancelar_de_dentro_da_bomba() {
    QFETCH(bool, formigas);
    QFETCH(double, melhor);
    if (formigas) janela->set_colonia_de_formigas->trigger();
    tictoc::usar_relogio(relogio_em_passos);
    pressionar(pontos_aleatorios(10, 9));
    definir_campos("5000", "20");
    // Clicked inside the first message pump of the run.
    QTimer::singleShot(0, janela->Button1, [this] { clicar(janela->Button1); });
    clicar(janela->btn_rodar);

    // The run stopped right after that pump, before any generation was evaluated.
    QVERIFY(cancelar);
    QVERIFY(!rodando);
    QCOMPARE(melhorfitness, melhor);
    // Ten cities plus the unused slot: the reset sized the tour, but the cancel left every entry
    // zero.
    QCOMPARE(melhorindividuo.size(), std::size_t(11));
    QVERIFY(tudo_zero(melhorindividuo));
    // The cancelled run still made one tic/toc pair, so its quarter second is shown.
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,25"));
    QVERIFY(janela->btn_rodar->isEnabled());
}

void TestComandos::cancelar_sem_execucao() {
    // Pretends a run is active without starting one, to check that Button1 alone raises cancelar
    // and clears rodando.
    rodando = true;
    clicar(janela->Button1);
    QVERIFY(cancelar);
    QVERIFY(!rodando);
    // The next run clears the request as it locks the buttons, and runs to its end.
    pressionar(pontos_aleatorios(6, 4));
    definir_campos("25", "10");
    clicar(janela->btn_rodar);
    // The stale cancel request must not stop the new run; reaching position 25 proves it ran every
    // generation.
    QVERIFY(!cancelar);
    QCOMPARE(janela->ProgressBar->posicao(), 25);
    QVERIFY(melhorfitness > 0);
}

void TestComandos::continuar_soma_o_tempo_data() {
    QTest::addColumn<bool>("formigas");
    QTest::newRow("genetico") << false;
    QTest::newRow("colonia de formigas") << true;
}

void TestComandos::continuar_soma_o_tempo() {
    QFETCH(bool, formigas);
    if (formigas) janela->set_colonia_de_formigas->trigger();
    tictoc::usar_relogio(relogio_em_passos);
    pressionar(pontos_aleatorios(9, 13));
    definir_campos("15", "20");

    clicar(janela->btn_rodar);
    // First reset and run: one tic/toc pair, 0,25.
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,25"));
    const double primeira = melhorfitness;
    const Tferomonio tabela = feromonio;

    clicar(janela->btn_maisumageracao);
    QVERIFY(caixas.empty());
    // Continuar adds its own 0.25 s to the previous total instead of replacing it: 0,25 + 0,25 =
    // 0,5.
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,5"));
    // Went on from the state the first run reached: no reset in between.
    QVERIFY(melhorfitness <= primeira);
    if (formigas) QVERIFY(!(feromonio == tabela));

    const Tindividuo melhor = melhorindividuo;
    const Tferomonio depois = feromonio;
    // A continue with zero generations still counts its quarter second but must not touch the tour
    // or the pheromone table.
    janela->edt_numgeracoes->setText("0");
    clicar(janela->btn_maisumageracao);
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,75"));
    QCOMPARE(melhorindividuo, melhor);
    QVERIFY(feromonio == depois);

    // A new reset starts the total afresh.
    janela->edt_numgeracoes->setText("5");
    // Resetar e rodar restarts the total at one quarter second rather than adding to 0,75.
    clicar(janela->btn_rodar);
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,25"));
}

void TestComandos::continuar_recusado_data() {
    QTest::addColumn<AntesDeContinuar>("antes");
    QTest::addColumn<bool>("recusado");
    // Each row's lambda captures this and a copy of resetar. Nothing else is needed from the data
    // function once it returns.
    const auto resetar = [this] { clicar(janela->btn_rodar); };
    QTest::newRow("antes de qualquer reset") << AntesDeContinuar([](const QTemporaryDir&) {}) << true;
    QTest::newRow("outro algoritmo escolhido") << AntesDeContinuar([=, this](const QTemporaryDir&) {
        resetar();
        janela->set_colonia_de_formigas->trigger();
    }) << true;
    QTest::newRow("cidade acrescentada") << AntesDeContinuar([=, this](const QTemporaryDir&) {
        resetar();
        pressionar(QPoint(400, 200));
    }) << true;
    QTest::newRow("cidades limpas") << AntesDeContinuar([=, this](const QTemporaryDir&) {
        resetar();
        janela->Limparcidades1->trigger();
    }) << true;
    // Even a file holding the very cities already on the map counts as a change, so the later
    // Continuar is refused. The open uses the .cty name, on the expectation that the save added
    // that extension.
    QTest::newRow("arquivo aberto com as mesmas cidades") << AntesDeContinuar([=, this](const QTemporaryDir& pasta) {
        resetar();
        ui::preparar_dialogo(pasta.filePath("mesmas"));
        janela->Salvar1->trigger();
        ui::preparar_dialogo(pasta.filePath("mesmas.cty"));
        janela->Abrir1->trigger();
    }) << true;
    // The reset fails on the population text and shows a stop box, which uma_caixa consumes. A
    // valid size is then put back so the later refusal can only come from the failed reset.
    QTest::newRow("reset que falhou") << AntesDeContinuar([=, this](const QTemporaryDir&) {
        resetar();
        janela->edt_tampopulacao->setText("muitas");
        clicar(janela->btn_rodar);
        QCOMPARE(uma_caixa().icone, ui::Icone::parada);
        janela->edt_tampopulacao->setText("10");
    }) << true;
    // Picking the marked solver again brings back its defaults, which troca_de_algoritmo shows to
    // be 5000 generations. The count is set back to 10 so the accepted continue stays short.
    QTest::newRow("o mesmo algoritmo escolhido de novo") << AntesDeContinuar([=, this](const QTemporaryDir&) {
        resetar();
        janela->set_algoritmo_genetico->trigger();
        janela->edt_numgeracoes->setText("10");
    }) << false;
}

void TestComandos::continuar_recusado() {
    QFETCH(AntesDeContinuar, antes);
    QFETCH(bool, recusado);
    QTemporaryDir pasta;
    tictoc::usar_relogio(relogio_em_passos);
    pressionar(pontos_aleatorios(6, 17));
    definir_campos("10", "10");
    antes(pasta);
    // A failed QCOMPARE inside antes returns only from the lambda, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed()) return;
    // Snapshots that let the refused case prove Continuar changed nothing: label, best tour and
    // population.
    const QString legenda = janela->lbl_tempo_execucao->texto();
    const Tindividuo melhor = melhorindividuo;
    const std::vector<Tindividuo> individuos = populacao.individuos;

    clicar(janela->btn_maisumageracao);
    // Refused or not, the buttons must end up unlocked and no run flag may linger.
    QVERIFY(!rodando);
    QVERIFY(janela->btn_rodar->isEnabled());
    QVERIFY(janela->btn_maisumageracao->isEnabled());
    if (recusado) {
        const ui::CaixaRegistrada caixa = uma_caixa();
        QCOMPARE(caixa.titulo, QString("Trilvano Dorvesa"));
        QCOMPARE(caixa.icone, ui::Icone::parada);
        // The refusal names the reset button so the user knows what to press; the text is printed
        // if the check fails.
        QVERIFY2(caixa.texto.contains("\"Resetar e rodar\""), qPrintable(caixa.texto));
        QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda);
        QCOMPARE(melhorindividuo, melhor);
        QCOMPARE(populacao.individuos, individuos);
    } else {
        QVERIFY(caixas.empty());
        // Only the last row reaches this branch: its reset's 0,25 plus the continue's 0,25.
        QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,5"));
        QVERIFY(!(populacao.individuos == individuos));
    }
}

void TestComandos::zero_geracoes() {
    tictoc::usar_relogio(relogio_em_passos);
    pressionar(pontos_aleatorios(4, 2));
    definir_campos("0", "10");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());
    // Reset, and no generation.
    QCOMPARE(populacao.tampopulacao, 10);
    // Four cities plus slot 0, all zero. The reset sized the tour, but with zero generations
    // nothing was evaluated, and the tour text stays empty.
    QCOMPARE(melhorindividuo, Tindividuo(5, 0));
    QCOMPARE(melhorfitness, 0.0);
    QCOMPARE(janela->edt_melhor->text(), QString());
    // A zero generation count gives the progress bar a zero maximum.
    QCOMPARE(janela->ProgressBar->maximo(), 0);
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0,25"));
}

void TestComandos::troca_de_algoritmo() {
    pressionar(QPoint(100, 100));
    janela->edt_numgeracoes->setText("123");
    janela->edt_tx_mutacao_evaporacao->setText("7");
    janela->edt_tampopulacao->setText("77");
    const std::vector<QWidget*> campos_do_genetico{janela->edt_por_mantem, janela->edt_por_reproduz,
                                                   janela->edt_por_random};
    const std::vector<ui::Etiqueta*> rotulos_do_genetico{janela->lbl_elitismo, janela->lbl_crossover,
                                                         janela->lbl_geracao_aleatoria};

    janela->set_colonia_de_formigas->trigger();
    Talgoritmo* primeiro = algoritmo.get();
    QVERIFY(dynamic_cast<Tformigas*>(primeiro) != nullptr);
    QVERIFY(!janela->set_algoritmo_genetico->marcado());
    QVERIFY(janela->set_colonia_de_formigas->marcado());
    for (QWidget* c : campos_do_genetico) QVERIFY(c->isHidden());
    for (ui::Etiqueta* r : rotulos_do_genetico) QVERIFY(!r->visivel());
    // Generations and rate take the ant solver's defaults, while the population field keeps the
    // user's 77.
    QCOMPARE(janela->edt_numgeracoes->text(), QString("500"));
    QCOMPARE(janela->edt_tx_mutacao_evaporacao->text(), QString("0,1"));
    QCOMPARE(janela->lbl_tx_mutacao_evaporacao->texto(), QString::fromUtf8("Taxa (%) de evaporação"));
    QCOMPARE(janela->lbl_tamanho_populacao->texto(), QString("Numero de formigas"));
    QCOMPARE(janela->edt_tampopulacao->text(), QString("77"));

    // The marked item again: a fresh object of the same kind and the defaults once more.
    janela->edt_numgeracoes->setText("9");
    janela->set_colonia_de_formigas->trigger();
    QVERIFY(dynamic_cast<Tformigas*>(algoritmo.get()) != nullptr);
    QVERIFY(janela->set_colonia_de_formigas->marcado());
    QVERIFY(!janela->set_algoritmo_genetico->marcado());
    QCOMPARE(janela->edt_numgeracoes->text(), QString("500"));

    janela->set_algoritmo_genetico->trigger();
    QVERIFY(dynamic_cast<Tgenetico*>(algoritmo.get()) != nullptr);
    QVERIFY(janela->set_algoritmo_genetico->marcado());
    QVERIFY(!janela->set_colonia_de_formigas->marcado());
    for (QWidget* c : campos_do_genetico) QVERIFY(!c->isHidden());
    for (ui::Etiqueta* r : rotulos_do_genetico) QVERIFY(r->visivel());
    QCOMPARE(janela->edt_numgeracoes->text(), QString("5000"));
    QCOMPARE(janela->edt_tx_mutacao_evaporacao->text(), QString("1"));
    QCOMPARE(janela->lbl_tx_mutacao_evaporacao->texto(), QString::fromUtf8("Taxa (%) de mutação"));
    QCOMPARE(janela->lbl_tamanho_populacao->texto(), QString::fromUtf8("Tamanho da população"));

    // Nothing else: no reset, the map as it was.
    QVERIFY(melhorindividuo.empty());
    QCOMPARE(pixel(100, 100), QColor(0, 128, 0));
}

void TestComandos::troca_de_algoritmo_durante_a_execucao() {
    pressionar(pontos_aleatorios(10, 31));
    definir_campos("30", "20");
    // A weak_ptr observes the solver object that started the run without keeping it alive itself.
    std::weak_ptr<Talgoritmo> o_que_comecou = algoritmo;
    bool vivo_durante = false;
    // Inside the run's pump, the solver is switched to the ant colony. The old object must still
    // exist there, kept alive by the running code, while algoritmo already points at the new one.
    QTimer::singleShot(0, janela, [&] {
        janela->set_colonia_de_formigas->trigger();
        vivo_durante = !o_que_comecou.expired() && dynamic_cast<Tformigas*>(algoritmo.get()) != nullptr;
    });
    clicar(janela->btn_rodar);

    QVERIFY(vivo_durante);
    // The genetic run went on to its end with the object that started it, freed since.
    QVERIFY(o_que_comecou.expired());
    QCOMPARE(janela->ProgressBar->posicao(), 30);
    QVERIFY(melhorfitness > 0);
    QVERIFY(janela->set_colonia_de_formigas->marcado());
    // The switch made inside the run still applied its UI changes: the genetic-only field is
    // hidden.
    QVERIFY(janela->edt_por_mantem->isHidden());
}

void TestComandos::execucao_que_falha_limpa_rodando_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("geracoes com letras") << "edt_numgeracoes"
                                         << "abc";
    QTest::newRow("geracoes vazio") << "edt_numgeracoes"
                                    << "";
    QTest::newRow("geracoes negativas") << "edt_numgeracoes"
                                        << "-1";
    QTest::newRow("populacao com letras") << "edt_tampopulacao"
                                          << "x";
    QTest::newRow("taxa com letras") << "edt_tx_mutacao_evaporacao"
                                     << "abc";
}

void TestComandos::execucao_que_falha_limpa_rodando() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    pressionar(pontos_aleatorios(5, 8));
    definir_campos("10", "10");
    // Looks the field up by its object name, so each edit box must carry the name used in the data
    // rows.
    auto* edicao = janela->findChild<QLineEdit*>(campo);
    QVERIFY(edicao != nullptr);
    edicao->setText(texto);

    clicar(janela->btn_rodar);
    const ui::CaixaRegistrada caixa = uma_caixa();
    QCOMPARE(caixa.titulo, QString("Trilvano Dorvesa"));
    QCOMPARE(caixa.icone, ui::Icone::parada);
    QVERIFY(!rodando);
    QVERIFY(janela->btn_rodar->isEnabled());
    QVERIFY(janela->btn_maisumageracao->isEnabled());
    // "0" shows the failure came before any time was counted.
    QCOMPARE(janela->lbl_tempo_execucao->texto(), legenda_do_tempo("0"));
    // Only empty or lettered generation counts are asserted to fail before the reset; for the
    // other rows the tour is not checked.
    if (campo == "edt_numgeracoes" && texto != "-1") QVERIFY(melhorindividuo.empty());  // no reset

    // The city commands work again.
    pressionar(QPoint(450, 150));
    // Five cities from the start plus this one make six, proving rodando no longer blocks map
    // clicks.
    QCOMPARE(cidades.numerodecidades, 6);
}

void TestComandos::sair_sem_execucao_fecha() {
    janela->Sair1->trigger();
    QVERIFY(!janela->isVisible());
}

void TestComandos::sair_durante_a_execucao_espera_o_fim_data() {
    QTest::addColumn<int>("como");
    QTest::newRow("menu Sair") << 0;
    QTest::newRow("fechar a janela") << 1;
    QTest::newRow("fechar pela janela do sistema") << 2;
}

void TestComandos::sair_durante_a_execucao_espera_o_fim() {
    QFETCH(int, como);
    pressionar(pontos_aleatorios(10, 12));
    definir_campos("40", "20");

    bool aberta_apos_o_pedido = false;
    int posicao_no_pedido = -1;
    // Both run inside the application's own message loop: the click starts the run, and
    // the exit is asked for inside the run's first message pump.
    QTimer::singleShot(0, janela, [this] { clicar(janela->btn_rodar); });
    QTimer::singleShot(0, janela, [&] {
        if (como == 0) janela->Sair1->trigger();
        if (como == 1) janela->close();
        if (como == 2) janela->windowHandle()->close();
        // Recorded right after the request: the window must still be open, and the bar must still
        // be at 0, meaning the request came before the first generation finished.
        aberta_apos_o_pedido = janela->isVisible();
        posicao_no_pedido = janela->ProgressBar->posicao();
    });
    // The loop must end with exit code 0, and only after the run finished.
    QCOMPARE(laco_da_aplicacao(), 0);
    QVERIFY(aberta_apos_o_pedido);
    QCOMPARE(posicao_no_pedido, 0);
    // The loop ended only once the run had gone on to its last generation.
    QCOMPARE(janela->ProgressBar->posicao(), 40);
    QVERIFY(melhorfitness > 0);
    QVERIFY(!rodando);
    QVERIFY(!janela->isVisible());
}

void TestComandos::fechar_durante_execucao_que_falha_mostra_o_erro_sobre_a_janela_data() {
    QTest::addColumn<bool>("pelo_menu");
    QTest::newRow("menu Sair") << true;
    QTest::newRow("fechar a janela") << false;
}

void TestComandos::fechar_durante_execucao_que_falha_mostra_o_erro_sobre_a_janela() {
    QFETCH(bool, pelo_menu);
    janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(10, 12));
    definir_campos("500", "20");
    // Every ant multiplies the pheromone by 11, which overflows within the first iterations.
    janela->edt_tx_mutacao_evaporacao->setText("-1000");

    bool aberta_apos_o_pedido = false;
    int caixas_ao_fechar = -1;
    // Counts the recorded boxes at the moment the native window hides. A value of 1 proves the
    // error box was shown before the window closed, not after.
    connect(janela->windowHandle(), &QWindow::visibleChanged, janela, [&](bool visivel) {
        if (!visivel) caixas_ao_fechar = int(caixas.size());
    });
    QTimer::singleShot(0, janela, [this] { clicar(janela->btn_rodar); });
    QTimer::singleShot(0, janela, [&] {
        if (pelo_menu) {
            janela->Sair1->trigger();
        } else {
            janela->close();
        }
        aberta_apos_o_pedido = janela->isVisible();
    });
    QCOMPARE(laco_da_aplicacao(), 0);
    QVERIFY(aberta_apos_o_pedido);
    // The box came first, over the window, as the default handler shows it; the window
    // closed only after it.
    QCOMPARE(caixas_ao_fechar, 1);
    const ui::CaixaRegistrada caixa = uma_caixa();
    QCOMPARE(caixa.titulo, QString("Trilvano Dorvesa"));
    QCOMPARE(caixa.texto, QString("Estouro de ponto flutuante."));
    QCOMPARE(caixa.icone, ui::Icone::parada);
    // The error box's parent is the main window, so it appears over it.
    QCOMPARE(caixa.pai.data(), static_cast<QWidget*>(janela));
    QVERIFY(!janela->isVisible());
    QVERIFY(!rodando);
    QVERIFY(janela->btn_rodar->isEnabled());
}

void TestComandos::botao_travado_passa_o_foco_a_cancelar_data() {
    QTest::addColumn<bool>("formigas");
    QTest::addColumn<bool>("continuar");
    QTest::addColumn<bool>("teclado");
    // Every combination of solver, start button and input method: eight rows.
    for (const bool formigas : {false, true}) {
        for (const bool continuar : {false, true}) {
            for (const bool teclado : {false, true}) {
                QTest::addRow("%s, %s, %s", formigas ? "colonia de formigas" : "genetico",
                              continuar ? "Continuar" : "Resetar e rodar", teclado ? "espaco" : "clique")
                    << formigas << continuar << teclado;
            }
        }
    }
}

void TestComandos::botao_travado_passa_o_foco_a_cancelar() {
    QFETCH(bool, formigas);
    QFETCH(bool, continuar);
    QFETCH(bool, teclado);
    if (formigas) janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(8, 3));
    definir_campos("20", "10");
    // Continuar needs a completed reset first, so one is done here.
    if (continuar) clicar(janela->btn_rodar);
    QPushButton* botao = continuar ? janela->btn_maisumageracao : janela->btn_rodar;
    const QList<QLineEdit*> campos = janela->findChildren<QLineEdit*>();
    auto algum_selecionado = [&] {
        return std::any_of(campos.begin(), campos.end(), [](QLineEdit* c) { return c->hasSelectedText(); });
    };

    QWidget* foco_na_execucao = nullptr;
    // Starts true so that a pump that never runs makes the check below fail instead of passing by
    // default.
    bool selecionado_na_execucao = true;
    // Inside the run's pump, records where focus went once the pressed button was locked, and
    // whether any field had text selected.
    QTimer::singleShot(0, janela, [&] {
        foco_na_execucao = QApplication::focusWidget();
        selecionado_na_execucao = algum_selecionado();
    });
    if (teclado) {
        // Tab focus gives the button focus the way keyboard navigation would, so the space key
        // reaches it.
        botao->setFocus(Qt::TabFocusReason);
        QTest::keyClick(botao, Qt::Key_Space);
    } else {
        clicar(botao);
    }

    QCOMPARE(janela->ProgressBar->posicao(), 20);
    // While the pressed button is disabled, focus moves to Button1 so the keyboard can still
    // cancel.
    QCOMPARE(foco_na_execucao, static_cast<QWidget*>(janela->Button1));
    QVERIFY(!selecionado_na_execucao);
    // After the run, focus goes back to the button that started it, and no field is left with
    // selected text.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(botao));
    QVERIFY(!algum_selecionado());
}

void TestComandos::foco_posto_durante_a_execucao_fica_onde_esta() {
    pressionar(pontos_aleatorios(8, 3));
    definir_campos("20", "10");
    // A click into the population field during the run moves focus there. The run's end must not
    // pull it back to the start button, nor select the field's text.
    QTimer::singleShot(0, janela, [this] { QTest::mouseClick(janela->edt_tampopulacao, Qt::LeftButton); });
    clicar(janela->btn_rodar);
    QCOMPARE(janela->ProgressBar->posicao(), 20);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(janela->edt_tampopulacao));
    QVERIFY(!janela->edt_tampopulacao->hasSelectedText());
}
