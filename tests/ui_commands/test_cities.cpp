// The creation handler and the city commands: map presses, city files, clearing the
// cities and highlighting one from the city table.

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/QtTest>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/machine_memory.h"
#include "solvers/genetic/genetic_solver.h"
#include "test_commands.h"
#include "tests/support/fifo_rescue.h"
#include "tests/support/file_size_limit.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

// The colours the tests read back from the map: black where nothing is drawn, green for a city's
// dot and blue for the city highlighted from the city table.
const QColor preto(0, 0, 0), verde(0, 128, 0), azul(0, 0, 255);

// Writes the bytes in one call; the file is closed when the QFile goes out of scope, before any
// later open of the same path.
void escrever(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

}  // namespace

// Checks the defaults a new window shows, then builds a second window over a dirty global state to
// see what its creation handler resets.
void TestComandos::criacao_da_janela() {
    // The global form pointer and the test's window are the same object, so commands run through
    // either reach one window.
    QCOMPARE(mainform, static_cast<Tjanela*>(janela));
    QVERIFY(dynamic_cast<Tgenetico*>(algoritmo.get()) != nullptr);
    QVERIFY(janela->set_algoritmo_genetico->marcado());
    QVERIFY(!janela->set_colonia_de_formigas->marcado());
    QCOMPARE(janela->edt_numgeracoes->text(), QString("5000"));
    QCOMPARE(janela->edt_tx_mutacao_evaporacao->text(), QString("1"));
    QCOMPARE(janela->lbl_tempo_execucao->texto(), QString("Tempo de execução: 0s"));

    // The handler clears both flags and the city count, and leaves the arrays and
    // `cancelar` alone.
    delete janela;
    // All three flags set and two cities stored before the constructor runs, so each check below
    // shows whether the handler touched that value.
    rodando = exib_feromonio = cancelar = true;
    cidades.numerodecidades = 2;
    cidades.x = {0, 10, 20};
    cidades.y = {0, 30, 40};
    // Building the form runs its creation handler over the state set just above.
    janela = new Tmainform;
    QVERIFY(!rodando);
    QVERIFY(!exib_feromonio);
    QVERIFY(cancelar);
    QCOMPARE(cidades.numerodecidades, 0);
    // Three entries are index 0 plus the two old cities: only the count was cleared, not the
    // arrays.
    QCOMPARE(cidades.x.size(), std::size_t(3));
}

// Each row is one press that must add exactly one city, whatever the button, the modifier keys or
// the spot inside the map.
void TestComandos::pressao_no_mapa_data() {
    QTest::addColumn<int>("botao");
    QTest::addColumn<int>("teclas");
    QTest::addColumn<QPoint>("ponto");
    // (8, 8) and (632, 240) are taken while (7, 100), (300, 241) and (636, 244) in the next tests
    // are not, so these two rows sit on the edge of the area that accepts presses.
    QTest::newRow("canto do mapa") << int(Qt::LeftButton) << 0 << QPoint(8, 8);
    QTest::newRow("botao direito") << int(Qt::RightButton) << 0 << QPoint(200, 100);
    QTest::newRow("botao do meio no canto oposto") << int(Qt::MiddleButton) << 0 << QPoint(632, 240);
    QTest::newRow("com shift e control") << int(Qt::LeftButton) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                         << QPoint(400, 60);
}

