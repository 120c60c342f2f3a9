// The window's components, menu, sizes, tables and button lock.

#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "model/tours.h"
#include "runtime/errors.h"
#include "test_main_window.h"
#include "ui/trilvano_main.h"

namespace {

// Tells componentes_do_projeto how to check each row. Shapes and the image compare their bounds.
// The two kinds of label compare text and font-measured size. janela rows are real child widgets
// found by object name.
enum class Tipo { forma, rotulo, rotulo_a_direita, imagem, janela };

// Painted components are not widgets, so findChild cannot reach them. This is a linear search by
// name that returns the first match, or null when none matches.
const ui::ComponenteGrafico* desenhado(Tmainform* janela, const QString& nome) {
    for (const auto& c : janela->superficie()->componentes()) {
        if (c->nome() == nome) return c.get();
    }
    return nullptr;
}

// Only line edits and push buttons report text. Every other widget gives an empty string, which is
// why the rows for grids and the progress bar expect "".
QString texto_de(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<const QPushButton*>(w)) return b->text();
    return {};
}

// The object names of a menu's entries, submenus by their menu's name.
QStringList nomes(const QList<QAction*>& acoes) {
    QStringList lista;
    // A submenu entry is named after its menu, matching the names that menu() passes to
    // findChild<QMenu*>.
    for (const QAction* a : acoes) lista << (a->menu() != nullptr ? a->menu()->objectName() : a->objectName());
    return lista;
}

}  // namespace

// Lets Tipo be a QTest data column.
Q_DECLARE_METATYPE(Tipo)

void TestJanela::componentes_do_projeto_data() {
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QRect>("lugar");    // labels: left and top (right edge + 1 for the right-aligned one)
    QTest::addColumn<QString>("texto");  // "*": not checked
    QTest::addColumn<bool>("visivel");

    const Tipo f = Tipo::forma, r = Tipo::rotulo, j = Tipo::janela;
    QTest::newRow("shape_externo") << f << QRect(0, 0, 641, 249) << "" << true;
    QTest::newRow("Label1") << r << QRect(248, 264, 99, 13) << "Número de gerações" << true;
    QTest::newRow("lbl_tamanho_populacao") << r << QRect(384, 264, 113, 13) << "Tamanho da população" << true;
    QTest::newRow("lbl_tx_mutacao_evaporacao") << r << QRect(520, 264, 100, 13) << "Taxa (%) de mutação" << true;
    QTest::newRow("lbl_elitismo") << r << QRect(248, 312, 61, 13) << "% de Elitismo" << true;
    QTest::newRow("lbl_crossover") << r << QRect(384, 312, 73, 13) << "% de Crossover" << true;
    QTest::newRow("lbl_geracao_aleatoria") << r << QRect(520, 312, 111, 13) << "% de Geração Aleatória" << true;
    QTest::newRow("Label7") << r << QRect(248, 376, 72, 13) << "Melhor solução" << true;
    QTest::newRow("lbl_tempo_execucao") << Tipo::rotulo_a_direita << QRect(525, 376, 115, 13) << "Tempo de execução: 0s"
                                        << true;
    QTest::newRow("shape_interno") << f << QRect(8, 8, 625, 233) << "" << true;
    QTest::newRow("label_menor_distancia") << r << QRect(16, 16, 136, 20) << "Menor Distância:" << true;
    // The export image and the distance table start hidden.
    QTest::newRow("image_bmp_export") << Tipo::imagem << QRect(0, 8, 641, 241) << "" << false;
    QTest::newRow("grid_cidades") << j << QRect(0, 264, 241, 153) << "" << true;
    QTest::newRow("btn_rodar") << j << QRect(552, 424, 89, 25) << "Resetar e rodar" << true;
    QTest::newRow("edt_por_mantem") << j << QRect(248, 328, 121, 21) << "5" << true;
    QTest::newRow("edt_tx_mutacao_evaporacao") << j << QRect(520, 280, 121, 21) << "1" << true;
    QTest::newRow("edt_por_reproduz") << j << QRect(384, 328, 121, 21) << "85" << true;
    QTest::newRow("grid_mon") << j << QRect(0, 456, 641, 105) << "" << false;
    // Its design text "5" is replaced by the creation handler's solver: not checked here.
    QTest::newRow("edt_numgeracoes") << j << QRect(248, 280, 121, 21) << "*" << true;
    QTest::newRow("ProgressBar") << j << QRect(0, 428, 417, 17) << "" << true;
    QTest::newRow("edt_tampopulacao") << j << QRect(384, 280, 121, 21) << "300" << true;
    QTest::newRow("edt_por_random") << j << QRect(520, 328, 121, 21) << "10" << true;
    QTest::newRow("btn_maisumageracao") << j << QRect(488, 424, 57, 25) << "Continuar" << true;
    QTest::newRow("edt_melhor") << j << QRect(248, 392, 393, 21) << "" << true;
    QTest::newRow("Button1") << j << QRect(424, 424, 57, 25) << "Cancelar" << true;
}

