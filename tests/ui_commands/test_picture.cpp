// The map picture: export to a bitmap file, copy to the clipboard, the redraw of the best
// tour, and the About box.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <optional>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/safe_file.h"
#include "test_commands.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/write_targets.h"
#include "ui/about.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

const QColor preto(0, 0, 0), verde(0, 128, 0), vermelho(255, 0, 0), azul(0, 0, 255);

// Pixels with any blue in them: the pheromone lines and a highlighted city.
int com_azul(const QImage& imagem) {
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qBlue(imagem.pixel(x, y)) != 0) ++n;
    return n;
}

QImage quadro_do_mapa(Tmainform* janela) {
    return janela->superficie()->imagem().copy(0, 0, 641, 249).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void TestComandos::exportar_bmp_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("extensao bmp") << "mapa.bmp";
    QTest::newRow("outra extensao") << "mapa.png";
    QTest::newRow("sem extensao") << "mapa";
}

void TestComandos::exportar_bmp() {
    QFETCH(QString, nome);
    QTemporaryDir pasta;
    janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(7, 41));
    definir_campos("6", "10");
    clicar(janela->btn_rodar);
    // The pheromone view and a highlighted city on the map, neither of which belongs in
    // the picture.
    janela->Feromnios1->trigger();
    selecionar_linha(3);
    QVERIFY(com_azul(quadro_do_mapa(janela)) > 0);

    const QString caminho = pasta.filePath(nome);
    ui::preparar_dialogo(caminho);
    janela->ExportarFiguraAtual1->trigger();
    QCOMPARE(int(ui::dialogos_pedidos().size()), 1);
    QCOMPARE(ui::dialogos_pedidos()[0].qual, ui::Dialogo::SavePictureDialog);
    QCOMPARE(ui::dialogos_pedidos()[0].pasta_inicial, QDir::currentPath());

    QImageReader leitor(caminho);
    QCOMPARE(leitor.format(), QByteArray("bmp"));
    const QImage lida = leitor.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(lida.size(), QSize(641, 249));
    // The frame: black outline, green border, black map, the tour in red.
    QCOMPARE(lida.pixelColor(0, 0), preto);
    QCOMPARE(lida.pixelColor(640, 248), preto);
    QCOMPARE(lida.pixelColor(2, 2), verde);
    QCOMPARE(lida.pixelColor(638, 246), verde);
    QCOMPARE(lida.pixelColor(7, 120), verde);
    QCOMPARE(lida.pixelColor(8, 120), preto);
    QVERIFY(contar(lida, vermelho) > 0);
    QCOMPARE(com_azul(lida), 0);
    // What the map shows after the command, pixel for pixel.
    QCOMPARE(lida, quadro_do_mapa(janela));
    QVERIFY(rota_desenhada());
    QCOMPARE(janela->image_bmp_export->figura.size(), QSize(641, 249));
    QVERIFY(!janela->image_bmp_export->visivel());
}

void TestComandos::exportar_de_novo_substitui() {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("mapa.bmp");
    rodar_e_exportar(caminho, 43);
    QVERIFY(contar(QImage(caminho), vermelho) > 0);

    janela->Limparcidades1->trigger();  // no city: the tour has nothing to be drawn on
    ui::preparar_dialogo(caminho);
    janela->ExportarFiguraAtual1->trigger();
    const QImage segunda(caminho);
    QCOMPARE(segunda.size(), QSize(641, 249));
    QCOMPARE(contar(segunda, vermelho), 0);
    QVERIFY(caixas.empty());
}

void TestComandos::exportar_antes_de_qualquer_execucao() {
    QTemporaryDir pasta;
    const std::vector<QPoint> pontos{{100, 100}, {300, 200}};
    pressionar(pontos);
    ui::preparar_dialogo(pasta.filePath("mapa.bmp"));
    janela->ExportarFiguraAtual1->trigger();
    const QImage lida = QImage(pasta.filePath("mapa.bmp")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(lida.size(), QSize(641, 249));
    for (const QPoint& p : pontos) QCOMPARE(lida.pixelColor(p), verde);
    QCOMPARE(contar(lida, vermelho), 0);
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância:"));
}

void TestComandos::exportar_para_arquivo_impossivel() {
    QTemporaryDir pasta;
    pressionar(pontos_aleatorios(5, 47));
    definir_campos("20", "10");
    clicar(janela->btn_rodar);
    selecionar_linha(2);
    const QString caminho = pasta.filePath("nao/existe/mapa.bmp");
    ui::preparar_dialogo(caminho);
    janela->ExportarFiguraAtual1->trigger();

    conferir_caixa_de_erro(caminho);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!QFile::exists(caminho));
    // The map shows the freshly drawn tour, the highlight gone.
    QVERIFY(rota_desenhada());
    QCOMPARE(com_azul(quadro_do_mapa(janela)), 0);
}

