// The cities, the best tour and its arrowheads, read back from the surface's pixels.

#include <QLineEdit>
#include <QtTest/QtTest>
#include <cmath>
#include <limits>

#include "model/tours.h"
#include "test_main_window.h"
#include "ui/trilvano_main.h"

namespace {

// The map's background, the city dots and the tour line, each compared exactly against surface
// pixels.
const QColor preto(0, 0, 0), verde(0, 128, 0), vermelho(255, 0, 0);

// Scans the whole image, not just the map, for a pixel of exactly pure red.
bool tem_vermelho(const QImage& imagem) {
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (QColor(imagem.pixel(x, y)) == vermelho) return true;
    return false;
}

}  // namespace

void TestJanela::ponto_da_cidade() {
    definir_cidades({{100, 100}, {300, 150}});
    janela->colocar_cidades(cidades, false);
    // A disc centred on the city, reaching 5 pixels each way.
    for (const QPoint& c : {QPoint(100, 100), QPoint(300, 150)}) {
        QCOMPARE(pixel(c.x(), c.y()), verde);
        for (const QPoint& d : {QPoint(5, 0), QPoint(-5, 0), QPoint(0, 5), QPoint(0, -5)}) {
            QCOMPARE(pixel(c.x() + d.x(), c.y() + d.y()), verde);
            // d*6/5 steps one pixel past the rim: 5 becomes 6 and -5 becomes -6, so (106, 100)
            // must be black while (105, 100) is green.
            QCOMPARE(pixel(c.x() + d.x() * 6 / 5, c.y() + d.y() * 6 / 5), preto);
        }
        // The diagonal (5, 5) lies about 7.07 away, outside the radius, which tells a disc from a
        // square.
        QCOMPARE(pixel(c.x() + 5, c.y() + 5), preto);
    }
    // The pen and brush the dots leave behind are checked too, because later drawing starts from
    // them.
    const ui::Tela& tela = janela->tela();
    QCOMPARE(tela.caneta.largura, 1);
    QCOMPARE(tela.caneta.cor, verde);
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::copia);
    QCOMPARE(tela.pincel.cor, verde);

    // Erasing redraws the same dots in black, so the whole map is black again.
    janela->colocar_cidades(cidades, true);
    QVERIFY(mapa_preto());
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::preto);
    QCOMPARE(tela.caneta.cor, preto);
    QCOMPARE(tela.pincel.cor, preto);

    // Without an outline (a map press leaves the pen clear) the dot covers the same disc.
    janela->tela().caneta.estilo = ui::EstiloCaneta::nenhum;
    janela->colocar_cidades(cidades, false);
    QCOMPARE(pixel(105, 100), verde);
    QCOMPARE(pixel(100, 95), verde);
    QCOMPARE(pixel(106, 100), preto);
}

void TestJanela::sem_cidades_nada_muda() {
    ui::Tela& tela = janela->tela();
    tela.caneta.largura = 7;
    tela.caneta.cor = QColor(1, 2, 3);
    tela.pincel.cor = QColor(4, 5, 6);
    tela.caneta.modo = ui::ModoCaneta::mescla;
    const QImage antes = janela->superficie()->imagem().copy();

    // The fresh set from init holds no coordinates, and the call leaves the pen and brush exactly
    // as they were set above.
    janela->colocar_cidades(cidades, false);  // no city ever placed
    QCOMPARE(tela.caneta.largura, 7);
    QCOMPARE(tela.caneta.cor, QColor(1, 2, 3));
    QCOMPARE(tela.pincel.cor, QColor(4, 5, 6));
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::mescla);

    definir_cidades({{100, 100}});
    cidades.numerodecidades = 0;  // cleared: the arrays stay
    // With the arrays present but the count at zero, the pen is still prepared in green, yet no
    // dot is drawn, so the image equals the earlier copy.
    janela->colocar_cidades(cidades, false);
    QCOMPARE(tela.caneta.largura, 1);
    QCOMPARE(tela.caneta.cor, verde);
    QCOMPARE(janela->superficie()->imagem(), antes);
}