void TestJanela::componentes_do_projeto() {
    QFETCH(Tipo, tipo);
    QFETCH(QRect, lugar);
    QFETCH(QString, texto);
    QFETCH(bool, visivel);
    // The data tag doubles as the object or component name, so a row's tag must match it exactly.
    const QString nome = QString::fromLatin1(QTest::currentDataTag());

    if (tipo == Tipo::janela) {
        const QWidget* w = janela->findChild<QWidget*>(nome);
        QVERIFY(w != nullptr);
        // The widgets are children of the drawing surface, so their geometry is in the surface's
        // coordinates, the same system lugar uses.
        QCOMPARE(w->parentWidget(), janela->superficie());
        QCOMPARE(w->geometry(), lugar);
        if (texto != "*") QCOMPARE(texto_de(w), texto);
        // isHidden reflects only the widget's own flag. isVisible would also depend on whether the
        // window is shown.
        QCOMPARE(!w->isHidden(), visivel);
        return;
    }
    const ui::ComponenteGrafico* c = desenhado(janela, nome);
    QVERIFY(c != nullptr);
    QCOMPARE(c->visivel(), visivel);
    if (tipo == Tipo::forma || tipo == Tipo::imagem) {
        QCOMPARE(c->limites(), lugar);
        return;
    }
    // Assumes that every label row names an Etiqueta.
    const auto* rotulo = static_cast<const ui::Etiqueta*>(c);
    QCOMPARE(rotulo->texto(), texto);
    const QFontMetrics metricas(rotulo->fonte());
    // Sized to the text, which stays inside the client width.
    QCOMPARE(c->limites().width(), metricas.horizontalAdvance(texto));
    QCOMPARE(c->limites().height(), metricas.height());
    QCOMPARE(c->limites().top(), lugar.top());
    // The client is 641 pixels wide, so the last usable column is 640.
    QVERIFY(c->limites().right() < 641);
    if (tipo == Tipo::rotulo_a_direita) {
        // The right-aligned label ends at column 639, one before 640. In the data, 525 + 115 =
        // 640.
        QCOMPARE(c->limites().left() + c->limites().width(), 640);
    } else {
        QCOMPARE(c->limites().left(), lugar.left());
    }
}