void TestComandos::exportar_com_falha_mantem_a_figura_anterior_data() {
    QTest::addColumn<int>("limite");  // bytes any file may reach during the second export; -1: no limit
    QTest::addColumn<int>("falha");   // an rt::FalhaDeGravacao made to happen
    const int nenhuma = int(rt::FalhaDeGravacao::nenhuma);
    QTest::newRow("nenhum byte") << 0 << nenhuma;
    QTest::newRow("no meio da figura") << 4096 << nenhuma;
    QTest::newRow("quase toda a figura") << 400000 << nenhuma;
    QTest::newRow("sincronizacao que falha") << -1 << int(rt::FalhaDeGravacao::sincronizar);
    QTest::newRow("fechamento que falha") << -1 << int(rt::FalhaDeGravacao::fechar);
}

// An export that failed part-way used to leave the picture it replaced cut short.
void TestComandos::exportar_com_falha_mantem_a_figura_anterior() {
    QFETCH(int, limite);
    QFETCH(int, falha);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("mapa.bmp");
    rodar_e_exportar(caminho, 67);
    const QByteArray antes = bytes_do_arquivo(caminho);
    QVERIFY(antes.size() > 400000);

    janela->Limparcidades1->trigger();  // a different picture
    {
        std::optional<LimiteDeArquivo> limite_de_arquivo;
        if (limite >= 0) {
            limite_de_arquivo.emplace(rlim_t(limite));
            QVERIFY(limite_de_arquivo->ativo());
        }
        const rt::FalhaDeGravacaoSimulada simulada{rt::FalhaDeGravacao(falha)};
        ui::preparar_dialogo(caminho);
        janela->ExportarFiguraAtual1->trigger();
    }
    conferir_caixa_de_erro(caminho);
    QVERIFY(bytes_do_arquivo(caminho) == antes);
    QCOMPARE(conteudo_da_pasta(pasta.path()), QStringList{"mapa.bmp"});
}

void TestComandos::exportar_por_ligacao_substitui_o_alvo() {
    // A link to a picture in another folder: the picture is replaced, keeping its
    // permission bits, and the link stays.
    QTemporaryDir pasta;
    QVERIFY(QDir(pasta.path()).mkpath("a") && QDir(pasta.path()).mkpath("b"));
    const QString alvo = pasta.filePath("b/mapa.bmp"), ligacao = pasta.filePath("a/mapa.bmp");
    QFile velho(alvo);
    QVERIFY(velho.open(QIODevice::WriteOnly));
    velho.write("figura antiga");
    velho.close();
    QCOMPARE(::chmod(QFile::encodeName(alvo).constData(), 0640), 0);
    QCOMPARE(::symlink("../b/mapa.bmp", QFile::encodeName(ligacao).constData()), 0);

    pressionar(pontos_aleatorios(4, 71));
    ui::preparar_dialogo(ligacao);
    janela->ExportarFiguraAtual1->trigger();

    QCOMPARE(QFileInfo(ligacao).symLinkTarget(), QFileInfo(alvo).absoluteFilePath());
    QCOMPARE(QImage(alvo).size(), QSize(641, 249));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(alvo).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(conteudo_da_pasta(pasta.filePath("a")), QStringList{"mapa.bmp"});
    QCOMPARE(conteudo_da_pasta(pasta.filePath("b")), QStringList{"mapa.bmp"});
}

void TestComandos::exportar_para_cada_alvo_data() {
    QTest::addColumn<int>("caso");  // a row of alvos::tabela()
    const std::vector<alvos::Alvo> tabela = alvos::tabela();
    for (std::size_t k = 0; k < tabela.size(); ++k) QTest::newRow(tabela[k].nome) << int(k);
}