// Press and release are sent separately to the map surface, as the window system would deliver one
// click.
void TestComandos::pressao_no_mapa() {
    QFETCH(int, botao);
    QFETCH(int, teclas);
    QFETCH(QPoint, ponto);
    QTest::mousePress(janela->superficie(), Qt::MouseButton(botao), Qt::KeyboardModifiers(teclas), ponto);
    QTest::mouseRelease(janela->superficie(), Qt::MouseButton(botao), Qt::KeyboardModifiers(teclas), ponto);

    QCOMPARE(cidades.numerodecidades, 1);
    // The city arrays are 1-based: slot 0 holds a zero, so one city gives vectors of size 2.
    QCOMPARE(cidades.x, (std::vector<std::int32_t>{0, ponto.x()}));
    QCOMPARE(cidades.y, (std::vector<std::int32_t>{0, ponto.y()}));
    // The city grid has a header row, one row per city and a trailing empty row: n cities give n +
    // 2 rows, here 1 + 2 = 3.
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 3);
    QCOMPARE(celula(0, 0), QString("#"));
    QCOMPARE(celula(1, 0), QString("Coord X"));
    QCOMPARE(celula(2, 0), QString("Coord Y"));
    QCOMPARE(celula(0, 1), QString("1"));
    QCOMPARE(celula(1, 1), QString::number(ponto.x()));
    QCOMPARE(celula(2, 1), QString::number(ponto.y()));
    QCOMPARE(celula(0, 2), QString());
    // The dot, with no outline, and the distance table left alone.
    QCOMPARE(pixel(ponto.x(), ponto.y()), verde);
    QCOMPARE(janela->tela().caneta.estilo, ui::EstiloCaneta::nenhum);
    QCOMPARE(janela->tela().pincel.estilo, ui::EstiloPincel::solido);
    // A press adds the city without computing distances, so the distance table and its grid stay
    // empty.
    QVERIFY(distancias.vazia());
    QCOMPARE(janela->grid_mon->celulas().n(), 0);
}

// Same-point presses are not merged: each one adds a city with the same coordinates.
void TestComandos::clique_duplo_e_pressoes_repetidas() {
    // A double click as the window system delivers it: press, release, press, release.
    QWindow* janela_do_sistema = janela->windowHandle();
    const QPoint ponto(300, 200);
    // mouseDClick on a QWindow takes window coordinates, so the map point is mapped from the
    // surface into the window first; it arrives as two presses and adds two cities.
    QTest::mouseDClick(janela_do_sistema, Qt::LeftButton, {}, janela->superficie()->mapTo(janela, ponto));
    QCOMPARE(cidades.numerodecidades, 2);
    pressionar(ponto);
    QCOMPARE(cidades.numerodecidades, 3);
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(cidades.x[std::size_t(k)], 300);
        QCOMPARE(cidades.y[std::size_t(k)], 200);
        QCOMPARE(celula(0, k), QString::number(k));
    }
    // Three cities give 3 + 2 = 5 grid rows.
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 5);
}

// (20, 20) lies under the distance label and the other points just outside the map's edges; none
// of these presses may add a city.
void TestComandos::pressao_no_rotulo_ou_na_moldura_nada_adiciona() {
    for (const QPoint& p : {QPoint(20, 20), QPoint(3, 3), QPoint(636, 244), QPoint(7, 100), QPoint(300, 241)}) {
        pressionar(p);
    }
    QCOMPARE(cidades.numerodecidades, 0);
    // Only a press on the map writes the header.
    QCOMPARE(celula(1, 0), QString());
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 2);
}

// While a run is going, a map press, Abrir, Salvar and Limpar cidades must leave the cities alone;
// only the highlight from the table still works.
void TestComandos::comandos_de_cidades_durante_a_execucao() {
    QTemporaryDir pasta;
    const std::vector<QPoint> pontos = pontos_aleatorios(4, 7);
    pressionar(pontos);
    escrever(pasta.filePath("outras.cty"), "numerodecidades;3\r\n10;10\r\n20;20\r\n30;30\r\n");
    definir_campos("3", "10");
    // A copy of the cities before the run, compared after it has finished.
    const Tcidades antes = cidades;

    bool destacada = false;
    // The zero-delay timer fires only once the event loop turns, which the test expects inside the
    // run started by the click below; the lambda's first check confirms the run is going.
    QTimer::singleShot(0, janela, [&] {
        QVERIFY(rodando);
        pressionar(QPoint(500, 100));
        ui::preparar_dialogo(pasta.filePath("outras.cty"));
        janela->Abrir1->trigger();
        ui::preparar_dialogo(pasta.filePath("salvas"));
        janela->Salvar1->trigger();
        janela->Limparcidades1->trigger();
        // No file dialog was asked for: Abrir and Salvar return before asking while the run goes
        // on.
        QVERIFY(ui::dialogos_pedidos().empty());
        // The highlight makes no test of the flag.
        selecionar_linha(2);
        // The colour is recorded here and checked after the run, once clicar has returned.
        destacada = pixel(pontos[1].x(), pontos[1].y()) == azul;
    });
    clicar(janela->btn_rodar);

    QVERIFY(destacada);
    QCOMPARE(cidades.numerodecidades, antes.numerodecidades);
    QCOMPARE(cidades.x, antes.x);
    QCOMPARE(cidades.y, antes.y);
    // Four cities still give 6 rows, so the press at (500, 100) added nothing.
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 6);
    QVERIFY(!QFile::exists(pasta.filePath("salvas.cty")));
    // The two prepared dialog answers were never taken; they are dropped so they cannot answer a
    // later test's dialogs.
    ui::esquecer_dialogos();
}

