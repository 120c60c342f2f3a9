// The file dialogs: the test seam's queue and record, the real Qt dialogs' set-up
// (names that do not exist are accepted, existing files are replaced without a question),
// the picture dialog's preview pane, and Qt's texts in the user's language.
#include <sys/stat.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "ui/about.h"
#include "ui/application.h"
#include "ui/dialogs.h"

using ui::Dialogo;

// Registering Dialogo as a metatype lets it be a QTest data column, so rows can carry it through
// addColumn and QFETCH.
Q_DECLARE_METATYPE(ui::Dialogo)

namespace {

// The pane is found by its object name "previa". The result is null when the dialog has no such
// label, which is how the pane's presence is tested.
QLabel* previa_de(const QFileDialog& dialogo) { return dialogo.findChild<QLabel*>(QStringLiteral("previa")); }

// Writes exactly the given bytes, replacing any earlier content. The size comparison makes a short
// write fail the test instead of leaving a truncated file.
void gravar(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(conteudo), conteudo.size());
}

// Every pixel has the same colour, so any sampled pixel of the image, or of a scaled copy of it,
// can be compared with that colour.
QImage figura(int largura, int altura, QColor cor) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(cor);
    return imagem;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test. init and cleanup wrap every test and every data
// row.
class TestDialogos : public QObject {
    Q_OBJECT

private slots:
    // Clears the seam's queued answers and its record before each test, so nothing queued or
    // recorded by an earlier test leaks into this one.
    void init() { ui::esquecer_dialogos(); }
    void cleanup() { ui::esquecer_dialogos(); }

    // Answers are taken first in, first out, one per executar_dialogo call. std::nullopt stands
    // for a cancelled dialog. Each call appends its kind, its configuration and its initial folder
    // to the record.
    void fila_responde_em_ordem_e_registra() {
        ui::preparar_dialogo(QString("cidades.cty"));
        ui::preparar_dialogo(std::nullopt);
        ui::preparar_dialogo(QString("/tmp/mapa"));

        // The first queued answer goes to the first call, whatever kind of dialog that call asks
        // for.
        QCOMPARE(ui::executar_dialogo(nullptr, Dialogo::opendialog), std::optional<QString>("cidades.cty"));
        // The queued nullopt comes back as an empty optional, which is what a cancel yields.
        QCOMPARE(ui::executar_dialogo(nullptr, Dialogo::savedialog), std::optional<QString>());
        // The third argument is recorded as pasta_inicial. Calls without it record an empty
        // folder.
        QCOMPARE(ui::executar_dialogo(nullptr, Dialogo::SavePictureDialog, "/pasta"),
                 std::optional<QString>("/tmp/mapa"));

        const auto& pedidos = ui::dialogos_pedidos();
        QCOMPARE(pedidos.size(), std::size_t(3));
        QCOMPARE(pedidos[0].qual, Dialogo::opendialog);
        // The open filter "*cty" and the save filter "*.cty" are pinned as exact strings here and
        // in dialogo_real_configurado_data. A change to either text must be made in both places.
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

        // Forgetting empties the record as well as the queue.
        ui::esquecer_dialogos();
        QVERIFY(ui::dialogos_pedidos().empty());
    }