// Checks the window's title, its buttons (no maximise), its icon and its fonts. The global
// mainform must be this same window, seen both as Tjanela and as Tmainform.
void TestJanela::janela_e_fonte() {
    QCOMPARE(janela->windowTitle(),
             QString::fromUtf8("Problema do Trilvano Dorvesa (algoritmos genéticos e colônia de formigas)"));
    QVERIFY(!(janela->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(janela->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(janela->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!janela->windowIcon().isNull());
    QVERIFY(mainform == static_cast<Tjanela*>(janela));
    QCOMPARE(dynamic_cast<Tmainform*>(mainform), janela);

    // QFontInfo reports the font actually resolved, so the check fails if the family is only
    // requested but not matched.
    const QFontInfo fonte(janela->edt_melhor->font());
    QCOMPARE(fonte.family(), QStringLiteral("DejaVu Sans Condensed"));
    QCOMPARE(fonte.pixelSize(), 11);
    const QFontInfo grande(janela->label_menor_distancia->fonte());
    QCOMPARE(grande.pixelSize(), 16);
    QVERIFY(grande.bold());
}

// The worked edges come from the data. shape_externo is 641 by 249, so it ends at (640,248).
// shape_interno spans 8+625-1 = 632 across and 8+233-1 = 240 down, with green just past it at
// (633,241).
void TestJanela::cores_do_mapa() {
    const QColor verde(0, 128, 0), preto(0, 0, 0);
    // The frame: black outline, then 7 pixels of green, then the black map's outline.
    QCOMPARE(pixel(0, 0), preto);
    QCOMPARE(pixel(640, 248), preto);
    QCOMPARE(pixel(1, 100), verde);
    QCOMPARE(pixel(7, 100), verde);
    QCOMPARE(pixel(639, 247), verde);
    QCOMPARE(pixel(8, 100), preto);
    QCOMPARE(pixel(632, 240), preto);
    QCOMPARE(pixel(633, 241), verde);
    QVERIFY(mapa_preto());
    // Outside the frame, the window's face colour.
    const QColor face = janela->moldura()->palette().color(QPalette::Window);
    // Row 255 lies between the outer shape's bottom (248) and the labels at 264. Row 448 is the
    // last row of the 449-high surface.
    QCOMPARE(pixel(100, 255), face);
    QCOMPARE(pixel(640, 449 - 1), face);
}

void TestJanela::menu_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QStringList>("legendas");
    // Top-level entries are named as they stand. "Opções" is the one caption without a mnemonic.
    QTest::newRow("MainMenu1") << "MainMenu1" << QStringList{"Arquivo1", "Editar1", "Exibir1", "Opes1", "Sobre1"}
                               << QStringList{"&Arquivo", "&Editar", "&Exibir", "Opções", "&Sobre"};
    QTest::newRow("Arquivo1") << "Arquivo1" << QStringList{"Abrir1", "Salvar1", "ExportarFiguraAtual1", "Sair1"}
                              << QStringList{"&Abrir cidades", "&Salvar cidades", "&Exportar Figura Atual", "&Sair"};
    QTest::newRow("Editar1") << "Editar1" << QStringList{"Copiarfigura1"} << QStringList{"&Copiar figura"};
    QTest::newRow("Exibir1") << "Exibir1" << QStringList{"tabeladedistancias", "Retraarmelhorrota1", "Feromnios1"}
                             << QStringList{"Tabela de &distâncias", "&Retraçar melhor rota", "&Feromônios"};
    QTest::newRow("Opes1") << "Opes1" << QStringList{"Algoritmo1", "Limparcidades1"}
                           << QStringList{"&Algoritmo", "&Limpar cidades"};
    QTest::newRow("Algoritmo1") << "Algoritmo1" << QStringList{"set_algoritmo_genetico", "set_colonia_de_formigas"}
                                << QStringList{"&Genético", "Colônia de &formigas"};
}

void TestJanela::menu() {
    QFETCH(QString, menu);
    QFETCH(QStringList, itens);
    QFETCH(QStringList, legendas);
    // The menu bar is a member of the window, while submenus are looked up by object name.
    const QWidget* dono =
        menu == "MainMenu1" ? static_cast<QWidget*>(janela->MainMenu1) : janela->findChild<QMenu*>(menu);
    QVERIFY(dono != nullptr);
    QCOMPARE(nomes(dono->actions()), itens);
    QStringList textos;
    for (const QAction* a : dono->actions()) {
        // Separators would appear in actions() with empty names, so the lists must contain none.
        QVERIFY(!a->isSeparator());
        textos << a->text();
    }
    QCOMPARE(textos, legendas);
    // Marks at start: only "&Genético".
    for (const QAction* a : dono->actions()) QCOMPARE(a->isChecked(), a->objectName() == "set_algoritmo_genetico");
}

// trigger emits clicado but never toggles the mark. Only definir_marcado changes it, and a marked
// item stays marked when triggered.
void TestJanela::marca_muda_so_pelo_programa() {
    ui::ItemDeMenu item(QStringLiteral("item"), QStringLiteral("&Item"), nullptr);
    QSignalSpy clicado(&item, &ui::ItemDeMenu::clicado);
    item.trigger();
    QCOMPARE(clicado.count(), 1);
    QVERIFY(!item.isChecked());
    item.definir_marcado(true);
    item.trigger();
    QCOMPARE(clicado.count(), 2);
    QVERIFY(item.isChecked());
    QVERIFY(item.marcado());

    // "&Feromônios" carries no mark; "Tabela de &distâncias" shows the view's visibility.
    janela->Feromnios1->trigger();
    QVERIFY(!janela->Feromnios1->isChecked());
    // Each trigger toggles the distance table, and the mark follows that table's visibility.
    janela->tabeladedistancias->trigger();
    QVERIFY(janela->tabeladedistancias->isChecked());
    janela->tabeladedistancias->trigger();
    QVERIFY(!janela->tabeladedistancias->isChecked());
    QVERIFY(janela->grid_mon->isHidden());
}

// Walks the focus chain from grid_cidades and keeps the first sighting of each expected name, in
// order. Other widgets in the chain, such as inner parts of the grids, are ignored. The chain is
// circular, so the 500-step bound ends the walk if some name never appears. ProgressBar is listed
// because the chain includes widgets whatever their focus policy.
void TestJanela::ordem_de_tabulacao() {
    const QStringList esperada{"grid_cidades",     "btn_rodar",      "edt_por_mantem",     "edt_tx_mutacao_evaporacao",
                               "edt_por_reproduz", "grid_mon",       "edt_numgeracoes",    "ProgressBar",
                               "edt_tampopulacao", "edt_por_random", "btn_maisumageracao", "edt_melhor",
                               "Button1"};
    QStringList vista;
    QWidget* w = janela->grid_cidades;
    for (int passos = 0; passos < 500 && vista.size() < esperada.size(); ++passos, w = w->nextInFocusChain()) {
        if (esperada.contains(w->objectName()) && !vista.contains(w->objectName())) vista << w->objectName();
    }
    QCOMPARE(vista, esperada);
    QCOMPARE(janela->ProgressBar->focusPolicy(), Qt::NoFocus);
}

// Without distances the client is 641 by 449. With them it is 561 high, the distance table's
// bottom (456 + 105). The frame adds 10 pixels on each side: for 449 it is 661 by 469, and the
// window adds the menu bar's height. QTRY_COMPARE waits because a top-level resize settles through
// window-system events.
void TestJanela::tamanho_do_cliente_com_e_sem_distancias() {
    auto conferir = [&](int altura) {
        QCOMPARE(janela->superficie()->size(), QSize(641, altura));
        QCOMPARE(janela->superficie()->imagem().size(), QSize(641, altura));
        QCOMPARE(janela->moldura()->size(), QSize(661, altura + 20));
        QCOMPARE(janela->superficie()->pos(), QPoint(10, 10));
        QTRY_COMPARE(janela->size(), QSize(661, altura + 20 + janela->menuBar()->height()));
    };
    conferir(449);
    janela->tabeladedistancias->trigger();
    QVERIFY(!janela->grid_mon->isHidden());
    conferir(561);
    janela->tabeladedistancias->trigger();
    QVERIFY(janela->grid_mon->isHidden());
    conferir(449);
}

// Hiding components must not shrink the surface, and a hidden label must be erased.
void TestJanela::componentes_ocultos_nao_ocupam_lugar() {
    Tjanela* j = mainform;
    const Componente todos[] = {Componente::edt_por_mantem,        Componente::edt_por_reproduz,
                                Componente::lbl_elitismo,          Componente::lbl_crossover,
                                Componente::lbl_geracao_aleatoria, Componente::edt_por_random};
    for (Componente c : todos) j->definir_visivel(c, false);
    QVERIFY(janela->edt_por_mantem->isHidden());
    QVERIFY(janela->edt_por_random->isHidden());
    QVERIFY(!janela->lbl_elitismo->visivel());
    QCOMPARE(janela->superficie()->size(), QSize(641, 449));

    // A hidden label leaves only the face colour where its text was.
    const QColor face = janela->moldura()->palette().color(QPalette::Window);
    // Inspects every pixel of the rectangle, both edges included, and fails on the first pixel
    // that is not the face colour.
    auto so_face = [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (pixel(x, y) != face) return false;
        return true;
    };
    const QRect area = janela->lbl_crossover->limites();
    QVERIFY(so_face(area));
    j->definir_visivel(Componente::lbl_crossover, true);
    QVERIFY(!so_face(area));
    j->definir_visivel(Componente::edt_por_mantem, true);
    QVERIFY(!janela->edt_por_mantem->isHidden());
}

// texto returns the field's raw text, unparsed, so "12x" comes back as typed. Changing a caption
// leaves the surface size unchanged.
void TestJanela::campos_e_legendas_pela_interface() {
    Tjanela* j = mainform;
    j->definir_texto(Campo::edt_tx_mutacao_evaporacao, "0,1");
    QCOMPARE(janela->edt_tx_mutacao_evaporacao->text(), QStringLiteral("0,1"));
    QCOMPARE(j->texto(Campo::edt_tx_mutacao_evaporacao), std::string("0,1"));
    janela->edt_numgeracoes->setText(QStringLiteral("12x"));
    QCOMPARE(j->texto(Campo::edt_numgeracoes), std::string("12x"));
    QCOMPARE(j->texto(Campo::edt_tampopulacao), std::string("300"));
    QCOMPARE(j->texto(Campo::edt_por_mantem), std::string("5"));
    QCOMPARE(j->texto(Campo::edt_por_reproduz), std::string("85"));
    QCOMPARE(j->texto(Campo::edt_por_random), std::string("10"));

    j->definir_legenda(Rotulo::lbl_tx_mutacao_evaporacao, "Taxa (%) de evaporação");
    QCOMPARE(janela->lbl_tx_mutacao_evaporacao->texto(), QString::fromUtf8("Taxa (%) de evaporação"));
    j->definir_legenda(Rotulo::lbl_tamanho_populacao, "Numero de formigas");
    QCOMPARE(janela->lbl_tamanho_populacao->texto(), QStringLiteral("Numero de formigas"));
    QCOMPARE(janela->superficie()->size(), QSize(641, 449));

    j->definir_progresso_maximo(7);
    // A position beyond the maximum is clamped: 9 with a maximum of 7 gives 7, on both the
    // interface and the widget.
    j->definir_progresso_posicao(9);
    QCOMPARE(j->progresso_maximo(), 7);
    QCOMPARE(j->progresso_posicao(), 7);
    QCOMPARE(janela->ProgressBar->value(), 7);
}

// Positions are clamped into 0..maximum: 150 becomes 100 and -3 becomes 0. A negative maximum
// throws and leaves both the maximum and the position as they were. Lowering the maximum to 50
// pulls a position of 80 down to 50.
void TestJanela::barra_de_progresso() {
    ui::BarraDeProgresso* barra = janela->ProgressBar;
    QCOMPARE(barra->maximo(), 100);
    QCOMPARE(barra->posicao(), 0);
    QVERIFY(!barra->isTextVisible());
    barra->definir_posicao(150);
    QCOMPARE(barra->posicao(), 100);
    barra->definir_posicao(-3);
    QCOMPARE(barra->posicao(), 0);

    barra->definir_posicao(80);
    QVERIFY_THROWS_EXCEPTION(rt::ErroOperacaoInvalida, barra->definir_maximo(-1));
    QCOMPARE(barra->maximo(), 100);
    QCOMPARE(barra->posicao(), 80);
    barra->definir_maximo(50);
    QCOMPARE(barra->posicao(), 50);

    // An empty range shows an empty bar, not Qt's busy animation.
    barra->definir_maximo(0);
    QCOMPARE(barra->posicao(), 0);
    // The underlying widget keeps a non-empty range, while posicao reports 0.
    QVERIFY(barra->maximum() > barra->minimum());
    QCOMPARE(barra->value(), 0);
}

void TestJanela::grade_de_cidades_data() {
    QTest::addColumn<std::vector<QPoint>>("pontos");
    QTest::newRow("nenhuma") << std::vector<QPoint>{};
    QTest::newRow("uma") << std::vector<QPoint>{{8, 8}};
    QTest::newRow("duas") << std::vector<QPoint>{{10, 10}, {-13, 140}};
}

// Filling with four cities first checks that a smaller refill leaves no old rows behind.
void TestJanela::grade_de_cidades() {
    QFETCH(std::vector<QPoint>, pontos);
    // An earlier, larger content leaves nothing behind.
    definir_cidades({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    janela->preencher_grid_coordenadas();
    definir_cidades(pontos);
    janela->preencher_grid_coordenadas();

    const int n = int(pontos.size());
    const ui::ModeloGrade& celulas = janela->grid_cidades->celulas();
    // The model holds a header row, n city rows and one trailing empty row; the view shows n+1
    // rows. With two cities that is 4 model rows and 3 view rows, and view row 2 is empty.
    QCOMPARE(celulas.linhas(), n + 2);
    QCOMPARE(celulas.colunas(), 3);
    // What the view shows: row 0 as its header, the rest as its rows.
    const QAbstractItemModel* vista = janela->grid_cidades->model();
    QCOMPARE(vista->rowCount(), n + 1);
    QCOMPARE(vista->headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
    QCOMPARE(vista->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Coord X"));
    QCOMPARE(vista->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Coord Y"));
    for (int k = 1; k <= n; ++k) {
        // The number column counts from 1, whereas view rows count from 0.
        QCOMPARE(vista->data(vista->index(k - 1, 0)).toString(), QString::number(k));
        QCOMPARE(vista->data(vista->index(k - 1, 1)).toString(), QString::number(pontos[k - 1].x()));
        QCOMPARE(vista->data(vista->index(k - 1, 2)).toString(), QString::number(pontos[k - 1].y()));
    }
    for (int c = 0; c < 3; ++c) QCOMPARE(vista->data(vista->index(n, c)).toString(), QString());
    // The number column has the header look and cannot be selected.
    QCOMPARE(vista->flags(vista->index(0, 0)), Qt::NoItemFlags);
    QVERIFY(vista->flags(vista->index(0, 1)) & Qt::ItemIsSelectable);
}

// Shrinking discards the text of the dropped rows and columns, so growing again brings back empty
// cells. Cells still in range keep their text.
void TestJanela::linhas_removidas_perdem_o_texto() {
    ui::ModeloGrade grade(3, 5, true, true, nullptr);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) grade.definir_celula(c, r, QStringLiteral("x"));
    grade.definir_linhas(2);
    grade.definir_linhas(5);
    QCOMPARE(grade.celula(2, 1), QStringLiteral("x"));
    for (int r = 2; r < 5; ++r)
        for (int c = 0; c < 3; ++c) QCOMPARE(grade.celula(c, r), QString());
    grade.definir_colunas(1);
    grade.definir_colunas(3);
    QCOMPARE(grade.celula(0, 1), QStringLiteral("x"));
    QCOMPARE(grade.celula(1, 1), QString());
    // Never fewer than one row and one column; writes outside are ignored.
    grade.definir_linhas(0);
    grade.definir_colunas(-3);
    QCOMPARE(grade.linhas(), 1);
    QCOMPARE(grade.colunas(), 1);
    grade.definir_celula(5, 5, QStringLiteral("y"));
    QCOMPARE(grade.celula(5, 5), QString());
}

// Cells are read row by row and use a decimal comma. With no cities the view is one empty cell.
// (10,10) to (13,14) is 5. (10,10) to (11,11) is the square root of 2.
void TestJanela::grade_de_distancias_data() {
    QTest::addColumn<std::vector<QPoint>>("pontos");
    QTest::addColumn<QStringList>("celulas");  // row by row
    QTest::newRow("nenhuma") << std::vector<QPoint>{} << QStringList{""};
    QTest::newRow("uma") << std::vector<QPoint>{{10, 10}} << QStringList{"0,01"};
    QTest::newRow("duas") << std::vector<QPoint>{{10, 10}, {13, 14}} << QStringList{"0,01", "5", "5", "0,01"};
    QTest::newRow("nao inteira") << std::vector<QPoint>{{10, 10}, {11, 11}}
                                 << QStringList{"0,01", "1,4142135623731", "1,4142135623731", "0,01"};
}

// A three-city table is shown first, so a smaller refill must drop its cells. The side is at least
// 1.
void TestJanela::grade_de_distancias() {
    QFETCH(std::vector<QPoint>, pontos);
    QFETCH(QStringList, celulas);
    definir_cidades({{1, 2}, {3, 4}, {5, 6}});
    calcular_distancias();
    janela->preencher_grid_distancias();
    definir_cidades(pontos);
    calcular_distancias();
    janela->preencher_grid_distancias();

    const int lado = std::max<int>(1, int(pontos.size()));
    const QAbstractItemModel* vista = janela->grid_mon->model();
    QCOMPARE(vista->rowCount(), lado);
    QCOMPARE(vista->columnCount(), lado);
    QStringList vistas;
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c) vistas << vista->data(vista->index(r, c)).toString();
    QCOMPARE(vistas, celulas);
}

// For these cities, (10,10) to (20,10) is 10 both ways, and (10,10) to (13,14) is 5.
void TestJanela::grade_de_distancias_mostra_o_que_recebeu() {
    definir_cidades({{10, 10}, {13, 14}, {20, 10}});
    calcular_distancias();
    janela->preencher_grid_distancias();
    const ui::ModeloDistancias& vista = janela->grid_mon->celulas();
    // Column i-1, row j-1 shows [i][j].
    QCOMPARE(vista.celula(2, 0), QStringLiteral("10"));
    QCOMPARE(vista.celula(0, 2), QStringLiteral("10"));
    QCOMPARE(vista.celula(1, 0), QStringLiteral("5"));

    // The table rebuilt for other cities without a refill: the view keeps what it showed.
    definir_cidades({{100, 100}, {400, 500}, {100, 101}});
    calcular_distancias();
    QCOMPARE(vista.celula(1, 0), QStringLiteral("5"));
    janela->preencher_grid_distancias();
    // After the refill, (100,100) to (400,500) is sqrt(300²+400²) = 500.
    QCOMPARE(vista.celula(1, 0), QStringLiteral("500"));

    // A table larger than N shows its first N rows and columns; a smaller one leaves the
    // cells it lacks empty.
    cidades.numerodecidades = 2;
    janela->preencher_grid_distancias();
    QCOMPARE(vista.n(), 2);
    QCOMPARE(vista.celula(1, 0), QStringLiteral("500"));
    // With a two-by-two table and N back to 3, the missing third row and column stay empty, while
    // cell (0,0) still shows the table's value.
    distancias.redimensionar(2);
    cidades.numerodecidades = 3;
    janela->preencher_grid_distancias();
    QCOMPARE(vista.n(), 3);
    QCOMPARE(vista.celula(0, 0), QStringLiteral("0,01"));
    QCOMPARE(vista.celula(1, 0), QString());
    QCOMPARE(vista.celula(2, 2), QString());
}

// Locking clears the cancel flag and disables running and continuing, but leaves the cancel button
// enabled. Locking is not counted, so one unlock undoes two locks.
void TestJanela::travar_e_destravar() {
    Tjanela* j = mainform;
    cancelar = true;
    j->travar_botoes();
    QVERIFY(!cancelar);
    QVERIFY(!janela->btn_rodar->isEnabled());
    QVERIFY(!janela->btn_maisumageracao->isEnabled());
    QVERIFY(janela->Button1->isEnabled());
    j->travar_botoes();
    j->destravar_botoes();
    QVERIFY(janela->btn_rodar->isEnabled());
    QVERIFY(janela->btn_maisumageracao->isEnabled());
    QVERIFY(janela->Button1->isEnabled());
}

// linha_selecionada counts from the header row, so the first city in view row 0 is 1. A click on
// view row 1 gives 2, and the Down key gives 3, each raising clicado once.
void TestJanela::clique_na_grade_de_cidades() {
    definir_cidades({{10, 10}, {20, 20}, {30, 30}});
    janela->preencher_grid_coordenadas();
    ui::GradeDeTexto* grade = janela->grid_cidades;
    QSignalSpy clicado(grade, &ui::Grade::clicado);
    QCOMPARE(grade->linha_selecionada(), 1);

    // A press on the fixed number column selects nothing and raises nothing.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(2, 0)).center());
    QCOMPARE(clicado.count(), 0);
    QCOMPARE(grade->linha_selecionada(), 1);

    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 1)).center());
    QCOMPARE(clicado.count(), 1);
    QCOMPARE(grade->linha_selecionada(), 2);

    QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(clicado.count(), 2);
    QCOMPARE(grade->linha_selecionada(), 3);

    // The program changing the table raises nothing.
    definir_cidades({{10, 10}});
    janela->preencher_grid_coordenadas();
    QCOMPARE(clicado.count(), 2);
}

// The handler receives coordinates relative to shape_interno, which starts at (8,8). So (8,8)
// becomes (0,0) and (200,100) becomes (192,92). Presses on the length label, which lies on top, or
// on the frame outside the shape never reach it. Of the double click only one press arrives,
// making the fourth entry.
void TestJanela::pressao_no_mapa_vai_ao_componente_de_cima() {
    struct Pressao {
        Qt::MouseButton botao;
        int x, y;
    };
    std::vector<Pressao> pressoes;
    janela->shape_interno->ao_pressionar = [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        pressoes.push_back({b, x, y});
    };
    QWidget* s = janela->superficie();
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(200, 100));
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(20, 20));  // on the length label
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(3, 3));    // on the green frame
    QTest::mouseClick(s, Qt::MiddleButton, {}, QPoint(300, 200));
    QTest::mouseDClick(s, Qt::MiddleButton, {}, QPoint(300, 200));  // the second press of a double click
    QCOMPARE(int(pressoes.size()), 4);
    QCOMPARE(pressoes[0].x, 0);
    QCOMPARE(pressoes[0].y, 0);
    QCOMPARE(pressoes[1].botao, Qt::RightButton);
    QCOMPARE(pressoes[1].x, 192);
    QCOMPARE(pressoes[1].y, 92);
    QCOMPARE(pressoes[3].x, 292);
    QCOMPARE(pressoes[3].y, 192);
}

