// Started by test_locale in a child process with the environment under test: the
// window's start-up as the program does it, the ant colony chosen, then two lines on
// standard output, in UTF-8: the rate field as the window writes it, and the title of
// Qt's open dialog.
#include <QApplication>
#include <QLineEdit>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    const std::unique_ptr<QTranslator> traducao = ui::seguir_localidade_do_ambiente();
    Tmainform janela;
    janela.set_colonia_de_formigasClick();
    const auto abrir = ui::criar_dialogo(&janela, ui::Dialogo::opendialog);
    std::printf("%s\n%s\n", janela.edt_tx_mutacao_evaporacao->text().toUtf8().constData(),
                abrir->windowTitle().toUtf8().constData());
    return 0;
}
