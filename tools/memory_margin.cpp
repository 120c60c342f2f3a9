// Measures what the window's commands need beside the program's growing storage, the
// figure the memory budget keeps free as its margin:
//
//   trilvano_margin [FILE.cty]
//
// Starts the main window, opens FILE.cty if given (through the dialog seam; a refused open
// prints its message and exits 1), and then uses
// every command for real: each file dialog shown until it has painted and listed its
// folder, an error box, the About box, the picture export and copy, the redraw, the
// distance view shown and hidden, a genetic run that repaints the window and an ant-colony
// run with the pheromone drawn. Prints how much the process's address space (VmPeak) and
// its resident memory (VmHWM) grew beyond what it held once started and opened. Runs on the
// platform QT_QPA_PLATFORM names (offscreen, or xcb on a real or virtual X server).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "model/cities.h"
#include "runtime/machine_memory.h"
#include "ui/about.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

// A size of the process (VmSize, VmPeak, VmRSS, VmHWM), in KiB.
std::uint64_t campo_do_status(const char* chave) {
    return static_cast<std::uint64_t>(rt::tamanho_do_processo(chave) >> 10);
}

// Closes the modal window that the next command opens, once it has been shown for a while
// (long enough to paint, list its folder and load its icons).
void fechar_o_proximo_modal() {
    QTimer::singleShot(1500, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

}  // namespace

int main(int argc, char** argv) {
    ui::preparar_processo();  // as the program's own start-up does
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(ui::titulo_da_aplicacao);
    QTemporaryDir pasta;

    Tmainform janela;
    janela.show();
    AboutBox = new TAboutBox;
    QCoreApplication::processEvents();
    if (argc > 1) {
        std::vector<ui::CaixaRegistrada> caixas;
        ui::registrar_caixas(&caixas);
        ui::preparar_dialogo(QString::fromLocal8Bit(argv[1]));
        janela.Abrir1->trigger();
        ui::registrar_caixas(nullptr);
        if (!caixas.empty()) {
            std::printf("refused: %s\n", qPrintable(caixas.front().texto));
            return 1;
        }
    }
    QCoreApplication::processEvents();
    const std::uint64_t enderecos = campo_do_status("VmSize");
    const std::uint64_t residente = campo_do_status("VmRSS");
    {
        std::ofstream limpar("/proc/self/clear_refs");
        limpar << "5";
    }

    for (ui::ItemDeMenu* item : {janela.Abrir1, janela.Salvar1, janela.ExportarFiguraAtual1}) {
        fechar_o_proximo_modal();
        item->trigger();
    }
    fechar_o_proximo_modal();
    ui::preparar_dialogo(pasta.filePath("nao-existe.cty"));
    janela.Abrir1->trigger();  // the error box
    fechar_o_proximo_modal();
    janela.Sobre1->trigger();
    ui::preparar_dialogo(pasta.filePath("figura.bmp"));
    janela.ExportarFiguraAtual1->trigger();
    janela.Copiarfigura1->trigger();
    janela.Retraarmelhorrota1->trigger();
    janela.tabeladedistanciasClick();
    QCoreApplication::processEvents();
    janela.tabeladedistanciasClick();
    if (cidades.numerodecidades > 2) {
        janela.edt_numgeracoes->setText("400");
        janela.edt_tampopulacao->setText("3");
        janela.btn_rodar->click();
        janela.set_colonia_de_formigas->trigger();
        janela.Feromnios1->trigger();
        janela.edt_numgeracoes->setText("20");
        janela.edt_tampopulacao->setText("2");
        if (cidades.numerodecidades <= 2000) janela.btn_rodar->click();
    }
    QCoreApplication::processEvents();

    const std::uint64_t pico_de_enderecos = campo_do_status("VmPeak");
    const std::uint64_t pico_residente = campo_do_status("VmHWM");
    std::printf("platform %s, %d cities\n", qPrintable(QGuiApplication::platformName()), cidades.numerodecidades);
    std::printf("address space: %llu MiB after start, peak %llu MiB, grew %llu MiB\n",
                static_cast<unsigned long long>(enderecos >> 10),
                static_cast<unsigned long long>(pico_de_enderecos >> 10),
                static_cast<unsigned long long>((pico_de_enderecos - enderecos) >> 10));
    std::printf("resident: %llu MiB after start, peak %llu MiB, grew %llu MiB\n",
                static_cast<unsigned long long>(residente >> 10), static_cast<unsigned long long>(pico_residente >> 10),
                static_cast<unsigned long long>((pico_residente > residente ? pico_residente - residente : 0) >> 10));
    return 0;
}