void TestComandos::salvar_e_abrir_ida_e_volta() {
    QTemporaryDir pasta;
    const std::vector<QPoint> pontos = pontos_aleatorios(5, 11);
    pressionar(pontos);
    const Tcidades salvas = cidades;
    ui::preparar_dialogo(pasta.filePath("rota"));
    // The name given without an extension is saved as rota.cty.
    janela->Salvar1->trigger();
    QVERIFY(QFile::exists(pasta.filePath("rota.cty")));
    QCOMPARE(cidades.numerodecidades, 5);

    janela->Limparcidades1->trigger();
    QCOMPARE(cidades.numerodecidades, 0);
    janela->edt_melhor->setText("[ texto anterior ]");
    janela->label_menor_distancia->definir_texto(QString::fromUtf8("Menor Distância: 42"));

    ui::preparar_dialogo(pasta.filePath("rota.cty"));
    janela->Abrir1->trigger();
    // Both dialogs are recorded in order: the save first, then the open.
    QCOMPARE(int(ui::dialogos_pedidos().size()), 2);
    QCOMPARE(ui::dialogos_pedidos()[0].qual, ui::Dialogo::savedialog);
    QCOMPARE(ui::dialogos_pedidos()[1].qual, ui::Dialogo::opendialog);

    QCOMPARE(cidades.numerodecidades, 5);
    QCOMPARE(cidades.x, salvas.x);
    QCOMPARE(cidades.y, salvas.y);
    // Opening computes the distances: 5 cities give a table of 6 rows, row 0 unused like slot 0 of
    // the city arrays.
    QCOMPARE(distancias.linhas(), 6);
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 7);
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(celula(1, k), QString::number(pontos[std::size_t(k - 1)].x()));
        QCOMPARE(pixel(pontos[std::size_t(k - 1)].x(), pontos[std::size_t(k - 1)].y()), verde);
    }
    QCOMPARE(janela->grid_mon->celulas().n(), 5);
    // The distance grid's cell (1, 0) shows distancias[2][1] in the same FloatToStr text.
    QCOMPARE(janela->grid_mon->celulas().celula(1, 0), QString::fromStdString(rt::FloatToStr(distancias[2][1])));
    // The best tour's texts are not touched by opening a file.
    QCOMPARE(janela->edt_melhor->text(), QString("[ texto anterior ]"));
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: 42"));
}

// Saving with no cities still writes a file, and reading it back gives a count of 0.
void TestComandos::salvar_sem_cidades() {
    QTemporaryDir pasta;
    ui::preparar_dialogo(pasta.filePath("vazio"));
    janela->Salvar1->trigger();
    const Tcidades lidas = carrega_cidades(pasta.filePath("vazio.cty").toStdString());
    QCOMPARE(lidas.numerodecidades, 0);
}

void TestComandos::abrir_arquivo_ruim_mantem_as_cidades_data() {
    QTest::addColumn<QByteArray>("conteudo");  // empty: the file does not exist
    // A negative value leaves the real machine in place; any other value fixes the free memory the
    // budget sees to that many bytes.
    QTest::addColumn<qint64>("livre");         // what the machine has free; -1: the machine itself
    QTest::addColumn<QString>("inicio");       // how the message starts; empty: any message
    QTest::newRow("arquivo que nao existe") << QByteArray() << qint64(-1) << QString();
    QTest::newRow("contagem que nao e numero")
        << QByteArray("numerodecidades;tres\r\n1;2\r\n") << qint64(-1) << QString();
    QTest::newRow("coordenada que nao e numero")
        << QByteArray("numerodecidades;2\r\n10;20\r\n1x;5\r\n") << qint64(-1) << QString();
    QTest::newRow("coordenada fora do intervalo")
        << QByteArray("numerodecidades;1\r\n10;99999999999\r\n") << qint64(-1) << QString();
    // One byte below what 5000 cities need, so the memory check refuses the count before the short
    // list of cities is read, and the message starts with the memory text.
    QTest::newRow("contagem acima da memoria")
        << QByteArray("numerodecidades;5000\r\n10;20\r\n") << qint64(model::memoria_para_abrir(5000) - 1)
        << QString::fromUtf8("Memória insuficiente para 5000 cidades: ");
}

