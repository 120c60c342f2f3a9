// The decimal separator and Qt's own texts follow one reading of the user's locale: the
// window's start-up runs in a child process (locale_probe) under each environment, and
// the rate field it writes and the open dialog's title it shows are read back. This
// machine's C library need not have the locales generated.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTest>

class TestLocalidade : public QObject {
    Q_OBJECT

private slots:
    void separador_e_textos_do_qt_da_mesma_localidade_data() {
        QTest::addColumn<QStringList>("ambiente");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("arquivo");  // the toolkit's translation the title needs, if any
        QTest::addColumn<QString>("titulo");
        QTest::newRow("LANG pt_BR") << QStringList{"LANG=pt_BR.UTF-8"} << "0,1"
                                    << "qtbase_pt_BR.qm"
                                    << "Abrir";
        QTest::newRow("LANG C") << QStringList{"LANG=C"} << "0.1"
                                << ""
                                << "Open";
        QTest::newRow("LC_ALL acima de LANG") << QStringList{"LC_ALL=C", "LANG=pt_BR.UTF-8"} << "0.1"
                                              << ""
                                              << "Open";
        // Each category on its own: the separator from LC_NUMERIC, the texts from LANG.
        QTest::newRow("LC_NUMERIC so para o separador") << QStringList{"LANG=pt_BR.UTF-8", "LC_NUMERIC=C"} << "0.1"
                                                        << "qtbase_pt_BR.qm"
                                                        << "Abrir";
        // Arabic's separator U+066B is no single byte: '.' stands in; the title is Arabic's "Open".
        QTest::newRow("separador fora do ASCII")
            << QStringList{"LANG=ar_EG.UTF-8"} << "0.1"
            << "qtbase_ar.qm" << QString::fromUtf8("\xd8\xa7\xd9\x81\xd8\xaa\xd8\xad");
    }
    void separador_e_textos_do_qt_da_mesma_localidade() {
        QFETCH(QStringList, ambiente);
        QFETCH(QString, taxa);
        QFETCH(QString, arquivo);
        QFETCH(QString, titulo);
        QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
        for (const QString& nome : variaveis.keys())
            if (nome == "LANG" || nome == "LANGUAGE" || nome.startsWith("LC_")) variaveis.remove(nome);
        variaveis.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& atribuicao : ambiente)
            variaveis.insert(atribuicao.section('=', 0, 0), atribuicao.section('=', 1));
        QProcess sonda;
        sonda.setProcessEnvironment(variaveis);
        sonda.start(QStringLiteral(SONDA_DE_LOCALIDADE), {});
        QVERIFY(sonda.waitForFinished(60000));
        QCOMPARE(sonda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sonda.exitCode(), 0);
        const QStringList linhas = QString::fromUtf8(sonda.readAllStandardOutput()).split('\n');
        QVERIFY2(linhas.size() >= 2, qPrintable(linhas.join('|')));
        QCOMPARE(linhas[0], taxa);
        if (!arquivo.isEmpty() &&
            !QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(arquivo)))
            QSKIP("the toolkit's translation is not installed");
        QCOMPARE(linhas[1], titulo);
    }
};

QTEST_GUILESS_MAIN(TestLocalidade)

#include "test_locale.moc"
