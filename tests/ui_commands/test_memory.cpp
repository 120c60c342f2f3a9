// The memory budget seen from the window: the program holds one distance table whatever
// the distance view shows, and a reset over the budget shows the error and leaves the
// former state.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <fstream>
#include <utility>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/real_table.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/machine_memory.h"
#include "test_commands.h"
#include "tests/support/process_limits.h"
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

// The program holds one distance table, whatever the view shows: open and the genetic
// reset refill the view, which shows the table's values without holding the table, and
// the reset writes the table in place. The ant reset rebuilds the table for other cities
// without refilling the view, which goes on showing the old values while only the new
// table is held.
void TestComandos::vista_mostra_a_tabela_sem_a_manter() {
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
    const auto uma_tabela = static_cast<std::uint64_t>(model::bytes_da_tabela(20));
    ui::preparar_dialogo(pasta.filePath("vinte.cty"));
    janela->Abrir1->trigger();
    QCOMPARE(model::TabelaReal::bytes_em_uso(), uma_tabela);
    const double* const bloco = std::as_const(distancias).dados();

    definir_campos("30", "40");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());
    QCOMPARE(model::TabelaReal::bytes_em_uso(), uma_tabela);
    QCOMPARE(std::as_const(distancias).dados(), bloco);  // written in place
    const QStringList mostradas = celulas_da_vista(vista);
    QCOMPARE(mostradas.size(), 400);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j)
            QCOMPARE(mostradas[(j - 1) * 20 + (i - 1)],
                     QString::fromStdString(rt::FloatToStr(std::as_const(distancias)[i][j])));

    pressionar(std::vector<QPoint>{{600, 60}, {610, 225}, {45, 225}});
    janela->set_colonia_de_formigas->trigger();
    definir_campos("2", "10");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());
    QCOMPARE(distancias.linhas(), 24);
    QCOMPARE(vista.n(), 20);
    QCOMPARE(celulas_da_vista(vista), mostradas);
    // The new table and the pheromone table are held; the old one is gone.
    QCOMPARE(model::TabelaReal::bytes_em_uso(), static_cast<std::uint64_t>(2 * model::bytes_da_tabela(23)));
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
    const QStringList mostradas = celulas_da_vista(vista);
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
    QCOMPARE(celulas_da_vista(vista), mostradas);
    // What the failure rules of the two resets say of the best length.
    QCOMPARE(melhorfitness, formigas ? -1.0 : melhor);
    QCOMPARE(melhorindividuo, formigas ? melhor_rota : Tindividuo(13, 0));
}

// An open whose new distance table the system refuses after the old table has been
// released (the budget saw memory that the address space cannot map): the error box, the
// cities and the distances as they were, and the last run can still be continued.
void TestComandos::abrir_recusado_pelo_sistema_refaz_a_tabela() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizers map terabytes of address space: no limit can be set above it");
#endif
    pressionar(pontos_aleatorios(12, 77));
    definir_campos("3", "20");
    clicar(janela->btn_rodar);
    QVERIFY(caixas.empty());
    const Tcidades antes = cidades;
    const Tdistancias distancias_antes = distancias;  // a copy with the old values

    QTemporaryDir pasta;
    const QString nome = pasta.filePath("tres_mil.cty");
    {
        std::ofstream f(QFile::encodeName(nome).toStdString(), std::ios::binary);
        f << "numerodecidades;3000\r\n";
        for (int k = 0; k < 3000; ++k) f << 20 + k % 600 << ';' << 50 + k % 180 << "\r\n";
    }
    ui::preparar_dialogo(nome);
    {
        // Memory enough for the budget; the 72 MB table cannot be mapped in 24 MiB.
        const rt::MaquinaFixada maquina(rt::Bytes(1) << 40);
        const apoio::LimiteDeEnderecos limite(std::uint64_t(24) << 20);
        QVERIFY(limite.ativo());
        janela->Abrir1->trigger();
    }
    const ui::CaixaRegistrada caixa = uma_caixa();
    QVERIFY2(caixa.texto.startsWith(QString::fromUtf8("Memória insuficiente para uma tabela de 3001 por 3001")),
             qPrintable(caixa.texto));
    QCOMPARE(cidades.numerodecidades, 12);
    QCOMPARE(cidades.x, antes.x);
    QVERIFY(distancias == distancias_antes);
    clicar(janela->btn_maisumageracao);
    QVERIFY2(caixas.empty(), caixas.empty() ? "" : qPrintable(caixas.front().texto));
}