// colocar_cidades paints a city green at (100,100). A repaint requested through update() redraws
// the stored image as it is. repintar_mapa clears the map to black. repintar_janela does the same
// and also redraws the green frame.
void TestJanela::repintar_apaga_o_desenho_e_o_sistema_nao() {
    definir_cidades({{100, 100}, {600, 230}});
    janela->colocar_cidades(cidades, false);
    QCOMPARE(pixel(100, 100), QColor(0, 128, 0));

    // A paint the window system asks for shows the image as it is.
    janela->superficie()->update();
    QCoreApplication::processEvents();
    QCOMPARE(pixel(100, 100), QColor(0, 128, 0));
    QCOMPARE(janela->superficie()->grab().toImage().pixelColor(100, 100), QColor(0, 128, 0));

    mainform->repintar_mapa();
    QVERIFY(mapa_preto());
    QCOMPARE(janela->superficie()->grab().toImage().pixelColor(100, 100), QColor(0, 0, 0));

    janela->colocar_cidades(cidades, false);
    mainform->repintar_janela();
    QVERIFY(mapa_preto());
    QCOMPARE(pixel(1, 1), QColor(0, 128, 0));
}

// Each row first shows the distance table through the menu, so both grids can take focus.
void TestJanela::foco_visivel_nas_grades_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("cidades") << "grid_cidades";
    QTest::newRow("distancias") << "grid_mon";
}

