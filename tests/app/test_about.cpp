// The About box on real widgets: its components and texts, its size, and how it is shown,
// hidden and reopened.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "app/suites.h"
#include "ui/about.h"

namespace {

// Counts visible top-level About boxes, so the tests can tell a reused box from a second one.
int caixas_abertas() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TAboutBox*>(w) != nullptr && w->isVisible()) ++n;
    }
    return n;
}

}  // namespace

// Each test gets a fresh hidden box from init. Cleanup deletes it and then requires the global
// AboutBox to be null again, so the box's destructor must clear that pointer; the later tests that
// delete or recreate the box rely on this.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Built but not shown, which is the starting state that oculta_no_inicio_mostrada_ao_centro
    // checks.
    void init() { AboutBox = new TAboutBox; }
    void cleanup() {
        // When a test has already deleted its box and mostrar built a new one, this deletes the
        // new one.
        delete AboutBox;
        QCOMPARE(AboutBox, nullptr);
    }

    void componentes_com_nomes_textos_e_lugares() {
        TAboutBox* caixa = AboutBox;
        QCOMPARE(caixa->windowTitle(), QString("About"));
        QCOMPARE(caixa->size(), QSize(269, 217));
        // Equal minimum and maximum sizes keep the box at 269 by 217, so it cannot be resized.
        QCOMPARE(caixa->minimumSize(), caixa->maximumSize());

        QCOMPARE(caixa->findChild<QFrame*>("Panel1"), caixa->Panel1);
        QCOMPARE(caixa->Panel1->parentWidget(), caixa);
        QCOMPARE(caixa->Panel1->geometry(), QRect(10, 10, 249, 161));
        QCOMPARE(caixa->Panel1->frameShape(), QFrame::Box);
        QCOMPARE(caixa->Panel1->frameShadow(), QFrame::Sunken);
        QCOMPARE(caixa->Panel1->focusPolicy(), Qt::NoFocus);

        QCOMPARE(caixa->findChild<QLabel*>("ProgramIcon"), caixa->ProgramIcon);
        QCOMPARE(caixa->ProgramIcon->parentWidget(), caixa->Panel1);
        QCOMPARE(caixa->ProgramIcon->geometry(), QRect(8, 8, 65, 57));
        QCOMPARE(caixa->ProgramIcon->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // The 32 by 32 icon sits in the top-left corner of a larger 65 by 57 label.
        QCOMPARE(caixa->ProgramIcon->pixmap().size(), QSize(32, 32));

        QCOMPARE(caixa->findChild<QLabel*>("ProductName"), caixa->ProductName);
        QCOMPARE(caixa->ProductName->parentWidget(), caixa->Panel1);
        QCOMPARE(caixa->ProductName->text(),
                 QString("Programa do trilvano Dorvesa\n\nAlgoritmos genéticos\nColônia de Formigas"));
        QCOMPARE(caixa->ProductName->pos(), QPoint(88, 16));
        QCOMPARE(caixa->ProductName->width(), 145);
        QVERIFY(caixa->ProductName->wordWrap());
        QVERIFY(caixa->ProductName->alignment() & Qt::AlignHCenter);

        QCOMPARE(caixa->findChild<QLabel*>("Label1"), caixa->Label1);
        QCOMPARE(caixa->Label1->parentWidget(), caixa->Panel1);
        // Only a non-empty text is required here.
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

        // The label heights checked in rotulos_mostram_todo_o_texto depend on this family and
        // pixel size.
        QCOMPARE(caixa->font().family(), QString("DejaVu Sans"));
        QCOMPARE(caixa->font().pixelSize(), 11);
    }

    // Both labels are tall enough for all of their wrapped text in the box's font, and
    // they stay inside the panel without covering each other.
    void rotulos_mostram_todo_o_texto() {
        for (QLabel* rotulo : {AboutBox->ProductName, AboutBox->Label1}) {
            // heightForWidth gives the height that the wrapped text needs at the label's current
            // width, so a shorter label would cut off lines.
            QVERIFY2(rotulo->height() >= rotulo->heightForWidth(rotulo->width()), qPrintable(rotulo->objectName()));
            QVERIFY(AboutBox->Panel1->rect().contains(rotulo->geometry()));
        }
        QVERIFY(!AboutBox->ProductName->geometry().intersects(AboutBox->Label1->geometry()));
    }

    void moldura_fixa_de_dialogo() {
        const Qt::WindowFlags f = AboutBox->windowFlags();
        // Only the close button is allowed: no minimise, maximise or help button.
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(f & Qt::WindowContextHelpButtonHint));
        // The box is not modal, so the rest of the program stays usable while it is open.
        QVERIFY(!AboutBox->isModal());
    }

    void icone_de_16_cores_com_rota_vermelha() {
        const QImage imagem = ui::icone_do_programa().toImage();
        QCOMPARE(imagem.size(), QSize(32, 32));
        QSet<QRgb> cores;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) cores.insert(imagem.pixel(x, y) & 0xFFFFFF);
        QVERIFY(cores.size() <= 16);
        // The icon may use at most 16 colours, and pure red must be one of them.
        QVERIFY(cores.contains(qRgb(255, 0, 0) & 0xFFFFFF));
    }

    void oculta_no_inicio_mostrada_ao_centro() {
        QVERIFY(!AboutBox->isVisible());
        TAboutBox::mostrar();
        QVERIFY(AboutBox->isVisible());
        const QPoint centro_da_tela = AboutBox->screen()->availableGeometry().center();
        const QPoint diferenca = AboutBox->frameGeometry().center() - centro_da_tela;
        // A tolerance of 2 pixels allows for rounding when the box and the screen area have sizes
        // of different parity.
        QVERIFY2(diferenca.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(diferenca.x()).arg(diferenca.y())));
    }

    void modos_de_fechar_e_reabrir_no_mesmo_lugar_data() {
        QTest::addColumn<QString>("modo");
        QTest::newRow("botao OK") << "ok";
        QTest::newRow("Enter") << "return";
        QTest::newRow("Enter do teclado numerico") << "enter";
        QTest::newRow("caixa de fechar") << "close";
    }
    // After each of the four ways of closing, the box must be hidden, and showing it again must
    // restore the moved position instead of centring it again.
    void modos_de_fechar_e_reabrir_no_mesmo_lugar() {
        QFETCH(QString, modo);
        TAboutBox::mostrar();
        AboutBox->move(40, 50);
        // The position is read back after the move because the window system may adjust the
        // requested point.
        const QPoint lugar = AboutBox->pos();
        if (modo == "ok") QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        if (modo == "return") QTest::keyClick(AboutBox, Qt::Key_Return);
        // The keypad Enter arrives as Key_Enter with the keypad modifier, which is different from
        // Return.
        if (modo == "enter") QTest::keyClick(AboutBox, Qt::Key_Enter, Qt::KeypadModifier);
        if (modo == "close") AboutBox->close();
        QVERIFY(!AboutBox->isVisible());
        TAboutBox::mostrar();
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(AboutBox->pos(), lugar);
    }

    void escape_nao_fecha() {
        TAboutBox::mostrar();
        // Escape must leave the box open.
        QTest::keyClick(AboutBox, Qt::Key_Escape);
        QVERIFY(AboutBox->isVisible());
    }

    void uma_so_caixa() {
        TAboutBox* primeira = AboutBox;
        TAboutBox::mostrar();
        // A second mostrar reuses the existing instance instead of making another box.
        TAboutBox::mostrar();
        QCOMPARE(AboutBox, primeira);
        QCOMPARE(caixas_abertas(), 1);
    }

    void criada_ao_mostrar_sem_a_partida() {
        // Deleting clears AboutBox, as cleanup shows, so mostrar must build a new box from
        // nothing.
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
        // The zero-delay close runs only once exec has started the event loop.
        QTimer::singleShot(0, &principal, &QWidget::close);
        QTimer limite;
        limite.setSingleShot(true);
        connect(&limite, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        // If closing the main window does not end the loop, the timer exits it with 1 after 5
        // seconds, so the check fails instead of hanging.
        limite.start(5000);
        // A result of 0 means the loop ended by itself when the main window closed, with the About
        // box still open.
        QCOMPARE(QApplication::exec(), 0);
    }
};

int testar_about(int argc, char** argv) {
    TestAbout t;
    // qExec returns the number of failed tests, which main adds up.
    return QTest::qExec(&t, argc, argv);
}

#include "test_about.moc"
