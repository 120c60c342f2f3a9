// Writes a picture of the main window after a genetic run of 1500 generations on
// examples/aleatorio50.cty, from a fixed seed, with the best tour redrawn:
//
//   trilvano_screenshot FILE.png
//
// The file is opened through the dialog seam and any message box is recorded rather than
// shown, so nothing waits for a user. Exits 0 when the picture is written; otherwise one
// line on stderr and status 1.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <vector>

#include "model/cities.h"
#include "runtime/conversions.h"
#include "runtime/random.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

int falha(const QString& mensagem) {
    std::fprintf(stderr, "trilvano_screenshot: %s\n", qPrintable(mensagem));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(ui::titulo_da_aplicacao);
    if (argc != 2) return falha("uso: trilvano_screenshot ARQUIVO.png");
    const QString destino = QString::fromLocal8Bit(argv[1]);

    rt::definir_separador_decimal(',');  // as on a Portuguese desktop, whatever the locale here
    std::vector<ui::CaixaRegistrada> caixas;
    ui::registrar_caixas(&caixas);
    Tmainform janela;
    janela.show();
    rt::RandSeed = 20240611u;  // after the creation handler's seed from the clock
    ui::preparar_dialogo(QDir(QStringLiteral(PASTA_DOS_EXEMPLOS)).filePath("aleatorio50.cty"));
    janela.Abrir1->trigger();
    if (cidades.numerodecidades == 50) {
        janela.edt_numgeracoes->setText("1500");
        janela.btn_rodar->click();
        janela.Retraarmelhorrota1->trigger();
    }
    QCoreApplication::processEvents();
    ui::registrar_caixas(nullptr);
    if (!caixas.empty()) return falha(caixas.front().texto);
    if (cidades.numerodecidades != 50) return falha("o exemplo não foi aberto");
    if (!janela.grab().save(destino)) return falha("não foi possível gravar " + destino);
    return 0;
}