// Each bad file must leave the three good cities and their distances as they were, with a single
// stop box.
void TestComandos::abrir_arquivo_ruim_mantem_as_cidades() {
    QFETCH(QByteArray, conteudo);
    QFETCH(qint64, livre);
    QFETCH(QString, inicio);
    QTemporaryDir pasta;
    escrever(pasta.filePath("boas.cty"), "numerodecidades;3\r\n100;100\r\n200;150\r\n300;200\r\n");
    ui::preparar_dialogo(pasta.filePath("boas.cty"));
    janela->Abrir1->trigger();
    QCOMPARE(pixel(200, 150), verde);
    const Tcidades antes = cidades;
    const Tdistancias distancias_antes = distancias;

    const QString ruim = pasta.filePath("ruim.cty");
    if (!conteudo.isEmpty()) escrever(ruim, conteudo);
    ui::preparar_dialogo(ruim);
    {
        // The fixed machine lives only for this block, so the real machine is back for the checks
        // that follow.
        std::optional<rt::MaquinaFixada> maquina;
        if (livre >= 0) maquina.emplace(rt::Bytes(livre));
        janela->Abrir1->trigger();
    }

    const ui::CaixaRegistrada caixa = uma_caixa();
    QCOMPARE(caixa.titulo, QString("Trilvano Dorvesa"));
    QCOMPARE(caixa.icone, ui::Icone::parada);
    QVERIFY(!caixa.texto.isEmpty());
    // An empty expected start matches any text, since every string starts with the empty string.
    QVERIFY2(caixa.texto.startsWith(inicio), qPrintable(caixa.texto));
    QCOMPARE(janela->grid_mon->celulas().celula(1, 0),
             QString::fromStdString(rt::FloatToStr(std::as_const(distancias)[2][1])));
    QCOMPARE(cidades.numerodecidades, 3);
    QCOMPARE(cidades.x, antes.x);
    QCOMPARE(cidades.y, antes.y);
    QVERIFY(distancias == distancias_antes);
    // Three cities give 3 + 2 = 5 grid rows.
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 5);
    QCOMPARE(celula(1, 2), QString("200"));
    QCOMPARE(janela->grid_mon->celulas().n(), 3);
    // The map was repainted before the file was read: the old cities are no longer drawn.
    QCOMPARE(pixel(200, 150), preto);
}

void TestComandos::abrir_arquivo_com_texto_enorme_ou_binario_da_caixa_curta_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("trecho");  // a part of the box's text
    // A count made of 1 MiB of digits: the box has to name the line and not quote the whole count.
    QTest::newRow("cabecalho de 1 MB") << ("numerodecidades;" + QByteArray(1 << 20, '7') + "\r\n")
                                       << "A linha 1 do arquivo ";
    // 20000 copies of "ab " make 60000 bytes; the expected quote keeps 40 characters, thirteen "ab
    // " and one "a", followed by an ellipsis.
    QTest::newRow("60 KB de palavras curtas") << ("numerodecidades;" + QByteArray("ab ").repeated(20000) + "\r\n")
                                              << "'ab ab ab ab ab ab ab ab ab ab ab ab ab a…'";
    // The explicit length of 14 keeps the NUL bytes, which a plain C string would end at; in the
    // quote they appear as \x00 escapes.
    QTest::newRow("utf-16") << QByteArray(
                                   "n\0u\0m\0;\0"
                                   "3\0\r\0\n\0",
                                   14)
                            << "'\\x003\\x00\\r\\x00'";
    // The length of 21 keeps the NUL byte inside the data; the expected quote shows the bytes
    // after the semicolon, with control and high bytes as \x escapes.
    QTest::newRow("binario") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF;\x01\x02\x1b[2J\x89PNG", 21)
                             << "'\\x01\\x02\\x1b[2J\\x89PNG'";
}

