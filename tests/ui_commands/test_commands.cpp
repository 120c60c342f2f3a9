/*
 * Per-test setup and teardown for the window-command tests, plus helpers that drive the main
 * window with simulated clicks and field edits and read back its canvas pixels, city table cells
 * and recorded message boxes. init resets every global the window reads, sends message boxes into
 * `caixas` instead of showing them, and builds a fresh window. cleanup destroys the window and
 * fails the test if any box is still recorded. uma_caixa and conferir_caixa_de_erro consume the
 * recorded boxes, so a test must take each box it expects before cleanup runs.
 */
#include "test_commands.h"

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/random.h"
#include "tests/support/random_cities.h"
#include "ui/about.h"
#include "ui/dialogs.h"
#include "ui/tictoc.h"
#include "ui/trilvano_main.h"

void TestComandos::init() {
    cidades = Tcidades{};
    distancias = Tdistancias{};
    populacao = Tpopulacao{};
    fitness.clear();
    ordem.clear();
    iniordem.clear();
    melhorindividuo.clear();
    melhorfitness = 0;
    feromonio = Tferomonio{};
    rodando = cancelar = exib_feromonio = false;
    tempo = 0;
    algoritmo.reset();
    rt::definir_separador_decimal(',');
    tictoc::usar_relogio(nullptr);
    caixas.clear();
    // Registered before the window is constructed, so boxes raised while the window is being built
    // are recorded too.
    ui::registrar_caixas(&caixas);
    ui::esquecer_dialogos();
    janela = new Tmainform;
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela));
    rt::RandSeed = 20240611u;  // after the creation handler's seed from the clock
}

void TestComandos::cleanup() {
    delete janela;
    janela = nullptr;
    delete AboutBox;
    tictoc::usar_relogio(nullptr);
    ui::esquecer_dialogos();
    ui::registrar_caixas(nullptr);
    // A box still recorded here was never claimed by the test; its text becomes the failure
    // message.
    QVERIFY2(caixas.empty(), caixas.empty() ? "" : qPrintable(caixas.front().texto));
}

void TestComandos::pressionar(QPoint ponto, Qt::MouseButton botao) {
    QTest::mouseClick(janela->superficie(), botao, {}, ponto);
}

void TestComandos::pressionar(const std::vector<QPoint>& pontos) {
    for (const QPoint& p : pontos) pressionar(p);
}

std::vector<QPoint> TestComandos::pontos_aleatorios(int quantas, unsigned semente) {
    std::vector<QPoint> pontos;
    for (const apoio::Ponto& p : apoio::pontos_aleatorios(quantas, semente, apoio::Area{40, 619, 50, 229}, true)) {
        pontos.emplace_back(p.x, p.y);
    }
    return pontos;
}

void TestComandos::definir_campos(const char* geracoes, const char* populacao_) {
    janela->edt_numgeracoes->setText(QString::fromLatin1(geracoes));
    janela->edt_tampopulacao->setText(QString::fromLatin1(populacao_));
}

void TestComandos::clicar(QPushButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

void TestComandos::rodar_e_exportar(const QString& caminho, unsigned semente) {
    pressionar(pontos_aleatorios(5, semente));
    definir_campos("20", "10");
    clicar(janela->btn_rodar);
    ui::preparar_dialogo(caminho);
    janela->ExportarFiguraAtual1->trigger();
}

void TestComandos::conferir_caixa_de_erro(const QString& trecho) {
    const ui::CaixaRegistrada caixa = uma_caixa();
    QCOMPARE(caixa.titulo, QString("Trilvano Dorvesa"));
    QCOMPARE(caixa.icone, ui::Icone::parada);
    QVERIFY2(caixa.texto.contains(trecho), qPrintable(caixa.texto));
}

QByteArray TestComandos::bytes_do_arquivo(const QString& caminho) {
    QFile f(caminho);
    // A missing or unreadable file gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TestComandos::conteudo_da_pasta(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void TestComandos::selecionar_linha(int linha) {
    ui::GradeDeTexto* grade = janela->grid_cidades;
    // `linha` is 1-based, so row 1 is model row 0. The cell is scrolled into view first, because a
    // cell off screen has no usable visual rect to click.
    const QModelIndex indice = grade->model()->index(linha - 1, 1);
    grade->scrollTo(indice);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
}

QColor TestComandos::pixel(int x, int y) const { return QColor(janela->superficie()->imagem().pixel(x, y)); }

int TestComandos::contar(const QImage& imagem, const QColor& cor) {
    int n = 0;
    // Only the top-left 641 by 249 region is scanned; pixels beyond it in a larger image are not
    // counted.
    const int altura = std::min(imagem.height(), 249), largura = std::min(imagem.width(), 641);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            if ((imagem.pixel(x, y) & 0xffffffu) == (cor.rgb() & 0xffffffu)) ++n;
    return n;
}

int TestComandos::contar(const QColor& cor) const { return contar(janela->superficie()->imagem(), cor); }

bool TestComandos::rota_desenhada() const {
    const int n = cidades.numerodecidades;
    // Tours are indexed from 1 with entry 0 unused, so n cities need n+1 entries. Fewer than two
    // cities have no edge to check.
    if (int(melhorindividuo.size()) < n + 1 || n < 2) return false;
    const QImage& imagem = janela->superficie()->imagem();
    for (int k = 1; k <= n; ++k) {
        // The last edge closes the tour back to the first city: for n=3 the edges checked are 1-2,
        // 2-3 and 3-1.
        const int a = melhorindividuo[std::size_t(k)], b = melhorindividuo[std::size_t(k == n ? 1 : k + 1)];
        const int mx = (cidades.x[std::size_t(a)] + cidades.x[std::size_t(b)]) / 2;
        const int my = (cidades.y[std::size_t(a)] + cidades.y[std::size_t(b)]) / 2;
        bool achou = false;
        // The 3x3 neighbourhood absorbs the truncation of the integer midpoint and the line's
        // rasterisation.
        for (int dy = -1; dy <= 1 && !achou; ++dy)
            for (int dx = -1; dx <= 1 && !achou; ++dx)
                achou = QColor(imagem.pixel(mx + dx, my + dy)) == ui::cor_vermelha;
        if (!achou) return false;
    }
    return true;
}

QString TestComandos::celula(int coluna, int linha) const {
    return janela->grid_cidades->celulas().celula(coluna, linha);
}

int TestComandos::laco_da_aplicacao() {
    QTimer guarda;
    guarda.setSingleShot(true);
    // Exit code 3 marks the one-minute guard firing, which tells a hung loop apart from one the
    // code under test ended.
    QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    guarda.start(60000);
    return QApplication::exec();
}

ui::CaixaRegistrada TestComandos::uma_caixa() {
    if (caixas.size() != 1) {
        // qFail records the failure but returns here. The list is still cleared so cleanup does
        // not fail again over the same boxes, and an empty box is returned.
        QTest::qFail(qPrintable(QString("esperada uma caixa, vieram %1").arg(caixas.size())), __FILE__, __LINE__);
        caixas.clear();
        return {};
    }
    const ui::CaixaRegistrada caixa = caixas.front();
    caixas.clear();
    return caixa;
}

QTEST_MAIN(TestComandos)
