// The default error handler: the full stop rule, and a failing command shown in a box.
#include <QTest>
#include <new>
#include <vector>

#include "runtime/errors.h"
#include "ui/application.h"

class TestAplicacao : public QObject {
    Q_OBJECT

private slots:
    // The rows pin the stop rule: a full stop is added after a letter, a slash or nothing. It is
    // not added after a stop, '!', ')', a quote or a trailing space.
    void mensagem_com_ponto_data() {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("letra") << "abc"
                               << "abc.";
        QTest::newRow("ja tem ponto") << "abc."
                                      << "abc.";
        QTest::newRow("exclamacao") << "abc!"
                                    << "abc!";
        QTest::newRow("espaco no fim") << "Marque mais cidades! "
                                       << "Marque mais cidades! ";
        QTest::newRow("parentese") << "(abc)"
                                   << "(abc)";
        QTest::newRow("barra acima do ponto") << "a/b"
                                              << "a/b.";
        QTest::newRow("apostrofo") << "'x'"
                                   << "'x'";
        QTest::newRow("letra acentuada") << "não"
                                         << "não.";
        QTest::newRow("vazia ganha o ponto") << ""
                                             << ".";
    }
    void mensagem_com_ponto() {
        QFETCH(QString, mensagem);
        QFETCH(QString, mostrada);
        QCOMPARE(ui::mensagem_com_ponto(mensagem), mostrada);
    }

    void comando_que_falha_mostra_caixa_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("conversao") << 0 << "'12a' não é um valor inteiro válido.";
        QTest::newRow("entrada e saida") << 1 << "Não foi possível abrir o arquivo 'x.cty'";
        QTest::newRow("memoria") << 2 << "Memória insuficiente.";
    }
    // Each kind of throw yields exactly one stop box titled with the program's name. The
    // conversion text gains its stop, while the input/output text, which ends in a quote, is shown
    // unchanged.
    void comando_que_falha_mostra_caixa() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        std::vector<ui::CaixaRegistrada> caixas;
        // Boxes are recorded into the vector instead of shown. Recording is switched off with
        // nullptr before the vector goes out of scope.
        ui::registrar_caixas(&caixas);
        // executar_comando catches what the lambda throws; reaching the checks below shows the
        // exception did not escape.
        ui::executar_comando([&] {
            if (tipo == 0) throw rt::ErroConversao("'12a' não é um valor inteiro válido");
            if (tipo == 1) throw rt::ErroEntradaSaida("Não foi possível abrir o arquivo 'x.cty'");
            throw std::bad_alloc();
        });
        ui::registrar_caixas(nullptr);
        QCOMPARE(caixas.size(), std::size_t(1));
        QCOMPARE(caixas[0].titulo, QString("Trilvano Dorvesa"));
        QCOMPARE(caixas[0].texto, texto);
        QCOMPARE(caixas[0].icone, ui::Icone::parada);
    }

    void comando_sem_falha_nao_mostra_caixa() {
        std::vector<ui::CaixaRegistrada> caixas;
        ui::registrar_caixas(&caixas);
        int executado = 0;
        // A command that returns normally runs exactly once and leaves no box.
        ui::executar_comando([&] { ++executado; });
        ui::registrar_caixas(nullptr);
        QCOMPARE(executado, 1);
        QVERIFY(caixas.empty());
    }
};

// QTEST_MAIN supplies main with an application object and runs each slot, data rows included.
QTEST_MAIN(TestAplicacao)

#include "test_application.moc"
