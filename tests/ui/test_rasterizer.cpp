// The rasteriser's wide lines against their definition: a pixel is covered when its centre
// lies strictly within half the pen's width of the segment. The reference decides that in
// exact integer arithmetic for lines between whole-pixel points, in every direction of a
// fan, so it holds whichever division path the build takes (the sanitizer build takes the
// plain one, the others the SSE2 one where the processor has it).

#include <QtTest/QtTest>
#include <cmath>
#include <cstdint>

#include "ui/rasterizer.h"

namespace {

// Whether the centre of pixel (px, py) lies strictly within largura / 2 of the segment
// from (x0, y0) to (x1, y1). Coordinates are doubled, so the centres are whole numbers.
bool coberto(int px, int py, int x0, int y0, int x1, int y1, int largura) {
    const std::int64_t cx = 2 * px + 1, cy = 2 * py + 1;
    const std::int64_t ax = cx - 2 * x0, ay = cy - 2 * y0;
    const std::int64_t dx = 2 * (x1 - x0), dy = 2 * (y1 - y0);
    const std::int64_t l2 = dx * dx + dy * dy;
    const std::int64_t w2 = std::int64_t(largura) * largura;
    const std::int64_t produto = ax * dx + ay * dy;
    if (produto <= 0) return ax * ax + ay * ay < w2;
    if (produto >= l2) {
        const std::int64_t bx = cx - 2 * x1, by = cy - 2 * y1;
        return bx * bx + by * by < w2;
    }
    const std::int64_t vetorial = ax * dy - ay * dx;
    return vetorial * vetorial < w2 * l2;
}

constexpr QRgb fundo = 0xff102030u;

}  // namespace

class TestRasterizador : public QObject {
    Q_OBJECT

private slots:
    void linha_horizontal_de_dois_pixels();
    void leque_de_linhas_data();
    void leque_de_linhas();
};

// Rows 9 and 10 have their centres half a pixel from the line; each round end adds the
// pixel before the first and after the last column.
void TestRasterizador::linha_horizontal_de_dois_pixels() {
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(fundo);
    const QRect tocado = ui::rasterizar_linha(imagem, QLineF(10, 10, 20, 10), 1.0, 0xffff0000u, ui::ModoCaneta::copia);
    QCOMPARE(tocado, QRect(QPoint(9, 9), QPoint(20, 10)));
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const bool dentro = y >= 9 && y <= 10 && x >= 9 && x <= 20;
            QCOMPARE(imagem.pixel(x, y), dentro ? 0xffff0000u : fundo);
        }
    }
}

void TestRasterizador::leque_de_linhas_data() {
    QTest::addColumn<int>("largura");
    QTest::addColumn<ui::ModoCaneta>("modo");
    QTest::addColumn<QRgb>("cor");
    QTest::addColumn<QRgb>("esperada");  // a covered pixel over the background
    QTest::newRow("2 pixels, copia") << 2 << ui::ModoCaneta::copia << QRgb(0x00ff0000u) << QRgb(0xffff0000u);
    QTest::newRow("2 pixels, preto") << 2 << ui::ModoCaneta::preto << QRgb(0xffff0000u) << QRgb(0xff000000u);
    QTest::newRow("10 pixels, mescla") << 10 << ui::ModoCaneta::mescla << QRgb(0xff000080u) << QRgb(0xff1020b0u);
    QTest::newRow("10 pixels, copia") << 10 << ui::ModoCaneta::copia << QRgb(0xff0000ffu) << QRgb(0xff0000ffu);
    QTest::newRow("3 pixels, copia") << 3 << ui::ModoCaneta::copia << QRgb(0xff00ff00u) << QRgb(0xff00ff00u);
}

// Lines from one centre to whole-pixel points all around it, one at a time on a fresh
// image: every pixel of the image and the box returned as touched.
void TestRasterizador::leque_de_linhas() {
    QFETCH(int, largura);
    QFETCH(ui::ModoCaneta, modo);
    QFETCH(QRgb, cor);
    QFETCH(QRgb, esperada);
    QImage imagem(160, 160, QImage::Format_RGB32);
    const int x0 = 80, y0 = 80;
    int diferentes = 0;
    for (int passo = 0; passo < 360; passo += 3) {
        const double angulo = passo * 3.14159265358979323846 / 180.0;
        const int x1 = x0 + int(std::lround(60.0 * std::cos(angulo)));
        const int y1 = y0 + int(std::lround(53.0 * std::sin(angulo)));
        imagem.fill(fundo);
        const QRect tocado = ui::rasterizar_linha(imagem, QLineF(x0, y0, x1, y1), largura / 2.0, cor, modo);
        QRect cobertos;
        for (int y = 0; y < imagem.height(); ++y) {
            for (int x = 0; x < imagem.width(); ++x) {
                const bool dentro = coberto(x, y, x0, y0, x1, y1, largura);
                if (dentro) cobertos |= QRect(x, y, 1, 1);
                if (imagem.pixel(x, y) != (dentro ? esperada : fundo)) {
                    if (++diferentes <= 5) qWarning("linha até %d,%d: pixel %d,%d", x1, y1, x, y);
                }
            }
        }
        QCOMPARE(tocado, cobertos);
    }
    QCOMPARE(diferentes, 0);
}

QTEST_APPLESS_MAIN(TestRasterizador)
#include "test_rasterizer.moc"
