// The About box on real widgets: its components and texts, its size, the pixels of its
// panel's bevels and of its product name, and how it is shown, hidden and reopened.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/about.h"
#include "ui/appearance.h"

namespace {

// A style that draws every frame its own way, as desktop styles do: one line in the
// palette's Mid colour.
class EstiloDeMolduraPropria : public QProxyStyle {
public:
    // Wraps Fusion, so every control other than the shaped frame keeps Fusion's drawing.
    EstiloDeMolduraPropria() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* pintor,
                     const QWidget* widget) const override {
        // CE_ShapedFrame is where QFrame asks the style for its frame. Drawing one Mid line and
        // returning here drops any bevel, so the panel test passes only if the bevels do not come
        // from the style.
        if (elemento == CE_ShapedFrame) {
            pintor->setPen(opcao->palette.color(QPalette::Mid));
            // adjusted(0, 0, -1, -1) keeps the outline inside the widget: a 249x161 rect is drawn
            // from (0,0) to (248,160).
            pintor->drawRect(opcao->rect.adjusted(0, 0, -1, -1));
            return;
        }
        QProxyStyle::drawControl(elemento, opcao, pintor, widget);
    }
};

// Rows of `imagem` holding any pixel other than `fundo`, as [first, last] bands.
std::vector<std::pair<int, int>> faixas_com_tinta(const QImage& imagem, QRgb fundo) {
    std::vector<std::pair<int, int>> faixas;
    for (int y = 0; y < imagem.height(); ++y) {
        bool tinta = false;
        for (int x = 0; x < imagem.width() && !tinta; ++x)
            tinta = (imagem.pixel(x, y) & 0xFFFFFF) != (fundo & 0xFFFFFF);
        if (!tinta) continue;
        // A row right after the last band extends it, and a gap starts a new band: ink on rows 3,
        // 4, 5 and 9 gives [3,5] and [9,9].
        if (!faixas.empty() && faixas.back().second == y - 1) {
            faixas.back().second = y;
        } else {
            faixas.push_back({y, y});
        }
    }
    return faixas;
}