void TestJanela::linha_vermelha_e_textos_da_rota() {
    definir_cidades({{100, 100}, {300, 100}, {300, 200}});
    // Position 0 is not part of the tour: positions 1 to 3 give cities 3, 1 and 2, and the text
    // repeats the first city to close the loop.
    melhorindividuo = {0, 3, 1, 2};
    melhorfitness = 87.25;
    janela->tracar_rota(melhorindividuo, false);

    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: 87,25"));
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 3 1 2 3]"));
    // A 2-pixel red line on each edge; the dots under the lines stay green beside them.
    QCOMPARE(pixel(200, 100), vermelho);
    // The 2-pixel line from (100, 100) to (300, 100) covers rows 99 and 100 but not row 102.
    QCOMPARE(pixel(200, 99), vermelho);
    QCOMPARE(pixel(200, 102), preto);
    // (300, 150) and (200, 150) are the midpoints of the edges from city 2 to city 3 and from city
    // 3 to city 1.
    QCOMPARE(pixel(300, 150), vermelho);
    QCOMPARE(pixel(200, 150), vermelho);
    // Four pixels below city 1: inside its dot but off the line.
    QCOMPARE(pixel(100, 104), verde);
    // The closing edge, from city 2 back to city 3, ends in its arrowhead too: tip at
    // (300, 195), base from (298, 185) to (302, 185), wider than the line.
    QCOMPARE(pixel(302, 185), vermelho);
    QCOMPARE(pixel(298, 185), vermelho);
    const ui::Tela& tela = janela->tela();
    QCOMPARE(tela.caneta.largura, 2);
    QCOMPARE(tela.caneta.cor, vermelho);
    QCOMPARE(tela.caneta.estilo, ui::EstiloCaneta::solido);
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::copia);
    QCOMPARE(tela.pincel.cor, vermelho);

    melhorfitness = 1.0 / 3.0;
    janela->tracar_rota(melhorindividuo, true);
    // One third shows 15 significant digits, with the comma separator set in init.
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: 0,333333333333333"));
    QCOMPARE(tela.caneta.cor, preto);
    QCOMPARE(tela.caneta.modo, ui::ModoCaneta::copia);
    QCOMPARE(tela.pincel.cor, preto);
    QVERIFY(mapa_preto());
}

// Each head has its tip 5 pixels short of the destination and its base 15 short, 2 pixels to each
// side of the line. In the 3-4-5 row the edge is 50 long with direction (0.6, -0.8), so the tip is
// (130-3, 160+4) = (127, 164) and the base centre is (121, 172). The corners lie near (122.6,
// 173.2) and (119.4, 170.8), listed as (123, 173) and (119, 171).
void TestJanela::pontas_de_seta_data() {
    QTest::addColumn<QPoint>("de");
    QTest::addColumn<QPoint>("para");
    QTest::addColumn<QPolygon>("vertices");
    QTest::newRow("para a direita") << QPoint(100, 100) << QPoint(200, 100)
                                    << QPolygon({{195, 100}, {185, 98}, {185, 102}});
    QTest::newRow("para a esquerda") << QPoint(200, 100) << QPoint(100, 100)
                                     << QPolygon({{105, 100}, {115, 98}, {115, 102}});
    QTest::newRow("para baixo") << QPoint(100, 100) << QPoint(100, 200)
                                << QPolygon({{100, 195}, {98, 185}, {102, 185}});
    QTest::newRow("diagonal 3-4-5") << QPoint(100, 200) << QPoint(130, 160)
                                    << QPolygon({{127, 164}, {123, 173}, {119, 171}});
    // The length here is exactly 10; the base centre (97, 96) falls behind the start (100, 100),
    // yet a head is still made.
    QTest::newRow("exatamente 10") << QPoint(100, 100) << QPoint(106, 108)
                                   << QPolygon({{103, 104}, {99, 95}, {95, 97}});
}

