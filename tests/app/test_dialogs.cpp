// The file dialogs: the test seam's queue and record, and the real Qt dialogs' set-up
// (names that do not exist are accepted, existing files are replaced without a question).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/suites.h"
#include "ui/dialogs.h"

using ui::Dialogo;

// Registers Dialogo as a metatype so that it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(ui::Dialogo)

class TestDialogos : public QObject {
    Q_OBJECT

private slots:
    // Clearing queued answers and recorded requests on both sides keeps one test's leftovers from
    // answering the next test's dialogs.
    void init() { ui::esquecer_dialogos(); }
    void cleanup() { ui::esquecer_dialogos(); }

    // Answers come out first in, first out. The empty optional stands for a cancelled dialog, and
    // it is used up in turn like the others.
    void fila_responde_em_ordem_e_registra() {
        ui::preparar_dialogo(QString("cidades.cty"));
        ui::preparar_dialogo(std::nullopt);
        ui::preparar_dialogo(QString("/tmp/mapa"));

        QCOMPARE(ui::executar_dialogo(nullptr, Dialogo::opendialog), std::optional<QString>("cidades.cty"));
        QCOMPARE(ui::executar_dialogo(nullptr, Dialogo::savedialog), std::optional<QString>());
        QCOMPARE(ui::executar_dialogo(nullptr, Dialogo::SavePictureDialog, "/pasta"),
                 std::optional<QString>("/tmp/mapa"));

        // The record keeps each request's dialog kind, its filter and default extension, and the
        // start folder, which is empty when none was given.
        const auto& pedidos = ui::dialogos_pedidos();
        QCOMPARE(pedidos.size(), std::size_t(3));
        QCOMPARE(pedidos[0].qual, Dialogo::opendialog);
        QCOMPARE(pedidos[0].configuracao.filtro, QString("Arquivos CTY (*cty)"));
        QCOMPARE(pedidos[0].configuracao.extensao_padrao, QString());
        QCOMPARE(pedidos[0].pasta_inicial, QString());
        QCOMPARE(pedidos[1].qual, Dialogo::savedialog);
        QCOMPARE(pedidos[1].configuracao.filtro, QString("Arquivos CTY (*.cty)"));
        QCOMPARE(pedidos[1].configuracao.extensao_padrao, QString());
        QCOMPARE(pedidos[2].qual, Dialogo::SavePictureDialog);
        QCOMPARE(pedidos[2].configuracao.filtro, QString("Bitmaps (*.bmp)"));
        QCOMPARE(pedidos[2].configuracao.extensao_padrao, QString("bmp"));
        QCOMPARE(pedidos[2].pasta_inicial, QString("/pasta"));

        ui::esquecer_dialogos();
        // Forgetting clears the record as well as the queue.
        QVERIFY(ui::dialogos_pedidos().empty());
    }

    void dialogo_real_configurado_data() {
        QTest::addColumn<Dialogo>("qual");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<int>("modo");
        QTest::newRow("opendialog") << Dialogo::opendialog << "Arquivos CTY (*cty)" << "" << int(QFileDialog::AcceptOpen);
        QTest::newRow("savedialog") << Dialogo::savedialog << "Arquivos CTY (*.cty)" << "" << int(QFileDialog::AcceptSave);
        QTest::newRow("SavePictureDialog") << Dialogo::SavePictureDialog << "Bitmaps (*.bmp)" << "bmp"
                                           << int(QFileDialog::AcceptSave);
    }
    void dialogo_real_configurado() {
        QFETCH(Dialogo, qual);
        QFETCH(QString, filtro);
        QFETCH(QString, extensao);
        QFETCH(int, modo);
        // A temporary folder serves as the start folder. Canonical paths are compared, so
        // different spellings of the same folder still match.
        QTemporaryDir pasta;
        const auto d = ui::criar_dialogo(nullptr, qual, pasta.path());
        QCOMPARE(d->nameFilters(), QStringList{filtro});
        QCOMPARE(d->defaultSuffix(), extensao);
        QCOMPARE(int(d->acceptMode()), modo);
        // Every kind uses AnyFile, the open dialog included, which is why the next test can accept
        // names that do not exist.
        QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
        // The widget-based dialog stays inside the process, where the test can fill it in and
        // accept it.
        QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(d->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(pasta.path()).canonicalPath());
    }

    // Each dialog accepts the typed name: one that does not exist, and one that does
    // (no question before replacing it). A question box would block; the guard closes it
    // and the check fails.
    void nome_digitado_aceito_sem_pergunta_data() {
        QTest::addColumn<Dialogo>("qual");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("abrir inexistente") << Dialogo::opendialog << "nada.cty" << false << "nada.cty";
        QTest::newRow("abrir existente") << Dialogo::opendialog << "abcty" << true << "abcty";
        QTest::newRow("salvar inexistente sem extensao") << Dialogo::savedialog << "novo" << false << "novo";
        QTest::newRow("salvar por cima") << Dialogo::savedialog << "velho.cty" << true << "velho.cty";
        QTest::newRow("figura ganha .bmp") << Dialogo::SavePictureDialog << "mapa" << false << "mapa.bmp";
        QTest::newRow("figura mantem extensao") << Dialogo::SavePictureDialog << "mapa.png" << false << "mapa.png";
        QTest::newRow("figura por cima") << Dialogo::SavePictureDialog << "mapa.bmp" << true << "mapa.bmp";
    }
    void nome_digitado_aceito_sem_pergunta() {
        QFETCH(Dialogo, qual);
        QFETCH(QString, digitado);
        QFETCH(bool, existe);
        QFETCH(QString, escolhido);
        QTemporaryDir pasta;
        if (existe) {
            QFile f(pasta.filePath(digitado));
            // The file is only created empty, so that the typed name already exists.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const auto d = ui::criar_dialogo(nullptr, qual, pasta.path());
        d->show();
        // Putting the name in the name field stands in for typing it.
        d->selectFile(digitado);
        bool perguntou = false;
        QTimer guarda;
        // Every 50 ms the guard looks for a modal widget other than the dialog. A question box
        // would be such a widget: the guard records it and closes it so that accept can return.
        connect(&guarda, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != d.get()) {
                perguntou = true;
                modal->close();
            }
        });
        guarda.start(50);
        // accept is virtual, so this cast still runs the file dialog's own checks.
        static_cast<QDialog*>(d.get())->accept();  // the dialog's own accept, as its button does
        QVERIFY(!perguntou);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // selectedFiles gives a full path. In the picture dialog the default suffix is added only
        // to a name without an extension: mapa becomes mapa.bmp, while mapa.png is kept as it is.
        QCOMPARE(d->selectedFiles(), QStringList{QDir(pasta.path()).filePath(escolhido)});
    }
};

int testar_dialogos(int argc, char** argv) {
    TestDialogos t;
    // Returns the number of failed tests for main to add up.
    return QTest::qExec(&t, argc, argv);
}

#include "test_dialogs.moc"
