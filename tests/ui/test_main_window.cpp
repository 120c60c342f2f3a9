/*
 * Fixture and helpers behind every TestJanela test. init clears the shared globals, sets the
 * decimal separator, starts capturing message boxes and shows a fresh window. cleanup deletes the
 * window and fails if the global mainform pointer was not cleared or if a captured box is left
 * over. The helpers read pixels straight from the window's drawing surface.
 */
#include "test_main_window.h"

#include <QtTest/QtTest>

#include "model/tours.h"
#include "runtime/conversions.h"
#include "ui/trilvano_main.h"

void TestJanela::init() {
    cidades = Tcidades{};
    distancias = Tdistancias{};
    melhorindividuo.clear();
    melhorfitness = 0;
    feromonio = Tferomonio{};
    rodando = cancelar = exib_feromonio = false;
    // Every expected number text in these tests, such as 87,25, uses this comma.
    rt::definir_separador_decimal(',');
    caixas.clear();
    ui::registrar_caixas(&caixas);
    janela = new Tmainform;
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela));
}

void TestJanela::cleanup() {
    delete janela;
    janela = nullptr;
    QVERIFY(mainform == nullptr);
    ui::registrar_caixas(nullptr);
    QVERIFY2(caixas.empty(), caixas.empty() ? "" : qPrintable(caixas.front().texto));
}

QColor TestJanela::pixel(int x, int y) const { return QColor(janela->superficie()->imagem().pixel(x, y)); }

bool TestJanela::mapa_preto() const {
    const QImage& imagem = janela->superficie()->imagem();
    const QRect rotulo = janela->label_menor_distancia->limites();
    for (int y = 9; y < 240; ++y) {
        for (int x = 9; x < 632; ++x) {
            if (rotulo.contains(x, y)) continue;
            // Only the RGB bits are compared, so the alpha byte never makes a black pixel count as
            // drawn.
            if ((imagem.pixel(x, y) & 0xffffffu) != 0) return false;
        }
    }
    return true;
}

void TestJanela::definir_cidades(const std::vector<QPoint>& pontos) {
    cidades.numerodecidades = std::int32_t(pontos.size());
    // Index 0 stays at 0: two points give arrays of size 3, with the cities at 1 and 2.
    cidades.x.assign(pontos.size() + 1, 0);
    cidades.y.assign(pontos.size() + 1, 0);
    for (std::size_t k = 0; k < pontos.size(); ++k) {
        cidades.x[k + 1] = pontos[k].x();
        cidades.y[k + 1] = pontos[k].y();
    }
}

QTEST_MAIN(TestJanela)