void TestJanela::foco_visivel_nas_grades() {
    QFETCH(QString, nome);
    janela->tabeladedistancias->trigger();
    ui::Grade* grade = janela->findChild<ui::Grade*>(nome);
    QVERIFY(grade != nullptr);
    QLineEdit* campo = janela->edt_melhor;
    // The middle pixel of each edge as the window shows it: left, top, right, bottom.
    auto bordas = [this](QWidget* w) {
        QCoreApplication::processEvents();
        const QPoint o = w->mapTo(janela, QPoint(0, 0));
        const QImage i = janela->screen()->grabWindow(janela->winId(), o.x(), o.y(), w->width(), w->height()).toImage();
        const int meio_x = i.width() / 2, meio_y = i.height() / 2;
        return std::vector<QColor>{i.pixelColor(0, meio_y), i.pixelColor(meio_x, 0),
                                   i.pixelColor(i.width() - 1, meio_y), i.pixelColor(meio_x, i.height() - 1)};
    };
    // The sum of the absolute RGB differences. A threshold of 96 demands clearly different
    // colours, not rounding noise.
    auto distancia = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };

    grade->setFocus(Qt::TabFocusReason);
    // The field's edge is read while the grid holds focus, and read again once the field has it.
    const QColor campo_sem_foco = bordas(campo)[0];
    campo->setFocus(Qt::TabFocusReason);
    QVERIFY(campo->hasFocus());
    const QColor campo_com_foco = bordas(campo)[0];
    const std::vector<QColor> sem_foco = bordas(grade);
    grade->setFocus(Qt::TabFocusReason);
    QVERIFY(grade->hasFocus());
    const std::vector<QColor> com_foco = bordas(grade);

    // The style shows focus on an edit field by its frame's colour; the table's frame
    // takes the same colour all round while it has focus, and loses it with the focus.
    QVERIFY(distancia(campo_sem_foco, campo_com_foco) >= 96);
    for (std::size_t k = 0; k < 4; ++k) {
        QCOMPARE(com_foco[k], campo_com_foco);
        QVERIFY(distancia(sem_foco[k], com_foco[k]) >= 96);
    }
    campo->setFocus(Qt::TabFocusReason);
    // Returning focus to the field must restore the grid's exact unfocused edges.
    QCOMPARE(bordas(grade), sem_foco);
}