    // The accept mode is stored as an int and compared after a cast, so the column needs no
    // metatype for QFileDialog's enum.
    void dialogo_real_configurado_data() {
        QTest::addColumn<Dialogo>("qual");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<int>("modo");
        QTest::newRow("opendialog") << Dialogo::opendialog << "Arquivos CTY (*cty)"
                                    << "" << int(QFileDialog::AcceptOpen);
        QTest::newRow("savedialog") << Dialogo::savedialog << "Arquivos CTY (*.cty)"
                                    << "" << int(QFileDialog::AcceptSave);
        QTest::newRow("SavePictureDialog") << Dialogo::SavePictureDialog << "Bitmaps (*.bmp)"
                                           << "bmp" << int(QFileDialog::AcceptSave);
    }
    // Builds the real dialog and checks its set-up. Every kind uses AnyFile, even the open dialog,
    // which is why names that do not exist are accepted. The non-native dialog exposes the Qt
    // widgets that the later tests look up by name.
    void dialogo_real_configurado() {
        QFETCH(Dialogo, qual);
        QFETCH(QString, filtro);
        QFETCH(QString, extensao);
        QFETCH(int, modo);
        // QTemporaryDir deletes the folder and its contents when it goes out of scope at the end
        // of the row.
        QTemporaryDir pasta;
        const auto d = ui::criar_dialogo(nullptr, qual, pasta.path());
        QCOMPARE(d->nameFilters(), QStringList{filtro});
        QCOMPARE(d->defaultSuffix(), extensao);
        QCOMPARE(int(d->acceptMode()), modo);
        QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
        QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(d->testOption(QFileDialog::DontConfirmOverwrite));
        // Both sides are canonicalised because the temporary path may pass through symbolic links.
        // The dialog may report the resolved path while QTemporaryDir reports the unresolved one.
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(pasta.path()).canonicalPath());
    }

    // Each dialog accepts the typed name: one that does not exist, and one that does
    // (no question before replacing it). A question box would block; the guard closes it
    // and the check fails.
    void nome_digitado_aceito_sem_pergunta_data() {
        // "abcty" exists and has no dot, and the open dialog returns it unchanged. The picture
        // dialog's default suffix "bmp" is added only to a name without a suffix: "mapa" becomes
        // "mapa.bmp", while "mapa.png" stays as typed. The plain save dialog has no default
        // suffix, so "novo" stays "novo".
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
        // An empty file is enough to make the name exist; its content plays no part.
        if (existe) {
            QFile f(pasta.filePath(digitado));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const auto d = ui::criar_dialogo(nullptr, qual, pasta.path());
        d->show();
        d->selectFile(digitado);
        bool perguntou = false;
        // Polls every 50 ms for any modal widget other than the dialog itself. An overwrite
        // question or a "file not found" box would be such a widget, and would block accept inside
        // its own event loop. The guard notes the box and closes it, so the test fails instead of
        // hanging.
        QTimer guarda;
        connect(&guarda, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != d.get()) {
                perguntou = true;
                modal->close();
            }
        });
        guarda.start(50);
        // accept is virtual, so QFileDialog's own accept still runs, with all its checks on the
        // typed name.
        static_cast<QDialog*>(d.get())->accept();  // the dialog's own accept, as its button does
        QVERIFY(!perguntou);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The selection is the absolute path inside the temporary folder, with the default suffix
        // already added where it applies.
        QCOMPARE(d->selectedFiles(), QStringList{QDir(pasta.path()).filePath(escolhido)});
    }

    // Only the picture dialog has the pane, and it stands right of the file list.
    void previa_so_no_dialogo_de_figura_data() {
        QTest::addColumn<Dialogo>("qual");
        QTest::addColumn<bool>("tem_previa");
        QTest::newRow("opendialog") << Dialogo::opendialog << false;
        QTest::newRow("savedialog") << Dialogo::savedialog << false;
        QTest::newRow("SavePictureDialog") << Dialogo::SavePictureDialog << true;
    }
    // For the picture dialog, also checks that the pane is visible, starts empty because no file
    // is current, and sits beside the file area rather than below it.
    void previa_so_no_dialogo_de_figura() {
        QFETCH(Dialogo, qual);
        QFETCH(bool, tem_previa);
        QTemporaryDir pasta;
        const auto d = ui::criar_dialogo(nullptr, qual, pasta.path());
        QCOMPARE(previa_de(*d) != nullptr, tem_previa);
        if (!tem_previa) return;
        d->show();
        // Geometry is only final once the window is laid out and exposed, so the positions are
        // read after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QLabel* previa = previa_de(*d);
        QVERIFY(previa->isVisible());
        QVERIFY(previa->pixmap().isNull());
        // The first QSplitter found among the dialog's children stands for the file area.
        const auto* lista = d->findChild<QSplitter*>();
        // Both rectangles are mapped into the dialog's coordinates, because the two widgets have
        // different parents.
        const QRect da_lista(lista->mapTo(d.get(), QPoint(0, 0)), lista->size());
        const QRect da_previa(previa->mapTo(d.get(), QPoint(0, 0)), previa->size());
        // The pane must start past the file area's right edge and overlap it vertically. For
        // example, a pane starting at x=500 beside an area whose right edge is at x=480 passes.
        QVERIFY(da_previa.left() > da_lista.right());
        QVERIFY(da_previa.top() < da_lista.bottom() && da_previa.bottom() > da_lista.top());
    }

    // The pane follows the current file of the dialog's own list: a picture shows, a
    // folder, no current file or another folder entered leave it empty.
    void previa_segue_a_lista_de_arquivos() {
        // A solid red 400 by 100 picture and a subfolder give the list one item of each kind.
        QTemporaryDir pasta;
        QVERIFY(figura(400, 100, Qt::red).save(pasta.filePath("mapa.bmp")));
        QVERIFY(QDir(pasta.path()).mkdir("sub"));
        const auto d = ui::criar_dialogo(nullptr, Dialogo::SavePictureDialog, pasta.path());
        d->show();
        QLabel* previa = previa_de(*d);
        // "listView" is the object name of the non-native dialog's file list. Its model maps file
        // paths to the indexes that setCurrentIndex needs.
        auto* lista = d->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(lista != nullptr);
        auto* modelo = qobject_cast<QFileSystemModel*>(lista->model());
        QVERIFY(modelo != nullptr);
        const QModelIndex mapa = modelo->index(pasta.filePath("mapa.bmp"));
        const QModelIndex sub = modelo->index(pasta.filePath("sub"));
        QVERIFY(mapa.isValid() && sub.isValid());

        // Changing the list's current index makes the dialog emit currentChanged, which the pane
        // follows. Pixel (0,0) is red because the picture is a single colour.
        lista->setCurrentIndex(mapa);
        QVERIFY(!previa->pixmap().isNull());
        QCOMPARE(previa->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
        lista->setCurrentIndex(sub);
        QVERIFY(previa->pixmap().isNull());
        lista->setCurrentIndex(mapa);
        QVERIFY(!previa->pixmap().isNull());
        // Clearing the current index leaves no current file at all, which must empty a pane that
        // was showing a picture.
        lista->selectionModel()->clearCurrentIndex();
        QVERIFY(previa->pixmap().isNull());
        lista->setCurrentIndex(mapa);
        QVERIFY(!previa->pixmap().isNull());
        // Entering another folder must empty the pane even though mapa.bmp was the last current
        // file.
        d->setDirectory(pasta.filePath("sub"));
        QVERIFY(previa->pixmap().isNull());
    }

    // What the pane shows for each kind of file under the selection, each time right after
    // another picture was shown. Sizes are the picture's size fitted into the pane
    // ("caixa" for the pane's side) or its own.
    void previa_mostra_so_figuras_data() {
        // Every row is preceded by a 30 by 30 picture being shown. Each non-picture case therefore
        // also proves that the pane is cleared, not merely left as it was. The 4096 by 4096
        // picture has 16,777,216 pixels and must show; one column more makes 16,781,312 and must
        // not. Both are saved as monochrome images so the files stay small.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<QSize>("tamanho");     // of the picture written, if any
        QTest::addColumn<QString>("mostrada");  // "caixa x h", "w x caixa", "propria" or "nada"
        QTest::newRow("bmp largo") << "largo.bmp"
                                   << "figura" << QSize(400, 100) << "largura da caixa";
        QTest::newRow("png alto") << "alto.png"
                                  << "figura" << QSize(90, 360) << "altura da caixa";
        QTest::newRow("pequena em tamanho proprio") << "pequena.png"
                                                    << "figura" << QSize(20, 10) << "propria";
        QTest::newRow("no limite de pixels") << "limite.png"
                                             << "monocromatica" << QSize(4096, 4096) << "largura da caixa";
        QTest::newRow("acima do limite de pixels") << "grande.png"
                                                   << "monocromatica" << QSize(4097, 4096) << "nada";
        QTest::newRow("arquivo de texto") << "nota.txt"
                                          << "texto" << QSize() << "nada";
        QTest::newRow("texto com nome de bmp") << "falso.bmp"
                                               << "texto" << QSize() << "nada";
        QTest::newRow("bmp com dimensoes absurdas") << "absurdo.bmp"
                                                    << "cabecalho absurdo" << QSize() << "nada";
        QTest::newRow("arquivo vazio") << "vazio.bmp"
                                       << "vazio" << QSize() << "nada";
        QTest::newRow("pasta") << "pasta.bmp"
                               << "pasta" << QSize() << "nada";
        // A FIFO named like a bitmap must show nothing. A read that waited for a writer on it
        // would stall the test.
        QTest::newRow("fila com nome de bmp") << "fila.bmp"
                                              << "fifo" << QSize() << "nada";
        QTest::newRow("inexistente") << "nao_existe.bmp"
                                     << "nenhum" << QSize() << "nada";
        QTest::newRow("nada selecionado") << ""
                                          << "nenhum" << QSize() << "nada";
    }
    void previa_mostra_so_figuras() {
        QFETCH(QString, nome);
        QFETCH(QString, conteudo);
        QFETCH(QSize, tamanho);
        QFETCH(QString, mostrada);
        QTemporaryDir pasta;
        // An empty name gives an empty path, which the last row emits as "no current file".
        const QString caminho = nome.isEmpty() ? QString() : pasta.filePath(nome);
        if (conteudo == "figura") QVERIFY(figura(tamanho.width(), tamanho.height(), Qt::blue).save(caminho));
        if (conteudo == "monocromatica") {
            QImage mono(tamanho, QImage::Format_Mono);
            mono.fill(1);
            QVERIFY(mono.save(caminho));
        }
        if (conteudo == "texto") gravar(caminho, "isto n\xc3\xa3o \xc3\xa9 uma figura\n");
        if (conteudo == "vazio") gravar(caminho, {});
        if (conteudo == "pasta") QVERIFY(QDir(pasta.path()).mkdir(nome));
        // The FIFO has mode 0600. QFile::encodeName converts the path into the local file-name
        // encoding that mkfifo expects.
        if (conteudo == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
        if (conteudo == "cabecalho absurdo") {
            // A 24-bit bitmap header claiming 60000 by 60000 pixels, and no pixels.
            QByteArray b("BM");
            // u16 appends the low byte first, then the high byte. u32 appends its low half first,
            // then its high half. The result is little-endian byte order.
            auto u16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
            auto u32 = [&](quint32 v) {
                u16(quint16(v & 0xFFFF));
                u16(quint16(v >> 16));
            };
            u32(54 + 4);
            u32(0);
            u32(54);
            u32(40);
            u32(60000);
            u32(60000);
            u16(1);
            u16(24);
            u32(0);
            u32(0);
            u32(2835);
            u32(2835);
            u32(0);
            u32(0);
            b.append("\0\0\0\0", 4);
            gravar(caminho, b);
        }
        // The red 30 by 30 picture is shown before every case, and the pane must replace it
        // afterwards.
        const QString outra = pasta.filePath("outra.png");
        QVERIFY(figura(30, 30, Qt::red).save(outra));

        const auto d = ui::criar_dialogo(nullptr, Dialogo::SavePictureDialog, pasta.path());
        QLabel* previa = previa_de(*d);
        // Emitting the signal directly drives the pane without a file list or a shown window.
        emit d->currentChanged(outra);
        // A picture smaller than the pane keeps its own size.
        QCOMPARE(previa->pixmap().size(), QSize(30, 30));
        emit d->currentChanged(caminho);

        const QPixmap mostra = previa->pixmap();
        // contentsRect leaves out the label's frame and margins, so this is the area the picture
        // must fit into.
        const QSize caixa = previa->contentsRect().size();
        if (mostrada == "nada") {
            QVERIFY(mostra.isNull());
            return;
        }
        // The pane must be at least 100 by 100. Below that, the fitted sizes checked next could
        // not be told apart from a picture's own size.
        QVERIFY(caixa.width() >= 100 && caixa.height() >= 100);
        if (mostrada == "propria") QCOMPARE(mostra.size(), tamanho);
        // For example, a 400 by 100 picture in a box 200 wide is shown 200 wide and 200*100/400 =
        // 50 high. One pixel of rounding is allowed.
        if (mostrada == "largura da caixa") {
            QCOMPARE(mostra.width(), caixa.width());
            QVERIFY(qAbs(mostra.height() - caixa.width() * tamanho.height() / double(tamanho.width())) <= 1);
        }
        // For example, a 90 by 360 picture in a box 180 high is shown 180 high and 180*90/360 = 45
        // wide.
        if (mostrada == "altura da caixa") {
            QCOMPARE(mostra.height(), caixa.height());
            QVERIFY(qAbs(mostra.width() - caixa.height() * tamanho.width() / double(tamanho.height())) <= 1);
        }
        QVERIFY(mostra.width() <= caixa.width() && mostra.height() <= caixa.height());
        if (conteudo == "figura") {
            const QImage pixels = mostra.toImage();
            // The centre of the scaled image must still be blue. The monochrome rows skip this
            // check because their colour comes from the mono format.
            QCOMPARE(pixels.pixelColor(pixels.width() / 2, pixels.height() / 2), QColor(Qt::blue));
        }
    }

    // The dialogs' texts follow the locale whose translation the toolkit has; without one
    // they stay Qt's English. The About box keeps its English caption and button.
    void dialogos_no_idioma_do_usuario_data() {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("arquivo");  // the toolkit's translation it needs, if any
        QTest::addColumn<QStringList>("textos");
        const QStringList ingles{"Open", "Look in:", "File &name:", "&Open", "Cancel", "Save As", "&Save"};
        QTest::newRow("portugues do Brasil")
            << "pt_BR"
            << "qtbase_pt_BR.qm"
            << QStringList{"Abrir",       "Procurar em:", "&Nome do arquivo:", "&Abrir", "Cancelar",
                           "Salvar como", "&Salvar"};
        // Each UTF-8 escape ends its literal because a hex escape keeps absorbing hex digits. Left
        // joined, the "ff" of "ffnen" would become part of the escape.
        QTest::newRow("alemao") << "de_DE"
                                << "qtbase_de.qm"
                                << QStringList{QString::fromUtf8("\xc3\x96"
                                                                 "ffnen"),
                                               "Suchen in:",
                                               "Datei&name:",
                                               QString::fromUtf8("&\xc3\x96"
                                                                 "ffnen"),
                                               "Abbrechen",
                                               "Speichern unter",
                                               "S&peichern"};
        QTest::newRow("sem traducao do toolkit") << "eo"
                                                 << "" << ingles;
        QTest::newRow("ingles") << "en_US"
                                << "" << ingles;
    }
    // Rows whose toolkit translation is not installed in Qt's translations path are skipped rather
    // than failed. A row without a file expects no translator, which covers both a locale the
    // toolkit lacks and English.
    void dialogos_no_idioma_do_usuario() {
        QFETCH(QString, local);
        QFETCH(QString, arquivo);
        QFETCH(QStringList, textos);
        if (!arquivo.isEmpty() &&
            !QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(arquivo)))
            QSKIP("the toolkit's translation is not installed");
        // The translator is held until the row ends. QTranslator's destructor removes it from the
        // application, so one row's language does not carry into the next.
        const std::unique_ptr<QTranslator> traducao = ui::traduzir_textos_do_qt(QLocale(local));
        QCOMPARE(traducao != nullptr, !arquivo.isEmpty());

        const auto abrir = ui::criar_dialogo(nullptr, Dialogo::opendialog);
        const auto salvar = ui::criar_dialogo(nullptr, Dialogo::SavePictureDialog);
        // "buttonBox", "lookInLabel" and "fileNameLabel" are object names of widgets inside the
        // non-native dialog. These lookups depend on DontUseNativeDialog.
        const auto* botoes = abrir->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        const auto* botoes_de_salvar = salvar->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(botoes != nullptr && botoes_de_salvar != nullptr);
        const QStringList lidos{abrir->windowTitle(),
                                abrir->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
                                abrir->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(),
                                botoes->button(QDialogButtonBox::Open)->text(),
                                botoes->button(QDialogButtonBox::Cancel)->text(),
                                salvar->windowTitle(),
                                botoes_de_salvar->button(QDialogButtonBox::Save)->text()};
        QCOMPARE(lidos, textos);

        // Built while the row's translator exists, the About box must still show its English
        // texts.
        const TAboutBox caixa;
        QCOMPARE(caixa.windowTitle(), QString("About"));
        QCOMPARE(caixa.OKButton->text(), QString("OK"));
    }
};

QTEST_MAIN(TestDialogos)

#include "test_dialogs.moc"
