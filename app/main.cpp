// The program's start-up: the application object under the title "Trilvano Dorvesa", Qt's
// own texts (file dialogs, message-box buttons) in the user's language, the main window
// (which runs its creation handler as it is built), the hidden About box, and the message
// loop. Closing the main window, or "&Sair", ends the loop and the program.
#include <QApplication>
#include <QTranslator>
#include <memory>

#include "ui/about.h"
#include "ui/application.h"
#include "ui/trilvano_main.h"

namespace {

// trilvano_project
int trilvano_project(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    // The name under which the desktop shows the running program; the error boxes carry
    // it as their title.
    QApplication::setApplicationName(ui::titulo_da_aplicacao);
    // The decimal separator and Qt's own texts from one reading of the user's locale. The
    // translation outlives the windows; without one for the locale Qt's texts stay English.
    const std::unique_ptr<QTranslator> traducao = ui::seguir_localidade_do_ambiente();

    // The window sets `mainform` to itself before its creation handler runs.
    const auto janela = std::make_unique<Tmainform>();
    const auto caixa = std::make_unique<TAboutBox>();
    AboutBox = caixa.get();

    janela->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file size limit then fails, and the save or export reports it in a
    // box, instead of the signal ending the program with the cities in the window; every
    // box, also that of a failed allocation, finds the memory it needs.
    ui::preparar_processo();
    return trilvano_project(argc, argv);
}