void TestJanela::pontas_de_seta() {
    QFETCH(QPoint, de);
    QFETCH(QPoint, para);
    QFETCH(QPolygon, vertices);
    // ponta_de_seta is checked on its own first; then the same head is checked as fazer_seta draws
    // it between cities 1 and 2.
    const auto calculados = ponta_de_seta(de.x(), de.y(), para.x(), para.y());
    QVERIFY(calculados.has_value());
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(QPoint(int((*calculados)[k].x), int((*calculados)[k].y)), vertices[k]);
    }

    // Drawn with the pen and brush the tour leaves: every vertex is red, and the pixels
    // a little beyond each vertex, away from the triangle's centre, are not.
    definir_cidades({de, para});
    ui::Tela& tela = janela->tela();
    tela.caneta = {2, vermelho, ui::EstiloCaneta::solido, ui::ModoCaneta::copia};
    tela.pincel.cor = vermelho;
    janela->fazer_seta(cidades, 1, 2);
    // The centroid gives each vertex an outward direction.
    const QPointF centro = QPointF(vertices[0] + vertices[1] + vertices[2]) / 3.0;
    for (const QPoint& v : vertices) {
        QCOMPARE(pixel(v.x(), v.y()), vermelho);
        const QPointF d = QPointF(v) - centro;
        // A step of 2.5 pixels outward from the vertex, rounded to a pixel, must land on black.
        const QPointF fora = QPointF(v) + d * (2.5 / std::hypot(d.x(), d.y()));
        QCOMPARE(pixel(int(std::lround(fora.x())), int(std::lround(fora.y()))), preto);
    }
    // Nothing drawn outside the triangle's box grown by the pen.
    const QRect caixa = vertices.boundingRect().adjusted(-1, -1, 1, 1);
    // The length label sits on the map and is left out of the check, as in mapa_preto.
    const QRect rotulo = janela->label_menor_distancia->limites();
    const QImage& imagem = janela->superficie()->imagem();
    for (int y = 9; y < 240; ++y)
        for (int x = 9; x < 632; ++x)
            if (!caixa.contains(x, y) && !rotulo.contains(x, y))
                QVERIFY2(QColor(imagem.pixel(x, y)) == preto, qPrintable(QString("%1,%2").arg(x).arg(y)));
}

void TestJanela::sem_ponta_de_seta_data() {
    QTest::addColumn<QPoint>("de");
    QTest::addColumn<QPoint>("para");
    // (7, 7) is about 9.9 long, just under the 10 of the last arrowhead row, so no head is made.
    QTest::newRow("9,9 pixels") << QPoint(100, 100) << QPoint(107, 107);
    QTest::newRow("mesmo lugar") << QPoint(100, 100) << QPoint(100, 100);
    // A zero in any coordinate of either end also gives no head, whatever the length.
    QTest::newRow("x de origem 0") << QPoint(0, 100) << QPoint(100, 100);
    QTest::newRow("y de origem 0") << QPoint(100, 0) << QPoint(100, 100);
    QTest::newRow("x de destino 0") << QPoint(100, 100) << QPoint(0, 150);
    QTest::newRow("y de destino 0") << QPoint(100, 100) << QPoint(200, 0);
}

void TestJanela::sem_ponta_de_seta() {
    QFETCH(QPoint, de);
    QFETCH(QPoint, para);
    QVERIFY(!ponta_de_seta(de.x(), de.y(), para.x(), para.y()).has_value());
    definir_cidades({de, para});
    janela->tela().caneta = {2, vermelho, ui::EstiloCaneta::solido, ui::ModoCaneta::copia};
    janela->tela().pincel.cor = vermelho;
    const QImage antes = janela->superficie()->imagem().copy();
    janela->fazer_seta(cidades, 1, 2);
    // When no head is computed, fazer_seta draws nothing at all.
    QCOMPARE(janela->superficie()->imagem(), antes);
}

void TestJanela::apagar_e_desenhar_deixa_a_mesma_figura() {
    definir_cidades({{200, 60}, {400, 70}, {600, 200}, {300, 220}, {100, 180}, {350, 130}});
    melhorindividuo = {0, 1, 2, 3, 6, 4, 5};
    melhorfitness = 1234.5;
    janela->tracar_rota(melhorindividuo, false);
    const QImage desenhada = janela->superficie()->imagem().copy();
    // The first drawing must contain red, so the comparison below cannot pass between two empty
    // maps.
    QVERIFY(tem_vermelho(desenhada));

    janela->tracar_rota(melhorindividuo, true);
    QVERIFY(mapa_preto());
    janela->tracar_rota(melhorindividuo, false);
    // Erasing and then redrawing must reproduce the first drawing pixel for pixel, so erasing
    // leaves nothing that changes a later redraw.
    QCOMPARE(janela->superficie()->imagem(), desenhada);
    // Dots green beside the lines, the tour red over them.
    QCOMPARE(pixel(203, 57), verde);
    QCOMPARE(pixel(603, 203), verde);
    QCOMPARE(pixel(200, 60), vermelho);
}