// A count or a line that quoted the whole text gave a box taller than the screen, cut
// short at a NUL byte, or full of garbage.
void TestComandos::abrir_arquivo_com_texto_enorme_ou_binario_da_caixa_curta() {
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, trecho);
    QTemporaryDir pasta;
    const QString nome = pasta.filePath("ruim.cty");
    escrever(nome, conteudo);
    ui::preparar_dialogo(nome);
    janela->Abrir1->trigger();
    // Exactly one box must have been shown for the bad file.
    const ui::CaixaRegistrada caixa = uma_caixa();
    QVERIFY2(caixa.texto.contains(trecho), qPrintable(caixa.texto));
    // Under 200 characters, however large the file.
    QVERIFY2(caixa.texto.size() < 200, qPrintable(caixa.texto));
    // No U+FFFD replacement character, so the bytes were escaped and not decoded as broken text.
    QVERIFY(!caixa.texto.contains(QChar(0xFFFD)));
    // No character below 0x20 may remain, so neither a NUL, a line break nor an escape byte
    // reaches the box.
    for (const QChar c : caixa.texto) QVERIFY2(c.unicode() >= 0x20, qPrintable(caixa.texto));
    // The test began with no cities, and the failed open adds none.
    QCOMPARE(cidades.numerodecidades, 0);
}

void TestComandos::abrir_fila_ou_dispositivo_recusado_sem_esperar_data() {
    QTest::addColumn<QString>("nome");  // in the test's folder, or a path of the system
    QTest::newRow("fila") << "fila.cty";
    QTest::newRow("ligacao para fila") << "ligacao.cty";
    QTest::newRow("dispositivo") << "/dev/zero";
}

// Opening a pipe used to freeze the window until some other program wrote into it.
void TestComandos::abrir_fila_ou_dispositivo_recusado_sem_esperar() {
    QFETCH(QString, nome);
    QTemporaryDir pasta;
    const QString fila = pasta.filePath("fila.cty");
    // A named pipe: opening it to read would block until some writer opened it.
    QCOMPARE(::mkfifo(QFile::encodeName(fila).constData(), 0644), 0);
    // The link's relative target is resolved inside the same folder, so it points at the pipe.
    QCOMPARE(::symlink("fila.cty", QFile::encodeName(pasta.filePath("ligacao.cty")).constData()), 0);
    const std::vector<QPoint> pontos = pontos_aleatorios(4, 19);
    pressionar(pontos);
    const Tcidades antes = cidades;

    const QString caminho = nome.startsWith('/') ? nome : pasta.filePath(nome);
    bool liberou = false;
    {
        // The guard exists only while Abrir runs; liberou() is true when the window had blocked on
        // the pipe and had to be released, which the check below treats as failure.
        const ResgateDeFila resgate(QFile::encodeName(fila).toStdString());
        ui::preparar_dialogo(caminho);
        janela->Abrir1->trigger();
        liberou = resgate.liberou();
    }
    QVERIFY2(!liberou, "a janela esperou por quem escrevesse na fila");
    // The box names the path followed by a text saying it is not a regular file.
    conferir_caixa_de_erro(QString::fromUtf8(": não é um arquivo comum"));
    QCOMPARE(cidades.numerodecidades, 4);
    QCOMPARE(cidades.x, antes.x);
    QCOMPARE(cidades.y, antes.y);
    // Four cities still give 4 + 2 = 6 grid rows.
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 6);
}

// A save that failed part-way used to leave the file it replaced cut short.
void TestComandos::salvar_com_falha_mantem_o_arquivo_anterior() {
    QTemporaryDir pasta;
    pressionar(pontos_aleatorios(30, 13));
    ui::preparar_dialogo(pasta.filePath("rota"));
    janela->Salvar1->trigger();
    const QByteArray antes = bytes_do_arquivo(pasta.filePath("rota.cty"));
    // The header alone, "numerodecidades;30" with its CR LF, is 20 bytes; the whole file is
    // checked against the 64-byte limit below.
    QVERIFY(antes.startsWith("numerodecidades;30\r\n"));

    pressionar(pontos_aleatorios(30, 17));
    {
        // A 64-byte file size limit, in force only for this save, so the 30 cities cannot all be
        // written.
        const LimiteDeArquivo limite(64);
        QVERIFY(limite.ativo());
        ui::preparar_dialogo(pasta.filePath("rota"));
        janela->Salvar1->trigger();
    }
    // The error box names the file that could not be written.
    conferir_caixa_de_erro(pasta.filePath("rota.cty"));
    QVERIFY(bytes_do_arquivo(pasta.filePath("rota.cty")) == antes);
    // The folder holds only rota.cty, so the failed save leaves no other file behind.
    QCOMPARE(conteudo_da_pasta(pasta.path()), QStringList{"rota.cty"});
    // Sixty cities: the second 30 presses were added to the first 30, and the failed save keeps
    // them.
    QCOMPARE(cidades.numerodecidades, 60);
}