int caixas_abertas() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Counts only visible About boxes among the top-level widgets, so a second box made by
        // mostrar would show up as 2.
        if (qobject_cast<TAboutBox*>(w) != nullptr && w->isVisible()) ++n;
    }
    return n;
}

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh, hidden box in the global AboutBox, which TAboutBox::mostrar works
    // on, as uma_so_caixa checks.
    void init() { AboutBox = new TAboutBox; }
    void cleanup() {
        delete AboutBox;
        // delete does not reset the global by itself, so the box's destruction must null it.
        // criada_ao_mostrar_sem_a_partida relies on this.
        QCOMPARE(AboutBox, nullptr);
    }

    void componentes_com_nomes_textos_e_lugares() {
        TAboutBox* caixa = AboutBox;
        QCOMPARE(caixa->windowTitle(), QString("About"));
        QCOMPARE(caixa->size(), QSize(269, 217));
        // Equal minimum and maximum sizes mean the box cannot be resized.
        QCOMPARE(caixa->minimumSize(), caixa->maximumSize());

        QCOMPARE(caixa->findChild<QFrame*>("Panel1"), caixa->Panel1);
        QCOMPARE(caixa->Panel1->parentWidget(), caixa);
        QCOMPARE(caixa->Panel1->geometry(), QRect(10, 10, 249, 161));
        QCOMPARE(caixa->Panel1->focusPolicy(), Qt::NoFocus);

        QCOMPARE(caixa->findChild<QLabel*>("ProgramIcon"), caixa->ProgramIcon);
        QCOMPARE(caixa->ProgramIcon->parentWidget(), caixa->Panel1);
        QCOMPARE(caixa->ProgramIcon->geometry(), QRect(8, 8, 65, 57));
        QCOMPARE(caixa->ProgramIcon->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // A 32x32 pixmap sits in the larger 65x57 label, held to its top-left corner.
        QCOMPARE(caixa->ProgramIcon->pixmap().size(), QSize(32, 32));

        QCOMPARE(caixa->findChild<QLabel*>("ProductName"), caixa->ProductName);
        QCOMPARE(caixa->ProductName->parentWidget(), caixa->Panel1);
        QCOMPARE(caixa->ProductName->text(),
                 QString("Programa do trilvano Dorvesa\n\nAlgoritmos genéticos\nColônia de Formigas"));
        QCOMPARE(caixa->ProductName->geometry(), QRect(88, 16, 145, 57));
        QVERIFY(caixa->ProductName->wordWrap());
        QVERIFY(caixa->ProductName->alignment() & Qt::AlignHCenter);

        QCOMPARE(caixa->findChild<QLabel*>("Label1"), caixa->Label1);
        QCOMPARE(caixa->Label1->parentWidget(), caixa->Panel1);
        // Only non-empty: the exact text is not pinned here, but its place and width are.
        QVERIFY(!caixa->Label1->text().isEmpty());
        QCOMPARE(caixa->Label1->pos(), QPoint(72, 112));
        QCOMPARE(caixa->Label1->width(), 120);
        QVERIFY(caixa->Label1->wordWrap());
        QVERIFY(caixa->Label1->alignment() & Qt::AlignHCenter);

        QCOMPARE(caixa->findChild<QPushButton*>("OKButton"), caixa->OKButton);
        QCOMPARE(caixa->OKButton->parentWidget(), caixa);
        QCOMPARE(caixa->OKButton->text(), QString("OK"));
        QCOMPARE(caixa->OKButton->geometry(), QRect(97, 182, 75, 25));
        QVERIFY(caixa->OKButton->isDefault());

        // The family follows ui::fonte_da_janela, but the size is fixed at 11 pixels.
        QCOMPARE(caixa->font().family(), ui::fonte_da_janela().family());
        QCOMPARE(caixa->font().pixelSize(), 11);
    }

    // The panel's two bevels, pixel by pixel along its four edges, in whatever style the
    // application or the panel has.
    void painel_com_chanfro_rebaixado_por_fora_e_elevado_por_dentro_data() {
        // The bevels must come out the same under Fusion, under Windows and under a style whose
        // frames have no bevel at all.
        QTest::addColumn<QString>("estilo");
        QTest::newRow("Fusion") << "Fusion";
        QTest::newRow("Windows") << "Windows";
        QTest::newRow("estilo que desenha molduras a seu modo") << "proprio";
    }
    void painel_com_chanfro_rebaixado_por_fora_e_elevado_por_dentro() {
        QFETCH(QString, estilo);
        const std::unique_ptr<QStyle> o_estilo(estilo == "proprio" ? new EstiloDeMolduraPropria
                                                                   : QStyleFactory::create(estilo));
        QVERIFY(o_estilo != nullptr);
        // The style is set on the panel only. It is reset right after the grab, before o_estilo
        // deletes it at the end of the test, since setStyle does not take ownership.
        AboutBox->Panel1->setStyle(o_estilo.get());
        const QImage imagem = AboutBox->Panel1->grab().toImage();
        AboutBox->Panel1->setStyle(nullptr);
        const QPalette paleta = AboutBox->Panel1->palette();
        const QRgb escura = paleta.color(QPalette::Dark).rgb(), clara = paleta.color(QPalette::Light).rgb();
        const QRgb fundo = AboutBox->palette().color(QPalette::Button).rgb();
        // Dark, Light and the button background must all differ, or the pixel checks below could
        // not tell the bevels apart.
        QVERIFY(escura != clara && escura != fundo && clara != fundo);
        const int w = imagem.width(), h = imagem.height();
        QCOMPARE(QSize(w, h), QSize(249, 161));
        // Forces full alpha so grabbed pixels compare with the opaque rgb() values.
        auto cor = [&](int x, int y) { return imagem.pixel(x, y) | 0xFF000000; };
        for (int x = 0; x < w; ++x) {
            // The outer bevel is sunken: dark on top and left, light on bottom and right, with the
            // top-right corner light. The inner bevel is raised. For w = 249, row 0 is dark at x
            // 0..247 and light at 248, and row 1 is light at x 1..246 and dark at 247.
            QCOMPARE(cor(x, 0), x <= w - 2 ? escura : clara);
            QCOMPARE(cor(x, h - 1), clara);
            if (x == 0 || x == w - 1) continue;
            QCOMPARE(cor(x, 1), x <= w - 3 ? clara : escura);
            QCOMPARE(cor(x, h - 2), escura);
        }
        for (int y = 0; y < h; ++y) {
            QCOMPARE(cor(0, y), y <= h - 2 ? escura : clara);
            QCOMPARE(cor(w - 1, y), clara);
            if (y == 0 || y == h - 1) continue;
            QCOMPARE(cor(1, y), y <= h - 3 ? clara : escura);
            QCOMPARE(cor(w - 2, y), escura);
        }
        // Just inside both bevels, at (2,2) and (246,158), the panel shows the box's Button
        // colour.
        QCOMPARE(cor(2, 2), fundo);
        QCOMPARE(cor(w - 3, h - 3), fundo);
    }

    // The product name stays whole on the label's first line: the first band of ink is
    // as wide as the whole name, and the empty line follows it.
    void nome_do_produto_inteiro_na_primeira_linha() {
        QLabel* rotulo = AboutBox->ProductName;
        const QImage imagem = rotulo->grab().toImage();
        const QRgb fundo = AboutBox->palette().color(QPalette::Button).rgb();
        const auto faixas = faixas_com_tinta(imagem, fundo);
        // At least two bands: the name's line, then the text below the blank line made by "\n\n".
        QVERIFY(faixas.size() >= 2);
        const QFontMetrics metricas(rotulo->font());
        const int altura_da_linha = metricas.lineSpacing();
        // Ending within one line spacing means the name took a single line. A gap over half a line
        // spacing stands for the blank line after it.
        QVERIFY(faixas[0].second < altura_da_linha);
        QVERIFY2(faixas[1].first - faixas[0].second > altura_da_linha / 2, "no empty line after the first");

        int esquerda = imagem.width(), direita = -1;
        // Scans only the first band for its leftmost and rightmost ink.
        for (int y = faixas[0].first; y <= faixas[0].second; ++y)
            for (int x = 0; x < imagem.width(); ++x)
                if ((imagem.pixel(x, y) & 0xFFFFFF) != (fundo & 0xFFFFFF)) {
                    esquerda = std::min(esquerda, x);
                    direita = std::max(direita, x);
                }
        const int do_nome = metricas.tightBoundingRect(QStringLiteral("Programa do trilvano Dorvesa")).width();
        // The ink may be at most 2 px narrower than the name's tight bounding box in the label's
        // font. A name broken over two lines would leave the first band far narrower.
        QVERIFY2(direita - esquerda + 1 >= do_nome - 2,
                 qPrintable(QString("ink %1 px, name %2 px").arg(direita - esquerda + 1).arg(do_nome)));
        QVERIFY(esquerda > 0 && direita < imagem.width() - 1);  // whole, not cut at the edges
    }

    // Both labels are tall enough for all of their wrapped text in the box's font, and
    // they stay inside the panel without covering each other.
    void rotulos_mostram_todo_o_texto() {
        for (QLabel* rotulo : {AboutBox->ProductName, AboutBox->Label1}) {
            // heightForWidth is the height the wrapped text needs at the label's own width, so any
            // shorter label would clip lines.
            QVERIFY2(rotulo->height() >= rotulo->heightForWidth(rotulo->width()), qPrintable(rotulo->objectName()));
            QVERIFY(AboutBox->Panel1->rect().contains(rotulo->geometry()));
        }
        QVERIFY(!AboutBox->ProductName->geometry().intersects(AboutBox->Label1->geometry()));
    }

    void moldura_fixa_de_dialogo() {
        const Qt::WindowFlags f = AboutBox->windowFlags();
        // A fixed dialog frame: a close button only, and not modal, so other windows still take
        // input.
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(f & Qt::WindowContextHelpButtonHint));
        QVERIFY(!AboutBox->isModal());
    }

    void icone_de_16_cores_com_rota_vermelha() {
        const QImage imagem = ui::icone_do_programa().toImage();
        QCOMPARE(imagem.size(), QSize(32, 32));
        QSet<QRgb> cores;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) cores.insert(imagem.pixel(x, y) & 0xFFFFFF);
        // At most 16 distinct RGB colours, one of them pure red.
        QVERIFY(cores.size() <= 16);
        QVERIFY(cores.contains(qRgb(255, 0, 0) & 0xFFFFFF));
    }

    void oculta_no_inicio_mostrada_ao_centro() {
        QVERIFY(!AboutBox->isVisible());
        TAboutBox::mostrar();
        QVERIFY(AboutBox->isVisible());
        // The frame's centre, title bar included, is compared with the centre of the screen's
        // available area, allowing 2 px of Manhattan distance for rounding.
        const QPoint centro_da_tela = AboutBox->screen()->availableGeometry().center();
        const QPoint diferenca = AboutBox->frameGeometry().center() - centro_da_tela;
        QVERIFY2(diferenca.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(diferenca.x()).arg(diferenca.y())));
    }

    void modos_de_fechar_e_reabrir_no_mesmo_lugar_data() {
        QTest::addColumn<QString>("modo");
        QTest::newRow("botao OK") << "ok";
        QTest::newRow("Enter") << "return";
        QTest::newRow("Enter do teclado numerico") << "enter";
        QTest::newRow("caixa de fechar") << "close";
    }
    void modos_de_fechar_e_reabrir_no_mesmo_lugar() {
        QFETCH(QString, modo);
        TAboutBox::mostrar();
        // The box is moved after it is shown, so the check below proves mostrar reuses the last
        // place instead of centring again.
        AboutBox->move(40, 50);
        const QPoint lugar = AboutBox->pos();
        // Each way of closing only hides the box. Return and keypad Enter go to the box itself,
        // whose OK button is the default.
        if (modo == "ok") QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        if (modo == "return") QTest::keyClick(AboutBox, Qt::Key_Return);
        if (modo == "enter") QTest::keyClick(AboutBox, Qt::Key_Enter, Qt::KeypadModifier);
        if (modo == "close") AboutBox->close();
        QVERIFY(!AboutBox->isVisible());
        TAboutBox::mostrar();
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(AboutBox->pos(), lugar);
    }

    void escape_nao_fecha() {
        TAboutBox::mostrar();
        // Escape is delivered to the box, yet it stays visible, unlike the Enter keys above.
        QTest::keyClick(AboutBox, Qt::Key_Escape);
        QVERIFY(AboutBox->isVisible());
    }

    void uma_so_caixa() {
        TAboutBox* primeira = AboutBox;
        TAboutBox::mostrar();
        // A second mostrar reuses the same object instead of building another box.
        TAboutBox::mostrar();
        QCOMPARE(AboutBox, primeira);
        QCOMPARE(caixas_abertas(), 1);
    }

    void criada_ao_mostrar_sem_a_partida() {
        // Deleting the box nulls the global (see cleanup), so mostrar must build a new one.
        // cleanup then deletes that one.
        delete AboutBox;
        TAboutBox::mostrar();
        QVERIFY(AboutBox != nullptr);
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(caixas_abertas(), 1);
    }

    // Closing the main window must end the program although the About box is open.
    void caixa_aberta_nao_impede_o_fim_do_programa() {
        QWidget principal;
        principal.show();
        TAboutBox::mostrar();
        // exec must return 0 once the main window closes. If the open About box kept the loop
        // alive, the 5-second timer would end it with 1 and fail the comparison.
        QTimer::singleShot(0, &principal, &QWidget::close);
        QTimer limite;
        limite.setSingleShot(true);
        connect(&limite, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        limite.start(5000);
        QCOMPARE(QApplication::exec(), 0);
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs each private slot, with init and
// cleanup around it.
QTEST_MAIN(TestAbout)

#include "test_about.moc"