// The picture used to go through a writer that checked no target: a pipe, a device or a
// link to one became a regular file, a read-only file was replaced, another owner's file
// became the writer's own.
void TestComandos::exportar_para_cada_alvo() {
    QFETCH(int, caso);
    pressionar(pontos_aleatorios(4, 73));
    bool pulado = false;
    const std::string falhas = alvos::conferir(
        alvos::tabela()[std::size_t(caso)], ".bmp", "BM",
        [&](const std::string& nome) {
            ui::preparar_dialogo(QFile::decodeName(nome.c_str()));
            janela->ExportarFiguraAtual1->trigger();
            std::string texto;
            for (const ui::CaixaRegistrada& caixa : caixas) texto += caixa.texto.toStdString();
            caixas.clear();
            return texto;
        },
        pulado);
    if (pulado) QSKIP("o alvo não pode ser feito aqui (root?)");
    QVERIFY2(falhas.empty(), falhas.c_str());
}

void TestComandos::copiar_figura() {
    janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(6, 53));
    definir_campos("5", "10");
    clicar(janela->btn_rodar);
    janela->Feromnios1->trigger();
    QGuiApplication::clipboard()->clear();

    janela->Copiarfigura1->trigger();
    const QImage copiada = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copiada.size(), QSize(641, 249));
    QCOMPARE(copiada.pixelColor(2, 2), verde);
    QCOMPARE(com_azul(copiada), 0);
    QVERIFY(contar(copiada, vermelho) > 0);
    QCOMPARE(copiada, quadro_do_mapa(janela));
}

void TestComandos::retracar_apaga_o_feromonio() {
    janela->set_colonia_de_formigas->trigger();
    const std::vector<QPoint> pontos = pontos_aleatorios(6, 59);
    pressionar(pontos);
    definir_campos("5", "10");
    clicar(janela->btn_rodar);
    janela->Feromnios1->trigger();
    QVERIFY(exib_feromonio);
    QVERIFY(com_azul(quadro_do_mapa(janela)) > 0);

    janela->Retraarmelhorrota1->trigger();
    QCOMPARE(com_azul(quadro_do_mapa(janela)), 0);
    QVERIFY(rota_desenhada());
    QVERIFY(exib_feromonio);  // the redraw leaves the switch alone
}

void TestComandos::desenho_com_cidades_de_outro_reset() {
    // A best tour and a pheromone table from a reset of six cities, drawn after the cities
    // changed: more cities, then fewer than the tour names.
    janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(6, 61));
    definir_campos("3", "10");
    clicar(janela->btn_rodar);
    pressionar(std::vector<QPoint>{{120, 220}, {520, 60}});
    janela->Retraarmelhorrota1->trigger();
    janela->Feromnios1->trigger();
    QCOMPARE(pixel(120, 220), verde);
    // The tour's first edge, between two of the six cities, is drawn.
    const std::size_t a = std::size_t(melhorindividuo[1]), b = std::size_t(melhorindividuo[2]);
    const QPoint meio((cidades.x[a] + cidades.x[b]) / 2, (cidades.y[a] + cidades.y[b]) / 2);
    int vermelhos = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) vermelhos += pixel(meio.x() + dx, meio.y() + dy) == vermelho;
    QVERIFY(vermelhos > 0);

    janela->Limparcidades1->trigger();
    pressionar(std::vector<QPoint>{{200, 100}, {300, 180}});
    janela->Feromnios1->trigger();
    janela->Retraarmelhorrota1->trigger();
    ui::preparar_dialogo(std::nullopt);
    janela->ExportarFiguraAtual1->trigger();
    // Positions 1..N of the tour for the current N = 2.
    QCOMPARE(janela->edt_melhor->text(), QString("[ %1 %2 %1]").arg(melhorindividuo[1]).arg(melhorindividuo[2]));
    QCOMPARE(pixel(200, 100), verde);
    QCOMPARE(pixel(300, 180), verde);
    QVERIFY(caixas.empty());
}

void TestComandos::sobre() {
    janela->Sobre1->trigger();
    QVERIFY(AboutBox != nullptr);
    QVERIFY(AboutBox->isVisible());
    TAboutBox* caixa = AboutBox;
    QTest::mouseClick(caixa->OKButton, Qt::LeftButton);
    QVERIFY(!caixa->isVisible());

    janela->Sobre1->trigger();
    QCOMPARE(AboutBox, caixa);  // the same box every time
    QVERIFY(caixa->isVisible());
    QTest::keyClick(caixa, Qt::Key_Return);
    QVERIFY(!caixa->isVisible());
    // The main window goes on working with the box open.
    janela->Sobre1->trigger();
    pressionar(QPoint(200, 200));
    QCOMPARE(cidades.numerodecidades, 1);
}