void TestComandos::dialogos_cancelados_nada_mudam() {
    pressionar(std::vector<QPoint>{{100, 100}, {200, 150}});
    selecionar_linha(1);
    QCOMPARE(pixel(100, 100), azul);
    for (ui::ItemDeMenu* item : {janela->Abrir1, janela->Salvar1, janela->ExportarFiguraAtual1}) {
        // An empty answer makes the prepared dialog be cancelled.
        ui::preparar_dialogo(std::nullopt);
        item->trigger();
    }
    // All three dialogs were asked for, and each was cancelled.
    QCOMPARE(int(ui::dialogos_pedidos().size()), 3);
    QCOMPARE(cidades.numerodecidades, 2);
    // Nothing repainted: the highlight is still there.
    QCOMPARE(pixel(100, 100), azul);
    // The city that was not highlighted keeps its green dot.
    QCOMPARE(pixel(200, 150), verde);
}

void TestComandos::limpar_e_pressionar_de_novo() {
    pressionar(pontos_aleatorios(10, 3));
    janela->edt_melhor->setText("[ 1 2 1]");
    janela->Limparcidades1->trigger();

    QCOMPARE(cidades.numerodecidades, 0);
    // Eleven slots are index 0 plus the ten old cities: clearing keeps the arrays' storage.
    QCOMPARE(cidades.x.size(), std::size_t(11));  // the storage is kept
    // The label keeps only its prefix, while the best tour's text box is left as it was.
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: "));
    QCOMPARE(janela->edt_melhor->text(), QString("[ 1 2 1]"));
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 2);
    QCOMPARE(celula(0, 1), QString());
    QCOMPARE(celula(1, 1), QString());
    QCOMPARE(celula(1, 0), QString("Coord X"));
    QCOMPARE(janela->grid_mon->celulas().n(), 0);
    // The map is sampled on a 7-pixel grid to confirm every old dot was erased.
    for (int y = 9; y < 240; y += 7)
        for (int x = 160; x < 632; x += 7) QCOMPARE(pixel(x, y), preto);

    pressionar(QPoint(321, 123));
    QCOMPARE(cidades.numerodecidades, 1);
    // The next press resizes the arrays to the new count plus slot 0: 1 + 1 = 2.
    QCOMPARE(cidades.x.size(), std::size_t(2));  // cut to the new count
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 3);
    QCOMPARE(celula(0, 1), QString("1"));
    QCOMPARE(celula(1, 1), QString("321"));
    QCOMPARE(celula(2, 1), QString("123"));
    // Row 2 is now the trailing empty row, with no leftover text from the old cities.
    QCOMPARE(celula(0, 2), QString());
    QCOMPARE(celula(1, 2), QString());
}

// With no cities, clearing leaves the header blank, since only a press on the map writes it.
void TestComandos::limpar_sem_cidades() {
    janela->Limparcidades1->trigger();
    QCOMPARE(janela->grid_cidades->celulas().linhas(), 2);
    QCOMPARE(celula(0, 0), QString());
    QCOMPARE(celula(1, 0), QString());
    QCOMPARE(cidades.numerodecidades, 0);
}

