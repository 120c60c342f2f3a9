// The quick ways the canvas draws a run's figures, held equal to the plain ones: the dots
// copied from a mould against Qt's own ellipse at every position of the surface, the
// arrowheads of every direction against the polygon drawn afresh, and the tour shown on
// the window before tracar_rota returns.

#include <QBackingStore>
#include <QtTest/QtTest>

#include "model/cities.h"
#include "model/tours.h"
#include "test_commands.h"
#include "ui/trilvano_main.h"

namespace {

const QColor preto(0, 0, 0), vermelho(255, 0, 0), azul(0, 0, 255);

// The block of the image around a point, as it stands.
QImage bloco(const QImage& imagem, QPoint centro, int raio) {
    return imagem.copy(centro.x() - raio, centro.y() - raio, 2 * raio + 1, 2 * raio + 1);
}

void apagar_bloco(QImage& imagem, QPoint centro, int raio) {
    for (int y = centro.y() - raio; y <= centro.y() + raio; ++y) {
        QRgb* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        std::fill(linha + centro.x() - raio, linha + centro.x() + raio + 1, 0xff000000u);
    }
}

}  // namespace

void TestComandos::ponto_do_molde_igual_ao_do_qt_data() {
    QTest::addColumn<bool>("caneta_solida");
    QTest::addColumn<int>("largura");
    QTest::newRow("sem contorno (pressao no mapa, destaque)") << false << 1;
    QTest::newRow("contorno de um pixel (cidades)") << true << 1;
    QTest::newRow("contorno de dois pixels") << true << 2;
}

void TestComandos::ponto_do_molde_igual_ao_do_qt() {
    QFETCH(bool, caneta_solida);
    QFETCH(int, largura);
    ui::Superficie& superficie = *janela->superficie();
    QImage& imagem = superficie.imagem();
    imagem.fill(preto);
    ui::Tela& tela = janela->tela();
    tela.caneta = {largura, vermelho, caneta_solida ? ui::EstiloCaneta::solido : ui::EstiloCaneta::nenhum,
                   ui::ModoCaneta::copia};
    tela.pincel = {azul, ui::EstiloPincel::solido};
    const ui::Superficie::Lote lote(superficie);  // one update at the end, not one per dot

    // Copy mode takes the mould; merge mode has Qt paint the ellipse. On black, merge mode
    // leaves blue where only the fill lies and red (or red over blue) where the outline
    // does, which copy mode paints red.
    const int raio = 10;
    int diferentes = 0;
    for (int y = raio; y + raio < imagem.height() && diferentes < 5; ++y) {
        for (int x = raio; x + raio < imagem.width(); ++x) {
            const QPoint c(x, y);
            tela.caneta.modo = ui::ModoCaneta::copia;
            tela.elipse(x - 5, y - 5, x + 5, y + 5);
            const QImage copiado = bloco(imagem, c, raio);
            apagar_bloco(imagem, c, raio);
            tela.caneta.modo = ui::ModoCaneta::mescla;
            tela.elipse(x - 5, y - 5, x + 5, y + 5);
            QImage pintado = bloco(imagem, c, raio);
            apagar_bloco(imagem, c, raio);
            for (int py = 0; py < pintado.height(); ++py) {
                QRgb* linha = reinterpret_cast<QRgb*>(pintado.scanLine(py));
                for (int px = 0; px < pintado.width(); ++px) {
                    if (qRed(linha[px]) != 0) linha[px] = vermelho.rgb();
                }
            }
            if (copiado != pintado) {
                qWarning("o ponto em %d,%d difere", x, y);
                ++diferentes;
            }
        }
    }
    QCOMPARE(diferentes, 0);
}

void TestComandos::pontas_de_seta_em_toda_direcao() {
    // Arrowheads on edges toward two places, from every start within 40 pixels: drawn by
    // fazer_seta in copy mode (the remembered vertices and the mould), and drawn afresh
    // from ponta_de_seta in merge mode (Qt's fill under the wide outline).
    QImage& imagem = janela->superficie()->imagem();
    imagem.fill(preto);
    ui::Tela& tela = janela->tela();
    const ui::Superficie::Lote lote(*janela->superficie());
    int diferentes = 0, desenhadas = 0;
    for (const QPoint& alvo : {QPoint(300, 120), QPoint(57, 203)}) {
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                Tcidades aresta;
                aresta.numerodecidades = 2;
                aresta.x = {0, alvo.x() + dx, alvo.x()};
                aresta.y = {0, alvo.y() + dy, alvo.y()};
                const auto vertices = ponta_de_seta(aresta.x[1], aresta.y[1], aresta.x[2], aresta.y[2]);
                tela.caneta = {2, vermelho, ui::EstiloCaneta::solido, ui::ModoCaneta::copia};
                tela.pincel = {vermelho, ui::EstiloPincel::solido};
                janela->fazer_seta(aresta, 1, 2);
                const QImage lembrada = bloco(imagem, alvo, 20);
                apagar_bloco(imagem, alvo, 20);
                if (!vertices) {
                    if (lembrada != bloco(imagem, alvo, 20)) ++diferentes;  // nothing drawn
                    continue;
                }
                ++desenhadas;
                tela.caneta.modo = ui::ModoCaneta::mescla;
                tela.poligono(vertices->data(), 3);
                const QImage desenhada = bloco(imagem, alvo, 20);
                apagar_bloco(imagem, alvo, 20);
                if (lembrada != desenhada) {
                    qWarning("a ponta de %d,%d a %d,%d difere", aresta.x[1], aresta.y[1], alvo.x(), alvo.y());
                    ++diferentes;
                }
            }
        }
    }
    QVERIFY(desenhadas > 12000);
    QCOMPARE(diferentes, 0);
}

void TestComandos::rota_mostrada_antes_de_tracar_rota_voltar() {
    pressionar(std::vector<QPoint>{{100, 100}, {400, 100}, {400, 200}});
    QCoreApplication::processEvents();
    melhorindividuo = {0, 1, 2, 3};
    melhorfitness = 12;
    QBackingStore* loja = janela->backingStore();
    QVERIFY(loja != nullptr && loja->paintDevice()->devType() == QInternal::Image);
    const QImage& mostrada = *static_cast<QImage*>(loja->paintDevice());
    const QPoint origem = janela->superficie()->mapTo(janela, QPoint(0, 0)) * mostrada.devicePixelRatio();
    const QPoint meio = origem + QPoint(250, 100);

    // No message is handled in between: what the window shows was repainted at once.
    janela->tracar_rota(melhorindividuo, false);
    QCOMPARE(mostrada.pixelColor(meio), vermelho);
    janela->tracar_rota(melhorindividuo, true);
    QCOMPARE(mostrada.pixelColor(meio), preto);
}
