// The pheromone view: shades of blue merged into the map.

#include <QtTest/QtTest>
#include <cmath>

#include "model/tours.h"
#include "test_main_window.h"
#include "ui/trilvano_main.h"

namespace {

const QColor preto(0, 0, 0), verde(0, 128, 0), vermelho(255, 0, 0);

QColor azul(int nivel) { return QColor(0, 0, nivel); }

// A table for n cities with `fora` off the diagonal and 0 on it.
Tferomonio tabela(int n, double fora) {
    Tferomonio t;
    t.redimensionar(n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) t[i][j] = i == j ? 0.0 : fora;
    return t;
}

}  // namespace

void TestJanela::setcolorrgb_limita_e_arredonda_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("fora dos limites") << -0.5 << 2.0 << 0.5 << QColor(0, 255, 128);
    QTest::newRow("limites") << 0.0 << 1.0 << 0.25 << QColor(0, 255, 64);
    QTest::newRow("nao e numero") << std::nan("") << 0.5 << 1.0 << QColor(0, 128, 255);
}

void TestJanela::setcolorrgb_limita_e_arredonda() {
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(QColor, cor);
    janela->setcolorrgb(r, g, b);
    QCOMPARE(janela->tela().pincel.cor, cor);
    QCOMPARE(janela->tela().caneta.cor, cor);
}

void TestJanela::feromonio_apos_reset_em_azul_255() {
    definir_cidades({{100, 100}, {300, 100}});
    feromonio = tabela(2, 1.0);
    janela->exibir_feromonio(feromonio);
    // A 10-pixel line at full blue.
    QCOMPARE(pixel(200, 100), azul(255));
    QCOMPARE(pixel(200, 95), azul(255));
    QCOMPARE(pixel(200, 104), azul(255));
    QCOMPARE(pixel(200, 93), preto);
    QCOMPARE(pixel(200, 106), preto);
    const ui::Tela& tela = janela->tela();
    QCOMPARE(tela.caneta.largura, 10);
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::mescla);
    QCOMPARE(tela.caneta.estilo, ui::EstiloCaneta::solido);
}

void TestJanela::metade_do_maximo_em_azul_128() {
    definir_cidades({{100, 100}, {500, 100}, {100, 220}});
    feromonio = tabela(3, 0.001);
    feromonio[1][2] = 1.0;
    feromonio[1][3] = 0.5;
    feromonio[2][1] = 100.0;  // the lower triangle is not read
    janela->exibir_feromonio(feromonio);
    QCOMPARE(pixel(300, 100), azul(255));
    QCOMPARE(pixel(100, 160), azul(128));
    // Below 1/510 of the largest: level 0, which leaves the map as it was.
    QCOMPARE(pixel(300, 160), preto);
}

void TestJanela::cruzamento_mescla_128_com_64() {
    definir_cidades({{200, 50}, {200, 200}, {100, 125}, {300, 125}, {500, 50}, {600, 200}});
    feromonio = tabela(6, 0.0001);
    feromonio[5][6] = 1.0;
    feromonio[1][2] = 0.5;
    feromonio[3][4] = 0.25;
    janela->colocar_cidades(cidades, false);
    janela->exibir_feromonio(feromonio);
    QCOMPARE(pixel(200, 125), azul(192));  // 128 OR 64
    QCOMPARE(pixel(200, 80), azul(128));
    QCOMPARE(pixel(150, 125), azul(64));
    // Over a green dot the line merges with it.
    QCOMPARE(pixel(100, 125), QColor(0, 128, 64));
}

void TestJanela::tabela_vazia_nao_desenha_nada() {
    definir_cidades({{30, 25}, {300, 100}});
    janela->colocar_cidades(cidades, false);  // a dot under the length label
    ui::Tela& tela = janela->tela();
    tela.caneta.largura = 3;
    tela.caneta.modo = ui::ModoCaneta::preto;
    const QImage antes = janela->superficie()->imagem().copy();
    janela->exibir_feromonio(Tferomonio{});
    QCOMPARE(janela->superficie()->imagem(), antes);
    QCOMPARE(tela.caneta.largura, 3);
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::preto);
}

void TestJanela::rotulo_repintado_e_caneta_preparada() {
    const QRect area = janela->label_menor_distancia->limites();
    const QImage rotulo = janela->superficie()->imagem().copy(area);
    definir_cidades({{30, 25}});
    janela->colocar_cidades(cidades, false);
    QVERIFY(janela->superficie()->imagem().copy(area) != rotulo);
    feromonio = tabela(1, 1.0);
    janela->exibir_feromonio(feromonio);
    // The label's repaint wiped the dot beneath it; a single city has no pair to draw.
    QCOMPARE(janela->superficie()->imagem().copy(area), rotulo);
    QCOMPARE(janela->tela().caneta.largura, 10);
    QCOMPARE(janela->tela().caneta.modo, ui::ModoCaneta::mescla);
}

void TestJanela::tabela_menor_que_as_cidades() {
    // The table of an earlier reset covers cities 1 and 2 only.
    definir_cidades({{100, 100}, {300, 100}, {300, 200}, {100, 200}});
    feromonio = tabela(2, 1.0);
    janela->exibir_feromonio(feromonio);
    QCOMPARE(pixel(200, 100), azul(255));
    QCOMPARE(pixel(300, 150), preto);
    QCOMPARE(pixel(200, 150), preto);

    // Cities cleared: no pair at all.
    mainform->repintar_mapa();
    cidades.numerodecidades = 0;
    feromonio = tabela(4, 1.0);
    janela->exibir_feromonio(feromonio);
    QVERIFY(mapa_preto());
}

void TestJanela::sem_feromonio_positivo_nada_desenhado() {
    definir_cidades({{100, 100}, {300, 100}, {200, 200}});
    feromonio = tabela(3, 0.0);
    feromonio[1][3] = -2.0;
    janela->exibir_feromonio(feromonio);
    QVERIFY(mapa_preto());
    QCOMPARE(janela->tela().caneta.modo, ui::ModoCaneta::mescla);
}

void TestJanela::menu_feromonios() {
    // Before any ant-colony reset: the flag flips and the cities are drawn.
    definir_cidades({{100, 125}, {300, 125}, {200, 200}});
    janela->Feromnios1->trigger();
    QVERIFY(exib_feromonio);
    QCOMPARE(pixel(300, 125), verde);
    QCOMPARE(janela->tela().caneta.largura, 1);
    janela->Feromnios1->trigger();
    QVERIFY(!exib_feromonio);

    // With a table and a best tour: the lines, then the cities and the tour on top.
    feromonio = tabela(3, 1.0);
    melhorindividuo = {0, 1, 2, 3};
    melhorfitness = 500;
    janela->Feromnios1->trigger();
    QVERIFY(exib_feromonio);
    QCOMPARE(pixel(98, 122), verde);       // the dot plain green again, over the line's end
    QCOMPARE(pixel(200, 125), vermelho);   // the tour over the pheromone line
    QCOMPARE(pixel(200, 128), azul(255));  // the line beside the tour
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: 500"));
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 1 2 3 1]"));
}