void TestComandos::alocacao_recusada_pelo_sistema_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("limites");  // shell limits the probe starts under, if any
    QTest::addColumn<QStringList>("esperado");
    const auto caixa = [](const char* texto) { return QString::fromUtf8("caixa Memória insuficiente para ") + texto; };
    const QStringList abrir{caixa("uma tabela de 3001 por 3001 valores."), "cidades iguais", "continuar ok",
                            "menor ok"};
    QTest::newRow("abrir") << "abrir"
                           << "" << abrir;
    // Threads that take the stack limit as their stack (1 GiB each) do not fit the address
    // space: the toolkit's painting threads must start all the same.
    QTest::newRow("abrir sob limites de pilha e de enderecos") << "abrir"
                                                               << "ulimit -s 1048576 && ulimit -v 4000000" << abrir;
    // Nothing left under the limit but the emergency block the box is built in.
    QTest::newRow("abrir sem folga") << "abrir_sem_folga"
                                     << ""
                                     << QStringList{caixa("uma tabela de 3001 por 3001 valores."), "cidades iguais"};
    QTest::newRow("reset genetico") << "reset_genetico"
                                    << ""
                                    << QStringList{caixa("a população de 100000 indivíduos de 5000 cidades."),
                                                   "cidades iguais", "menor ok"};
    QTest::newRow("geracao genetica")
        << "geracao_genetica"
        << ""
        << QStringList{caixa("a próxima geração da população de 20000 indivíduos de 5000 cidades."), "cidades iguais",
                       "continuar ok", "menor ok"};
    QTest::newRow("reset da colonia de formigas")
        << "reset_formigas"
        << "" << QStringList{caixa("3000000 formigas em 5000 cidades."), "cidades iguais", "menor ok"};
}

// An allocation the system refuses after the budget let the command through (a real data
// limit the budget is kept from seeing), in a child process with the real window and real
// message boxes: the box is shown, the process lives, the cities stay, the population a
// failed generation started from can be continued, and a smaller reset then works under
// the same limit; also when the probe starts under limits of its stack and address space.
void TestComandos::alocacao_recusada_pelo_sistema() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizers map terabytes up front: no data limit can be set above them");
#endif
    QFETCH(QString, caso);
    QFETCH(QString, limites);
    QFETCH(QStringList, esperado);
    QProcess sonda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    sonda.setProcessEnvironment(ambiente);
    if (limites.isEmpty()) {
        sonda.start(QStringLiteral(SONDA_DE_ALOCACAO), {caso});
    } else {
        sonda.start("sh", {"-c", limites + " && exec \"$0\" \"$@\"", QStringLiteral(SONDA_DE_ALOCACAO), caso});
    }
    QVERIFY(sonda.waitForFinished(120000));
    const QString saida = QString::fromUtf8(sonda.readAllStandardOutput());
    const QString erros = QString::fromUtf8(sonda.readAllStandardError());
    QVERIFY2(
        sonda.exitStatus() == QProcess::NormalExit && sonda.exitCode() == 0,
        qPrintable(QString("status %1/%2\n%3\n%4").arg(sonda.exitStatus()).arg(sonda.exitCode()).arg(saida, erros)));
    QCOMPARE(saida.split('\n', Qt::SkipEmptyParts), esperado);
}
