// The memory budget seen from the window: the distance view shares the distance table
// instead of copying it, and a reset over the budget shows the error and leaves the former
// state.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <utility>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/real_table.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/machine_memory.h"
#include "test_commands.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

// Cells of the distance view, row by row.
QStringList celulas_da_vista(const ui::ModeloDistancias& vista) {
    QStringList textos;
    for (int linha = 0; linha < vista.n(); ++linha)
        for (int coluna = 0; coluna < vista.n(); ++coluna) textos << vista.celula(coluna, linha);
    return textos;
}

}  // namespace

// Open and the genetic reset refill the view with the table they built, shared, so the
// program holds one table; the runs read it without copying. The ant reset rebuilds the
// table for other cities without refilling the view, which then keeps the old table
// alive and goes on showing its values.
void TestComandos::vista_compartilha_a_tabela_ate_ser_substituida() {
    QTemporaryDir pasta;
    QByteArray arquivo = "numerodecidades;20\r\n";
    for (const QPoint& p : pontos_aleatorios(20, 31))
        arquivo += QByteArray::number(p.x()) + ";" + QByteArray::number(p.y()) + "\r\n";
    QFile f(pasta.filePath("vinte.cty"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
    f.close();
    janela->tabeladedistanciasClick();  // the view shown, as a user looking at it has it

    const ui::ModeloDistancias& vista = janela->grid_mon->celulas();
    const std::uint64_t uma_tabela = model::bytes_da_tabela(20);
    ui::preparar_dialogo(pasta.filePath("vinte.cty"));
    janela->Abrir1->trigger();
    QVERIFY(vista.tabela().compartilha_com(distancias));
    QCOMPARE(model::TabelaReal::bytes_em_uso(), uma_tabela);

    definir_campos("30", "40");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());
    QVERIFY(vista.tabela().compartilha_com(distancias));
    QCOMPARE(model::TabelaReal::bytes_em_uso(), uma_tabela);
    const QStringList mostradas = celulas_da_vista(vista);
    QCOMPARE(mostradas.size(), 400);
    QCOMPARE(mostradas[1], QString::fromStdString(rt::FloatToStr(std::as_const(distancias)[2][1])));
    const Tdistancias antiga = distancias;

    pressionar(std::vector<QPoint>{{600, 60}, {610, 225}, {45, 225}});
    janela->set_colonia_de_formigas->trigger();
    definir_campos("2", "10");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());
    QCOMPARE(distancias.linhas(), 24);
    QVERIFY(vista.tabela().compartilha_com(antiga));
    QVERIFY(!vista.tabela().compartilha_com(distancias));
    QCOMPARE(vista.n(), 20);
    QCOMPARE(celulas_da_vista(vista), mostradas);
    // The old table, the new one and the pheromone table are all counted as held.
    QCOMPARE(model::TabelaReal::bytes_em_uso(), uma_tabela + 2 * model::bytes_da_tabela(23));
    QVERIFY(model::memoria_ocupada() > model::TabelaReal::bytes_em_uso());
}

void TestComandos::reset_acima_do_orcamento_data() {
    QTest::addColumn<bool>("formigas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("genetico") << false
                              << QString::fromUtf8(
                                     "Memória insuficiente para a população de 5000 indivíduos de 12 cidades: ");
    QTest::newRow("colonia de formigas") << true
                                         << QString::fromUtf8(
                                                "Memória insuficiente para 5000 formigas em 12 cidades: ");
}

// A reset whose population does not fit what the machine has free: the error box names the
// size, and the population, the ranking, the pheromone table and the distance view stay as
// the last run left them.
void TestComandos::reset_acima_do_orcamento() {
    QFETCH(bool, formigas);
    QFETCH(QString, mensagem);
    if (formigas) janela->set_colonia_de_formigas->trigger();
    pressionar(pontos_aleatorios(12, 41));
    definir_campos("5", "30");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());

    const std::vector<Tindividuo> individuos = populacao.individuos;
    const Tordem ini = iniordem;
    const Tferomonio tabela = feromonio;
    const ui::ModeloDistancias& vista = janela->grid_mon->celulas();
    const Tdistancias mostrada = vista.tabela();
    const double melhor = melhorfitness;
    const Tindividuo melhor_rota = melhorindividuo;
    janela->edt_tampopulacao->setText("5000");
    {
        const rt::MaquinaFixada maquina(64 * 1024);
        clicar(janela->btn_rodar);
    }
    const ui::CaixaRegistrada caixa = uma_caixa();
    QCOMPARE(caixa.titulo, QString("Trilvano Dorvesa"));
    QCOMPARE(caixa.icone, ui::Icone::parada);
    QVERIFY2(caixa.texto.startsWith(mensagem), qPrintable(caixa.texto));
    QVERIFY(caixa.texto.endsWith(QString::fromUtf8(" disponíveis.")));
    QVERIFY(!rodando);
    QVERIFY(janela->btn_rodar->isEnabled());
    QCOMPARE(populacao.individuos, individuos);
    QCOMPARE(populacao.tampopulacao, 30);
    QCOMPARE(iniordem, ini);
    QVERIFY(feromonio.compartilha_com(tabela) || (feromonio.vazia() && tabela.vazia()));
    QVERIFY(vista.tabela().compartilha_com(mostrada) || (vista.tabela().vazia() && mostrada.vazia()));
    // What the failure rules of the two resets say of the best length.
    QCOMPARE(melhorfitness, formigas ? -1.0 : melhor);
    QCOMPARE(melhorindividuo, formigas ? melhor_rota : Tindividuo(13, 0));
}