void TestComandos::destaque_da_cidade() {
    const std::vector<QPoint> pontos{{100, 100}, {200, 150}, {300, 200}};
    pressionar(pontos);
    auto cores = [&] {
        std::vector<QColor> c;
        for (const QPoint& p : pontos) c.push_back(pixel(p.x(), p.y()));
        return c;
    };
    selecionar_linha(2);
    // Selecting row k paints city k blue and turns the previously highlighted city back to green.
    QCOMPARE(cores(), (std::vector<QColor>{verde, azul, verde}));
    selecionar_linha(3);
    QCOMPARE(cores(), (std::vector<QColor>{verde, verde, azul}));
    // The highlight is drawn with no outline, like the plain dots.
    QCOMPARE(janela->tela().caneta.estilo, ui::EstiloCaneta::nenhum);
    // Row 4 is the empty row after three cities: no city is highlighted, so all three dots are
    // green again.
    selecionar_linha(4);  // the empty last row
    QCOMPARE(cores(), (std::vector<QColor>{verde, verde, verde}));

    // After a clear the arrays still hold the old cities, and row 1 highlights none.
    janela->Limparcidades1->trigger();
    // After a clear the count is 0, so row 1 highlights nothing even though the arrays still hold
    // the old city 1, and the cleared map stays black.
    selecionar_linha(1);
    QCOMPARE(cores(), (std::vector<QColor>{preto, preto, preto}));
}

// Typed characters must not start Qt's keyboard search in the item views, which would jump to the
// next row whose text starts with them.
void TestComandos::caracteres_digitados_nao_movem_as_grades_data() {
    QTest::addColumn<bool>("distancias");
    QTest::addColumn<QString>("digitado");
    // Each text starts a cell of another row in the current column: x of cities 6, 4 and 2,
    // or the distances from city 1 to cities 2 and 3.
    QTest::newRow("cidades, 7") << false << "7";
    QTest::newRow("cidades, 47") << false << "47";
    QTest::newRow("cidades, 10") << false << "10";
    QTest::newRow("distancias, 5") << true << "5";
    QTest::newRow("distancias, 1") << true << "1";
}

void TestComandos::caracteres_digitados_nao_movem_as_grades() {
    QFETCH(bool, distancias);
    QFETCH(QString, digitado);
    // Cities 1 and 2 are 3 and 4 pixels apart, so their distance is 5; city 3 lies 100 pixels to
    // the right of city 1.
    const std::vector<QPoint> pontos{{100, 100}, {103, 104}, {200, 100}, {470, 180}, {560, 60}, {75, 200}};
    pressionar(pontos);
    // A press never computes distances, so the table is computed here and the distance grid filled
    // before it is used.
    calcular_distancias();
    janela->preencher_grid_distancias();
    janela->tabeladedistancias->trigger();
    ui::Grade* grade = distancias ? static_cast<ui::Grade*>(janela->grid_mon) : janela->grid_cidades;
    if (distancias) {
        // Cell (0, 1) holds 5 from the 3-4-5 triangle between cities 1 and 2, and cell (0, 2)
        // holds 100 for cities 1 and 3.
        QCOMPARE(janela->grid_mon->celulas().celula(0, 1), QString("5"));
        QCOMPARE(janela->grid_mon->celulas().celula(0, 2), QString("100"));
        // Clicking cell (0, 0) makes it current, so any keyboard search would start from there.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, 0)).center());
    } else {
        selecionar_linha(1);
    }
    // Focus on the grid, so the typed keys reach it and not another widget.
    grade->setFocus(Qt::TabFocusReason);
    const QModelIndex atual = grade->currentIndex();
    const QModelIndexList selecionadas = grade->selectionModel()->selectedIndexes();
    const QImage mapa = janela->superficie()->imagem().copy();

    QTest::keyClicks(grade, digitado);
    QCOMPARE(grade->currentIndex(), atual);
    QCOMPARE(grade->selectionModel()->selectedIndexes(), selecionadas);
    QVERIFY(janela->superficie()->imagem() == mapa);

    // The arrow keys still move the selection, and in the city table highlight the city.
    QTest::keyClick(grade, Qt::Key_Down);
    // The Down arrow still moves one row, here from city 1 to city 2.
    QCOMPARE(grade->currentIndex().row(), atual.row() + 1);
    if (!distancias) {
        // Cities 1 and 2 overlap: the sides that lie apart.
        QCOMPARE(pixel(pontos[0].x() - 3, pontos[0].y() - 3), verde);
        QCOMPARE(pixel(pontos[1].x() + 3, pontos[1].y() + 3), azul);
    }
}
