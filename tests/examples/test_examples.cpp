// The example city files shipped in examples/: each one reads back with the city-file
// reader, holds distinct cities, and every city lies inside the black map area.
#include <QDir>
#include <QFile>
#include <QTest>
#include <set>
#include <utility>

#include "model/cities.h"

class TestExemplos : public QObject {
    Q_OBJECT

private slots:
    void exemplo_legivel_dentro_do_mapa_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("cidades");
        QTest::newRow("circulo") << "circulo.cty" << 20;
        QTest::newRow("aleatorio50") << "aleatorio50.cty" << 50;
        QTest::newRow("grade") << "grade.cty" << 20;
    }
    void exemplo_legivel_dentro_do_mapa() {
        QFETCH(QString, arquivo);
        QFETCH(int, cidades);
        const QString caminho = QDir(QStringLiteral(PASTA_DOS_EXEMPLOS)).filePath(arquivo);
        QFile bruto(caminho);
        QVERIFY2(bruto.open(QIODevice::ReadOnly), qPrintable(caminho));
        const QByteArray conteudo = bruto.readAll();
        QCOMPARE(conteudo.count("\r\n"), qsizetype(cidades + 1));  // every line ends in CR LF
        QCOMPARE(conteudo.count('\n'), qsizetype(cidades + 1));
        QVERIFY(conteudo.endsWith("\r\n"));

        const Tcidades lidas = carrega_cidades(caminho.toStdString());
        QCOMPARE(lidas.numerodecidades, cidades);
        std::set<std::pair<int, int>> distintas;
        for (int k = 1; k <= cidades; ++k) {
            const int x = lidas.x[k], y = lidas.y[k];
            // The map area lies at 8, 8 and measures 625 by 233.
            QVERIFY2(x >= 20 && x <= 620 && y >= 20 && y <= 230, qPrintable(QString("%1;%2").arg(x).arg(y)));
            distintas.insert({x, y});
        }
        QCOMPARE(int(distintas.size()), cidades);
    }
};

QTEST_MAIN(TestExemplos)

#include "test_examples.moc"