void TestJanela::rota_vazia_so_desenha_os_pontos() {
    definir_cidades({{100, 100}, {300, 100}});
    janela->label_menor_distancia->definir_texto(QStringLiteral("antes"));
    janela->edt_melhor->setText(QStringLiteral("antes"));
    // An empty tour still draws the dots but no line, touches neither text, and leaves the 1-pixel
    // pen used for the dots.
    janela->tracar_rota(Tindividuo{}, false);
    QCOMPARE(pixel(100, 100), verde);
    QCOMPARE(pixel(200, 100), preto);
    QCOMPARE(janela->label_menor_distancia->texto(), QStringLiteral("antes"));
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("antes"));
    QCOMPARE(janela->tela().caneta.largura, 1);
}

void TestJanela::rota_do_reset() {
    definir_cidades({{100, 100}, {300, 100}, {200, 200}});
    // Every position holds city 0, whose slot in the arrays is (0, 0), so each edge joins a point
    // to itself and nothing red appears.
    melhorindividuo = {0, 0, 0, 0};
    melhorfitness = -1;
    janela->tracar_rota(melhorindividuo, false);
    // -1 and 0 are printed without a decimal part.
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: -1"));
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 0 0 0 0]"));
    QCOMPARE(pixel(200, 200), verde);
    QVERIFY(!tem_vermelho(janela->superficie()->imagem()));

    melhorfitness = 0;
    janela->tracar_rota(melhorindividuo, false);
    QCOMPARE(janela->label_menor_distancia->texto(), QString::fromUtf8("Menor Distância: 0"));
}

void TestJanela::rota_que_nao_corresponde_as_cidades() {
    // City numbers the coordinate arrays do not hold break the chain: only the edges
    // between existing cities are drawn, and the text shows the tour as it is.
    definir_cidades({{100, 100}, {300, 100}, {200, 200}});
    melhorindividuo = {0, 1, 2, 9};
    janela->tracar_rota(melhorindividuo, false);
    // The edges from 2 to 9 and from 9 to 1 are skipped. City 3 is in no edge, so (250, 150) and
    // (150, 150), the midpoints of 2-3 and 3-1, stay black.
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 1 2 9 1]"));
    QCOMPARE(pixel(200, 100), vermelho);
    QCOMPARE(pixel(250, 150), preto);
    QCOMPARE(pixel(150, 150), preto);

    // A tour shorter than the cities: the positions it has.
    mainform->repintar_mapa();
    melhorindividuo = {0, 3, 1};
    janela->tracar_rota(melhorindividuo, false);
    // Only positions 1 and 2 exist: the edge from 3 to 1 and the closing edge back cover (150,
    // 150), and no edge joins 1 to 2.
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 3 1 3]"));
    QCOMPARE(pixel(150, 150), vermelho);
    QCOMPARE(pixel(200, 100), preto);

    melhorindividuo = {0, -4, std::numeric_limits<std::int32_t>::max(), 2};
    janela->tracar_rota(melhorindividuo, false);
    // Numbers outside the city range, negative or huge, are printed unchanged, and the closing
    // entry repeats the first.
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ -4 2147483647 2 -4]"));

    melhorindividuo = {0};
    janela->tracar_rota(melhorindividuo, false);
    // With no positions at all, the text is just the brackets.
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ ]"));

    // Cities cleared after a reset: no dot, the closing edge from position 0.
    mainform->repintar_mapa();
    cidades.numerodecidades = 0;
    melhorindividuo = {0, 2, 1, 3};
    janela->tracar_rota(melhorindividuo, false);
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 2 2]"));
    QVERIFY(mapa_preto());
}

void TestJanela::coordenadas_enormes_nao_quebram_o_desenho() {
    const std::int32_t maior = std::numeric_limits<std::int32_t>::max(),
                       menor = std::numeric_limits<std::int32_t>::min();
    // Coordinates at the int32 limits: the edges from 1 to 2 and from 4 to 1 run far off the map
    // but must still show where they cross it.
    definir_cidades({{100, 100}, {menor, 100}, {maior, menor}, {100, maior}});
    melhorindividuo = {0, 1, 2, 3, 4};
    janela->tracar_rota(melhorindividuo, false);
    QCOMPARE(janela->edt_melhor->text(), QStringLiteral("[ 1 2 3 4 1]"));
    // The edges toward far cities are drawn where they cross the map.
    QCOMPARE(pixel(50, 100), vermelho);
    QCOMPARE(pixel(100, 200), vermelho);
    // A pixel of the dot that lies off both lines, so city 1's dot is still drawn.
    QCOMPARE(pixel(103, 97), verde);
}
